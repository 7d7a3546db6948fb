/*
 * Points the audio center first at a temporary folder holding one undecodable file, then at the
 * built assets, and checks that a failed load gives id 0 and a warning while a good one gives a
 * positive id.
 */
#include "DeviceAudioCenter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace Zara::Dev {
namespace {

TEST(DeviceAudioCenter, AMissingOrUndecodableFileIsLoggedOnceAndPlaysNothing) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("klondike-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Sounds");
  std::ofstream(folder / "Sounds" / "broken.mp3") << "not a sound at all";
  int warnings = 0;
  Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view) {
    if (level == Engine::Log::Level::Warn) ++warnings;
  });
  DeviceAudioCenter center(folder);
  EXPECT_EQ(center.loadSound("Sounds/missing.mp3"), 0);
  EXPECT_EQ(center.loadSound("Sounds/broken.mp3"), 0);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(center.playSound(0), 0);
  // The sink holds a reference to the local counter, so it is taken out before the test returns.
  Engine::Log::SetSink(nullptr);
  std::filesystem::remove_all(folder);
}

TEST(DeviceAudioCenter, TheShippedSoundsLoadAndPlayOnTheDummyDevice) {
  DeviceAudioCenter center(KLONDIKE_TEST_ASSETS);
  EXPECT_EQ(center.device(), nullptr) << "the device opens with the first sound, not before";
  const int32_t id = center.loadSound("Sounds/button_click.mp3");
  ASSERT_GT(id, 0);
  ASSERT_NE(center.device(), nullptr);
  // Loading is checked even where no device could be opened; playing is asserted only on an open
  // one.
  if (center.device()->IsOpen()) {
    EXPECT_GT(center.playSound(id), 0);
  }
  center.unloadSound(id);
  EXPECT_EQ(center.playSound(id), 0);
}

}  // namespace
}  // namespace Zara::Dev
