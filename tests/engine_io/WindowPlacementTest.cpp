// The window's place between runs: what is stored comes back after a restart, and stored
// values that make no sense (hand-edited, from an old screen) open the window at its default.
#include "engine/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>

#include "TempFolder.h"
#include "engine/Preferences.h"

namespace {

using Engine::WindowPlacement;
using EngineIoTest::TempFolder;

// Two Preferences objects open the same file one after the other, so the values checked at the end
// must have travelled through prefs.sqlite and not through memory.
TEST(WindowPlacementTest, APlaceSurvivesARestart) {
  TempFolder folder;
  {
    // The inner block destroys this object before the second one opens the file, which stands in
    // for the program ending.
    Engine::Preferences preferences(folder / "prefs.sqlite");
    WindowPlacement{40, -20, 700, 900, true}.Save(preferences);
    ASSERT_TRUE(preferences.Flush());
  }
  Engine::Preferences again(folder / "prefs.sqlite");
  const std::optional<WindowPlacement> placement = WindowPlacement::Load(again);
  ASSERT_TRUE(placement.has_value());
  EXPECT_EQ(placement->x, 40);
  // A negative y is a legal place and must come back with its sign, so a check on loaded values
  // may not simply refuse numbers below zero.
  EXPECT_EQ(placement->y, -20);
  EXPECT_EQ(placement->width, 700);
  EXPECT_EQ(placement->height, 900);
  EXPECT_TRUE(placement->fullscreen);
}

TEST(WindowPlacementTest, NothingOrNonsenseStoredGivesTheDefault) {
  struct Case {
    const char* what;
    int x, y, width, height;
  };
  // Each row spoils a single value and keeps the other three plausible, so an empty result points
  // at that value.
  const Case cases[] = {
      {"zero width", 0, 0, 0, 600},
      {"negative height", 0, 0, 500, -4},
      {"larger than any screen", 0, 0, 500, WindowPlacement::maxSide + 1},
      {"far off every screen", 2'000'000'000, 0, 500, 600},
  };
  TempFolder folder;
  Engine::Preferences preferences(folder / "prefs.sqlite");
  // The folder is fresh and nothing has been saved, so this covers the first run.
  EXPECT_FALSE(WindowPlacement::Load(preferences).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlacement{c.x, c.y, c.width, c.height, false}.Save(preferences);
    EXPECT_FALSE(WindowPlacement::Load(preferences).has_value());
  }
  preferences.DeleteKey("desktop_window_y");
  EXPECT_FALSE(WindowPlacement::Load(preferences).has_value());
}

}  // namespace
