/*
 * Tests loading, playing and unloading sounds on SDL's dummy audio driver, with WAV and MP3 data
 * built in memory. Load and LoadBytes give a sound id, Play turns that id into a stream id, and 0
 * stands for a play that did not start.
 */
#include "engine/SoundDevice.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using Engine::Bytes;
using Engine::SoundDevice;
using EngineIoTest::TempFolder;

// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as 22
// 56.
void Put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A tenth of a second of a 440 Hz tone, 16-bit mono PCM.
Bytes Wav() {
  constexpr std::uint32_t rate = 22050;
  constexpr std::uint32_t samples = rate / 10;
  Bytes out{'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after its own eight bytes: 36 bytes of remaining header plus
  // 2205 samples of two bytes, which is 4446.
  Put32(out, 36 + samples * 2);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The format chunk holds 16 bytes: PCM, one channel, the sample rate, 44100 bytes per second, 2
  // bytes per sample frame and 16 bits per sample.
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The value goes through a signed type first, because converting a negative floating-point
    // number straight to an unsigned type is undefined.
    Put16(out, static_cast<std::uint16_t>(
                   static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / rate))));
  }
  return out;
}

// Silent MPEG-1 layer III frames: 128 kbit/s, 44.1 kHz, mono, empty side information.
Bytes Mp3() {
  Bytes out;
  for (int frame = 0; frame < 40; ++frame) {
    const std::size_t start = out.size();
    out.insert(out.end(), {0xFF, 0xFB, 0x90, 0xC0});
    // A frame is 144 * 128000 / 44100 bytes long, rounded down to 417 with its four header bytes
    // included. The next frame has to start exactly there for a decoder to find it.
    out.resize(start + 417, 0);
  }
  return out;
}

class SoundDeviceTest : public ::testing::Test {
 protected:
  // Runs before the suite's first device is opened. The final 0 keeps a driver that is already set
  // in the environment.
  static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }
  TempFolder folder_;
};

TEST_F(SoundDeviceTest, LoadsPlaysStopsAndUnloads) {
  SoundDevice device;
  ASSERT_TRUE(device.IsOpen()) << "the dummy driver is always there";
  const Bytes wavBytes = Wav();
  const Bytes mp3Bytes = Mp3();
  TempFolder::Write(folder_ / "move_1.wav", std::string(wavBytes.begin(), wavBytes.end()));
  TempFolder::Write(folder_ / "button_click.mp3", std::string(mp3Bytes.begin(), mp3Bytes.end()));
  const auto wav = device.Load(folder_ / "move_1.wav");
  const auto mp3 = device.Load(folder_ / "button_click.mp3");
  ASSERT_TRUE(wav) << wav.Error();
  ASSERT_TRUE(mp3) << mp3.Error();
  EXPECT_GT(wav.Value(), 0);
  EXPECT_NE(wav.Value(), mp3.Value());

  // A set drops duplicates, so four plays give four entries only if every stream id is different.
  std::set<int32_t> streams;
  for (int i = 0; i < 3; ++i) streams.insert(device.Play(mp3.Value()));
  streams.insert(device.Play(wav.Value()));
  EXPECT_EQ(streams.size(), 4u) << "each play is its own stream";
  EXPECT_FALSE(streams.contains(0));
  // Stop takes a sound id, while StopStream takes the id of a single play.
  device.Stop(mp3.Value());
  device.StopStream(*streams.begin());

  device.Unload(mp3.Value());
  EXPECT_FALSE(device.IsLoaded(mp3.Value()));
  EXPECT_EQ(device.Play(mp3.Value()), 0);
  device.Stop(mp3.Value());  // harmless after unload
  device.Unload(mp3.Value());
  EXPECT_GT(device.Play(wav.Value()), 0);
  EXPECT_EQ(device.Play(12345), 0);
}

TEST_F(SoundDeviceTest, UnreadableSoundsAreClearErrors) {
  SoundDevice device;
  const Bytes wav = Wav();
  // The cut WAV ends at byte 30, inside its format chunk, so it has a valid start but no samples.
  // Each error has to name the file that failed.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty.mp3", ""},
      {"garbage.mp3", std::string(2000, '\x11')},
      {"text.wav", "this is not a sound"},
      {"cut.wav", std::string(wav.begin(), wav.begin() + 30)},
  };
  for (const auto& [name, bytes] : cases) {
    TempFolder::Write(folder_ / name, bytes);
    const auto loaded = device.Load(folder_ / name);
    ASSERT_FALSE(loaded) << name;
    EXPECT_NE(loaded.Error().find(name), std::string::npos) << loaded.Error();
  }
  const auto missing = device.Load(folder_ / "Sounds/win.mp3");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("Sounds/win.mp3"), std::string::npos) << missing.Error();
}

TEST_F(SoundDeviceTest, ASecondDeviceIsSilentAndTheFirstKeepsPlaying) {
  SoundDevice first;
  const auto id = first.LoadBytes(Wav(), "tone");
  ASSERT_TRUE(id) << id.Error();
  {
    SoundDevice second;
    EXPECT_FALSE(second.IsOpen());
    const auto silent = second.LoadBytes(Wav(), "tone");
    ASSERT_TRUE(silent) << "loads still succeed when silent";
    EXPECT_EQ(second.Play(silent.Value()), 0);
  }
  // Played after the second device is destroyed, so its teardown must not have closed the audio
  // the first one uses.
  EXPECT_GT(first.Play(id.Value()), 0);
}

}  // namespace
