/*
 * Plays short sounds through SDL_mixer, whose functions are looked up at run time. The constructor
 * claims the process-wide device flag, then opens the mixer, falling back to a silent driver. Load
 * and LoadBytes turn encoded data into chunks kept under sound ids; Play puts a chunk on a channel
 * and returns a stream id for that one playback. Mixer calls go through Mix(), which needs
 * LoadMixer to have succeeded, so the methods check open_ first.
 */
#include "SoundDevice.h"

#include <atomic>
#include <fstream>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Log.h"
#include "SharedLibrary.h"

namespace Engine {

namespace {

// The mixer's state is global to the process, so one object at a time may own it.
std::atomic<bool> deviceTaken{false};

// SDL2_mixer, bound when the first device opens rather than at the program's start: it
// brings some forty codec and synthesiser libraries along.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// clang-format off
#define KLONDIKE_MIXER_FUNCTIONS(X) \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) \
  X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) \
  X(Mix_Playing) X(Mix_GetChunk)
// clang-format on

struct MixerFunctions {
// decltype takes the type from the SDL header without using the function, so the table creates no
// link-time dependency on the library.
#define KLONDIKE_MEMBER(name) decltype(&::name) name = nullptr;
  KLONDIKE_MIXER_FUNCTIONS(KLONDIKE_MEMBER)
#undef KLONDIKE_MEMBER
};

// Null when the library or one of its functions is missing: then there is no device.
const MixerFunctions* LoadMixer() {
  // The initializer runs once, so a failed lookup is remembered as well.
  static const MixerFunctions* loaded = []() -> const MixerFunctions* {
    const SharedLibrary* library = SharedLibrary::Open(kMixerLibrary);
    static MixerFunctions functions;
    bool found = library != nullptr;
// After the first missing function the && skips the remaining lookups.
#define KLONDIKE_FIND(name) found = found && library->Find(functions.name, #name);
    KLONDIKE_MIXER_FUNCTIONS(KLONDIKE_FIND)
#undef KLONDIKE_FIND
    return found ? &functions : nullptr;
  }();
  return loaded;
}

// Only once a device is open.
const MixerFunctions& Mix() { return *LoadMixer(); }

IoResult<Bytes> ReadFile(const std::filesystem::path& file, std::size_t limit) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error)
    return IoResult<Bytes>::Failure("sound " + file.string() +
                                    " cannot be read: " + error.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > limit) {
    return IoResult<Bytes>::Failure("sound " + file.string() + " is " + std::to_string(size) +
                                    " bytes, over the limit of " + std::to_string(limit));
  }
  std::ifstream in(file, std::ios::binary);
  Bytes bytes(static_cast<std::size_t>(size));
  // A file that shrank after its size was taken gives a short read and fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return IoResult<Bytes>::Failure("sound " + file.string() + " cannot be read");
  }
  return IoResult<Bytes>::Success(std::move(bytes));
}

}  // namespace

SoundDevice::SoundDevice() {
  // exchange sets the flag and returns its old value in one step, so two threads cannot both claim
  // the device.
  if (deviceTaken.exchange(true)) {
    Log::Error("SoundDevice: a second sound device stays silent");
    return;
  }
  open_ = OpenDevice();
  if (!open_) {
    Log::Warn("SoundDevice: no audio device; sounds are silent");
    // Gives the claim back so that a later object can try again.
    deviceTaken = false;
  }
}

