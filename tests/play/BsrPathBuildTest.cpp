/*
 * Checks the sampling of a three-point curve into a list of points, and the player counter's
 * addition that stops at its limits. The curve tests look at the ends, the middle, the plane and
 * what a later update leaves behind.
 */
#include <gtest/gtest.h>

#include <climits>

#include "BsrPath3PointsBuild.h"
#include "PlayerCounters.h"

namespace Dev::Klondike::UI {
namespace {

struct Curve {
  Engine::Vector3 p0, p1, p2;
};

class QuadraticPath : public ::testing::TestWithParam<Curve> {};

// The sampled points are the quadratic curve at t = 0, 0.1, ..., 1 and lie in the plane.
TEST_P(QuadraticPath, SamplesElevenPointsFromStartToEndOnTheCurve) {
  const Curve c = GetParam();
  // Ten segments need eleven points, so index 5 is exactly t = 0.5.
  BsrPath3PointsBuild path(10);
  path.Update({c.p0, c.p1, c.p2});
  const auto& points = path.GetPath();
  ASSERT_EQ(points.size(), 11u);
  EXPECT_NEAR(points.front().x, c.p0.x, 1e-3f);
  EXPECT_NEAR(points.front().y, c.p0.y, 1e-3f);
  EXPECT_NEAR(points.back().x, c.p2.x, 1e-2f);
  EXPECT_NEAR(points.back().y, c.p2.y, 1e-2f);
  const Engine::Vector3 mid = points[5];
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25. The second curve's middle is x = -75 - 150 +
  // 62.5 = -162.5 and y = -200 + 350 + 175 = 325.
  EXPECT_NEAR(mid.x, 0.25f * c.p0.x + 0.5f * c.p1.x + 0.25f * c.p2.x, 1e-2f);
  EXPECT_NEAR(mid.y, 0.25f * c.p0.y + 0.5f * c.p1.y + 0.25f * c.p2.y, 1e-2f);
  // The second curve's control points have z = 5, so this shows that depth is dropped rather than
  // carried along.
  for (const Engine::Vector3& p : points) EXPECT_EQ(p.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Curves, QuadraticPath,
                         ::testing::Values(Curve{{0, 0, 0}, {0, 100, 0}, {100, 100, 0}},
                                           Curve{{-300, -800, 5}, {-300, 700, 5}, {250, 700, 5}},
                                           Curve{{10, 10, 0}, {10, 10, 0}, {10, 10, 0}}));

TEST(BsrPathBuild, ARecomputedPathReplacesTheOldOneAndTooFewPointsLeaveItEmpty) {
  BsrPath3PointsBuild path(4);
  path.Update({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  path.Update({{0, 0, 0}, {0, 0, 0}, {0, 8, 0}});
  ASSERT_EQ(path.GetPath().size(), 5u);
  // Only the last control point is off zero, so the middle is 0.25 * 8 = 2; the first update would
  // have given 0.5.
  EXPECT_NEAR(path.GetPath()[2].y, 2.0f, 1e-4f);
  path.Update({{0, 0, 0}});
  EXPECT_TRUE(path.GetPath().empty());
}

TEST(BsrPathBuild, AnEmptyFilledPathCanBeReadBeforeItsFirstUpdate) {
  BsrPath3PointsBuild filled(10, true);
  // The filled path holds as many points as the segment count, one fewer than an update produces.
  EXPECT_EQ(filled.GetPath().size(), 10u);
  EXPECT_EQ(filled.GetControlPointsCount(), 3);
  EXPECT_TRUE(BsrPath3PointsBuild(10).GetPath().empty());
  EXPECT_EQ(BaseBsrPathBuild(10).GetControlPointsCount(), 0);
}

struct Sum {
  int value, delta, want;
};

class SaturatingCounter : public ::testing::TestWithParam<Sum> {};

// The clamp works on the result: -40 + 10 is still below zero and gives 0, while INT_MAX + 100
// must be caught before it overflows an int.
TEST_P(SaturatingCounter, StaysWithinZeroAndTheLargestInt) {
  const Sum s = GetParam();
  EXPECT_EQ(PlayerCounters::SaturatingAdd(s.value, s.delta), s.want);
}

INSTANTIATE_TEST_SUITE_P(Sums, SaturatingCounter,
                         ::testing::Values(Sum{10, -3, 7}, Sum{50, -200, 0}, Sum{-40, 10, 0},
                                           Sum{INT_MAX, 100, INT_MAX}, Sum{INT_MAX - 5, 5, INT_MAX},
                                           Sum{0, INT_MIN, 0}));

}  // namespace
}  // namespace Dev::Klondike::UI
