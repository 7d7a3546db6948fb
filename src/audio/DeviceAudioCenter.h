// The sound bridge over the engine's sound device: asset paths are read under the
// streaming assets folder. Without an audio device the device is silent and so is this.
// Owns the device. Main thread only.
#pragma once

#include <filesystem>

#include "AudioCenter.h"
#include "engine/SoundDevice.h"

namespace Zara::Dev {

class DeviceAudioCenter final : public AudioCenter {
 public:
  explicit DeviceAudioCenter(std::filesystem::path assets) : assets_(std::move(assets)) {}

  int32_t loadSound(const std::string& path) override;
  int32_t playSound(int32_t soundId) override { return device_.Play(soundId); }
  void stop(int32_t soundId) override { device_.Stop(soundId); }
  void unloadSound(int32_t soundId) override { device_.Unload(soundId); }

  const Engine::SoundDevice& device() const { return device_; }

 private:
  std::filesystem::path assets_;
  Engine::SoundDevice device_;
};

}  // namespace Zara::Dev
