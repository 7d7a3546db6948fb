// The sound player under the game's sound effects: loads sound files (MP3, WAV, OGG and the
// other kinds SDL2_mixer reads) to ids, plays a sound once per request on its own stream,
// stops and unloads. Owns the audio device and the decoded sounds. Without a usable device
// it opens the dummy driver, and failing that stays silent; it never stops the game.
// One instance per process; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "IoResult.h"

struct Mix_Chunk;

namespace Engine {

class SoundDevice {
 public:
  static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
  static constexpr int kStreams = 16;  // sounds that can sound at once

  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // A sound id above 0, or why the file cannot be played.
  IoResult<int32_t> Load(const std::filesystem::path& file);
  IoResult<int32_t> LoadBytes(const Bytes& bytes, const std::string& name);
  // A stream id above 0; 0 when nothing plays (unknown id, silent device, all streams busy).
  int32_t Play(int32_t soundId);
  // Stops every stream of the sound.
  void Stop(int32_t soundId);
  void StopStream(int32_t streamId);
  // Stops and releases the sound; its id is not reused.
  void Unload(int32_t soundId);

  bool IsLoaded(int32_t soundId) const { return sounds_.contains(soundId); }
  // False when silent: loads are checked only for being readable, and nothing plays.
  bool IsOpen() const { return open_; }
  const std::string& DriverName() const { return driver_; }

 private:
  bool OpenDevice();

  bool open_ = false;
  std::string driver_;
  std::map<int32_t, Mix_Chunk*> sounds_;  // nullptr when silent
  std::vector<int32_t> streamOnChannel_;  // the stream each channel plays or last played
  int32_t nextSound_ = 1;
  int32_t nextStream_ = 1;
};

}  // namespace Engine
