// Window points to drawable pixels on screens of 1x, 2x and a fractional scale: the mouse
// and touches land where the game draws, and a size asked for in pixels gives the window
// the points that draw it.
#include <gtest/gtest.h>

#include "engine/WindowPixelMap.h"

namespace {

using Engine::Vector2;
using Engine::WindowPixelMap;

struct MapCase {
  const char* name;
  WindowPixelMap map;
  Vector2 mouse;        // points from the top-left
  Vector2 fromMouse;    // pixels from the bottom-left
  Vector2 touch;        // share of the window from the top-left
  Vector2 fromTouch;    // pixels from the bottom-left
  Vector2 askPixels;    // a size asked for in pixels
  Vector2 givesPoints;  // the window size that draws it
};

class WindowPixelMapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(WindowPixelMapTest, PointsAndTouchesLandWhereTheGameDraws) {
  const MapCase& c = GetParam();
  const Vector2 mouse = c.map.ScreenFromPoint(c.mouse);
  EXPECT_FLOAT_EQ(mouse.x, c.fromMouse.x);
  EXPECT_FLOAT_EQ(mouse.y, c.fromMouse.y);
  const Vector2 touch = c.map.ScreenFromTouch(c.touch);
  EXPECT_FLOAT_EQ(touch.x, c.fromTouch.x);
  EXPECT_FLOAT_EQ(touch.y, c.fromTouch.y);
  EXPECT_EQ(c.map.PointsForPixels(c.askPixels), c.givesPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPixelMapTest,
    ::testing::Values(
        MapCase{"one",
                {{540, 960}, {540, 960}},
                {100, 60},
                {100, 900},
                {0.5f, 0.25f},
                {270, 720},
                {800, 600},
                {800, 600}},
        MapCase{"two",
                {{540, 960}, {1080, 1920}},
                {100, 60},
                {200, 1800},
                {0.5f, 0.25f},
                {540, 1440},
                {1080, 1920},
                {540, 960}},
        MapCase{"oneAndAHalf",
                {{800, 600}, {1200, 900}},
                {10, 600},
                {15, 0},
                {1, 1},
                {1200, 0},
                {1920, 1080},
                {1280, 720}},
        // A window being made reports no size yet: no scale, and never a window of 0 points.
        MapCase{
            "unknown", {{0, 0}, {0, 0}}, {5, 5}, {5, -5}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

}  // namespace
