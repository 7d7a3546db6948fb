/*
 * Checks how screen insets become the usable rectangle, and how insets are parsed from text.
 * Insets are given as left, top, right, bottom for a portrait screen, and the rectangle's y is
 * measured from the bottom edge.
 */
#include "engine/SafeArea.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::SafeArea;
using Engine::SafeAreaInsets;

TEST(SafeAreaTest, TheDesktopDefaultIsTheWholeWindow) {
  EXPECT_EQ(SafeArea().Compute(1080, 1920), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(SafeArea().Compute(1920, 1080), Rect(0, 0, 1920, 1080));
}

TEST(SafeAreaTest, SimulatedInsetsTurnWithTheScreen) {
  const SafeArea notched(SafeAreaInsets{0, 132, 0, 102});  // notch on top, home bar below
  // The y is the bottom inset, 102, and the height is 1920 - 132 - 102 = 1686. In landscape the
  // top inset moves to the left and the bottom one to the right.
  EXPECT_EQ(notched.Compute(1080, 1920), Rect(0, 102, 1080, 1920 - 132 - 102));
  EXPECT_EQ(notched.InsetsFor(1920, 1080), (SafeAreaInsets{132, 0, 102, 0}));
  EXPECT_EQ(notched.Compute(1920, 1080), Rect(132, 0, 1920 - 132 - 102, 1080));
  EXPECT_EQ(notched.Compute(1000, 1000), Rect(0, 102, 1000, 1000 - 234))
      << "square counts as portrait";
}

TEST(SafeAreaTest, InsetsNeverExceedTheScreen) {
  // Opposite insets add up to 1000 of 600 across and 1800 of 1000 down, so plain subtraction would
  // give negative sizes.
  const SafeArea huge(SafeAreaInsets{500, 900, 500, 900});
  const Rect area = huge.Compute(600, 1000);
  EXPECT_GE(area.width, 0.0f);
  EXPECT_GE(area.height, 0.0f);
  EXPECT_LE(area.x + area.width, 600.0f);
  EXPECT_LE(area.y + area.height, 1000.0f);
  EXPECT_EQ(huge.Compute(0, 0), Rect(0, 0, 0, 0));
}

TEST(SafeAreaTest, ParsesTheSettingText) {
  EXPECT_EQ(SafeAreaInsets::Parse("1,2,3,4"), (SafeAreaInsets{1, 2, 3, 4}));
  EXPECT_EQ(SafeAreaInsets::Parse("0,0,0,0"), SafeAreaInsets{});
  for (const char* bad :
       {"", "1,2,3", "1,2,3,4,5", "1,-2,3,4", "a,b,c,d", "1, 2,3,4", "1,2,3,4 "}) {
    EXPECT_EQ(SafeAreaInsets::Parse(bad), std::nullopt) << bad;
  }
}

}  // namespace
