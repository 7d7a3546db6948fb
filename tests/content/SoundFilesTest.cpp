// Decodes the built sound effects as the game's player does and listens to them by
// numbers: the ten collection notes climb, and every effect sits at one loudness.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSounds = std::filesystem::path(KLONDIKE_TEST_ASSETS) / "Sounds";
constexpr int kRate = 44100;

class SoundFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument keeps a driver already chosen in the environment. The variable has to be
    // set before SDL_Init, which picks the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }

  // Mono samples in -1..1 at the device rate.
  static std::vector<double> Decode(const std::string& name) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Loading converts a sound to the format of the open device, so the channel count is asked
    // from the device and not from the file.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_Chunk* chunk = Mix_LoadWAV((kSounds / (name + ".mp3")).c_str());
    if (!chunk) {
      ADD_FAILURE() << name << ": " << Mix_GetError();
      return {};
    }
    std::vector<double> out;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    // Bytes to samples to frames: 88200 bytes of mono sound are 44100 frames, one second. With
    // more channels the loop below keeps the first of each frame.
    const std::size_t frames = chunk->alen / sizeof(Sint16) / static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < frames; ++i)
      out.push_back(s[i * static_cast<std::size_t>(channels)] / 32768.0);
    Mix_FreeChunk(chunk);
    return out;
  }
};

// The loudest 100 ms after a gentle high-pass, in dB below full scale.
double Loudness(const std::vector<double>& x) {
  // The filter's factor for a corner at 150 Hz, about 0.979 at this rate; it weakens low rumble
  // and removes a constant offset.
  const double a = std::exp(-2 * M_PI * 150.0 / kRate);
  double prevIn = 0, prevOut = 0, sum = 0, loudest = 0;
  std::vector<double> power(x.size());
  const std::size_t window = kRate / 10;
  for (std::size_t i = 0; i < x.size(); ++i) {
    prevOut = a * (prevOut + x[i] - prevIn);
    prevIn = x[i];
    power[i] = prevOut * prevOut;
    sum += power[i];
    // The sum slides along by dropping the sample that left the window of 4410, so the window is
    // not added up again at each step.
    if (i >= window) sum -= power[i - window];
    loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  // The floor keeps silence away from the logarithm of zero and gives it -120 dB.
  return 10 * std::log10(std::max(loudest, 1e-12));
}

// The fundamental between 300 and 2000 Hz, by autocorrelation over 60 ms from the loudest point.
double Pitch(const std::vector<double>& x) {
  const auto peak = static_cast<std::size_t>(
      std::max_element(x.begin(), x.end(),
                       [](double p, double q) { return std::abs(p) < std::abs(q); }) -
      x.begin());
  // Skips 200 samples, about 4.5 ms, past the peak to leave the attack behind. Both limits shrink
  // for a short sound, and an empty one gets length 0.
  const std::size_t start = std::min(peak + 200, x.size()),
                    length = std::min<std::size_t>(kRate * 60 / 1000, x.size() - start);
  double best = 0;
  int bestLag = 0;
  // The lags run from 22 to 147 samples; a best lag of 100 means 44100 / 100 = 441 Hz.
  for (int lag = kRate / 2000; lag <= kRate / 300; ++lag) {
    double c = 0;
    for (std::size_t i = start; i + static_cast<std::size_t>(lag) < start + length; ++i)
      c += x[i] * x[i + static_cast<std::size_t>(lag)];
    // Only a positive match counts, so silence leaves bestLag at 0 and the pitch at 0.
    if (c > best) {
      best = c;
      bestLag = lag;
    }
  }
  return bestLag ? static_cast<double>(kRate) / bestLag : 0;
}

TEST_F(SoundFiles, TheCollectionNotesClimbStepByStep) {
  double previous = 0;
  for (int i = 1; i <= 10; ++i) {
    const double pitch = Pitch(Decode("score_" + std::to_string(i)));
    // Each note a whole or half tone above the last (a half tone is a ratio of 1.059).
    if (i > 1) {
      // The bound lies below the half tone's 1.059 because lags are whole samples and the pitch
      // found is slightly rounded.
      EXPECT_GT(pitch, previous * 1.04)
          << "score_" << i << " at " << pitch << " Hz after " << previous << " Hz";
    }
    previous = pitch;
  }
}

TEST_F(SoundFiles, EveryEffectSitsAtOneLoudness) {
  std::vector<std::string> names = {"button_click", "move_1",    "move_2",    "error",
                                    "coin_collect", "deal",      "tool_hint", "tool_magic",
                                    "tool_shuffle", "tool_undo", "win",       "plane_animation"};
  for (int i = 1; i <= 10; ++i) names.push_back("score_" + std::to_string(i));
  std::vector<std::pair<double, std::string>> levels;
  for (const auto& name : names) {
    const auto samples = Decode(name);
    ASSERT_FALSE(samples.empty()) << name;
    const double peak =
        std::abs(*std::max_element(samples.begin(), samples.end(),
                                   [](double p, double q) { return std::abs(p) < std::abs(q); }));
    EXPECT_LT(peak, 1.0) << name << " clips";
    levels.emplace_back(Loudness(samples), name);
  }
  std::sort(levels.begin(), levels.end());
  // Twenty-two levels are sorted and the one at place 11 is the reference, so a single stray
  // effect hardly moves it and fails alone.
  const double median = levels[levels.size() / 2].first;
  for (const auto& [db, name] : levels) EXPECT_NEAR(db, median, 1.0) << name;
}

}  // namespace
