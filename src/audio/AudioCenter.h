// The bridge to the sound player under the game's effects: load a sound file to an id,
// play it once, stop it, release it. The game talks only to this face, so tests can put a
// recording stand-in where the device is. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Zara::Dev {

class AudioCenter {
 public:
  virtual ~AudioCenter() = default;
  // A sound id above 0; 0 when the file cannot be played (the reason is logged).
  virtual int32_t loadSound(const std::string& path) = 0;
  // A stream id above 0; 0 when nothing plays.
  virtual int32_t playSound(int32_t soundId) = 0;
  virtual void stop(int32_t soundId) = 0;
  virtual void unloadSound(int32_t soundId) = 0;
};

}  // namespace Zara::Dev
