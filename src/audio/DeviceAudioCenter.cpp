/*
 * Opens the sound device on the first load and turns a failed load into a warning and the id 0.
 */
#include "DeviceAudioCenter.h"

#include "engine/Log.h"

namespace Zara::Dev {

int32_t DeviceAudioCenter::loadSound(const std::string& path) {
  if (!device_) device_.emplace();
  Engine::IoResult<int32_t> loaded = device_->Load(assets_ / path);
  if (!loaded) {
    Engine::Log::Warn("sound " + path + " is skipped: " + loaded.Error());
    return 0;
  }
  return loaded.Value();
}

}  // namespace Zara::Dev
