// The sound bridge over the engine's sound device: asset paths are read under the
// streaming assets folder. Without an audio device the device is silent and so is this.
// Owns the device, opened with the first sound loaded: waking the audio system is left
// out of the time to the first picture. Main thread only.
#pragma once

#include <filesystem>
#include <optional>

#include "AudioCenter.h"
#include "engine/SoundDevice.h"

namespace Zara::Dev {

class DeviceAudioCenter final : public AudioCenter {
 public:
  explicit DeviceAudioCenter(std::filesystem::path assets) : assets_(std::move(assets)) {}

  int32_t loadSound(const std::string& path) override;
  int32_t playSound(int32_t soundId) override { return device_ ? device_->Play(soundId) : 0; }
  void stop(int32_t soundId) override {
    if (device_) device_->Stop(soundId);
  }
  void unloadSound(int32_t soundId) override {
    if (device_) device_->Unload(soundId);
  }

  // Null until the first sound is loaded.
  const Engine::SoundDevice* device() const { return device_ ? &*device_ : nullptr; }

 private:
  std::filesystem::path assets_;
  std::optional<Engine::SoundDevice> device_;
};

}  // namespace Zara::Dev