// The audio subsystem with its mixer on the chosen driver, or nothing.
static bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("SoundDevice: no audio driver: ") + SDL_GetError());
    return false;
  }
  if (Mix().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn(std::string("SoundDevice: cannot open the device: ") + Mix_GetError());
    // Undoes the successful init above; the audio subsystem must start afresh for a second attempt
    // to pick up another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool SoundDevice::OpenDevice() {
  if (LoadMixer() == nullptr) return false;
  Mix().Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (!OpenMixer()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // decoding and streams still work, unheard
    if (!OpenMixer()) {
      Mix().Mix_Quit();
      return false;
    }
  }
  Mix().Mix_AllocateChannels(kStreams);
  // One slot per mixer channel holds the stream last started there; 0 means none yet.
  streamOnChannel_.assign(kStreams, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  Log::Info("SoundDevice: playing through the " + driver_ + " driver");
  return true;
}

SoundDevice::~SoundDevice() {
  // A device that did not open must not clear the flag, which may belong to another one.
  if (!open_) return;
  // Playback ends before the chunks are freed, and the chunks are freed before the mixer that
  // allocated them closes.
  Mix().Mix_HaltChannel(-1);
  for (auto& [id, chunk] : sounds_) Mix().Mix_FreeChunk(chunk);
  sounds_.clear();
  Mix().Mix_CloseAudio();
  Mix().Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

IoResult<int32_t> SoundDevice::Load(const std::filesystem::path& file) {
  const auto bytes = ReadFile(file, kMaxFileBytes);
  if (!bytes) return IoResult<int32_t>::Failure(bytes.Error());
  return LoadBytes(bytes.Value(), file.string());
}

IoResult<int32_t> SoundDevice::LoadBytes(const Bytes& bytes, const std::string& name) {
  if (bytes.empty()) return IoResult<int32_t>::Failure("sound " + name + " is empty");
  if (bytes.size() > kMaxFileBytes)
    return IoResult<int32_t>::Failure("sound " + name + " is over the size limit");
  Mix_Chunk* chunk = nullptr;
  // Without a device the sound still gets an id, with a null chunk, so callers need no special
  // case for silence.
  if (open_) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the source even on failure. The samples are decoded into the
    // chunk, so the caller's bytes are not needed afterwards.
    chunk = source ? Mix().Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk)
      return IoResult<int32_t>::Failure("sound " + name + " cannot be decoded: " + Mix_GetError());
  }
  const int32_t id = nextSound_++;
  sounds_.emplace(id, chunk);
  return IoResult<int32_t>::Success(id);
}

int32_t SoundDevice::Play(int32_t soundId) {
  const auto found = sounds_.find(soundId);
  if (!open_ || found == sounds_.end()) return 0;
  // -1 picks a free channel and 0 means no repeats. With all channels busy the result is -1, and
  // the caller gets 0 for no stream.
  const int channel = Mix().Mix_PlayChannel(-1, found->second, 0);
  if (channel < 0 || channel >= static_cast<int>(streamOnChannel_.size())) return 0;
  const int32_t stream = nextStream_++;
  // Overwriting the slot retires the older stream: if channel 3 held stream 7 and now gets 12,
  // StopStream(7) no longer matches it.
  streamOnChannel_[static_cast<std::size_t>(channel)] = stream;
  return stream;
}

void SoundDevice::Stop(int32_t soundId) {
  const auto found = sounds_.find(soundId);
  if (!open_ || found == sounds_.end()) return;
  for (int channel = 0; channel < static_cast<int>(streamOnChannel_.size()); ++channel) {
    // A channel still reports its last chunk after playback ends, so it must also be playing to
    // count.
    if (Mix().Mix_Playing(channel) && Mix().Mix_GetChunk(channel) == found->second)
      Mix().Mix_HaltChannel(channel);
  }
}

void SoundDevice::StopStream(int32_t streamId) {
  if (!open_ || streamId <= 0) return;
  for (std::size_t channel = 0; channel < streamOnChannel_.size(); ++channel) {
    // A channel that went on to a newer stream is left alone.
    if (streamOnChannel_[channel] == streamId) Mix().Mix_HaltChannel(static_cast<int>(channel));
  }
}

void SoundDevice::Unload(int32_t soundId) {
  const auto found = sounds_.find(soundId);
  if (found == sounds_.end()) return;
  // The mixer must not be reading the samples when they are freed.
  Stop(soundId);
  if (found->second) Mix().Mix_FreeChunk(found->second);
  sounds_.erase(found);
}

}  // namespace Engine
