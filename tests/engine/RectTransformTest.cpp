/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into a rectangle on the screen, and
 * how screen points map back into local space. Most cases hang a child on a 400 x 200 panel that
 * spans x 340..740 and y 860..1060, with y pointing up. Setters on a transform show in its world
 * rectangle without a frame step, and so do changes to its parent. The canvas scale tests do step
 * a frame after the screen size changes, before they read the scale.
 */
#include <cmath>

#include "EngineFixture.h"

namespace EngineTest {
namespace {

using Engine::Rect;

// Compares with a tolerance, since the values pass through float arithmetic; the label tells which
// case of a table failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

class RectTransformTest : public EngineFixture {
 protected:
  GameObject* panel = nullptr;  // 400 x 200 at the centre of the screen (540, 960)
  void SetUp() override {
    EngineFixture::SetUp();
    panel = Box("Panel", {0, 0}, {400, 200});
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  struct Case {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;
  };
  // The anchored position runs from the anchor to the pivot. For the upper-right corner the pivot
  // lands on (740 - 10, 1060 - 20) = (730, 1040), and taking off the size gives (630, 990). With
  // stretched anchors sizeDelta is added to the anchor span, so -20 and -40 leave 380 x 160.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {630, 990, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {350, 880, 380, 160}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {340, 1020, 400, 30}},
  };
  for (const Case& c : cases) {
    GameObject* child = world.CreateObject(c.label, panel);
    auto& rt = child->rectTransform();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.position);
    rt.SetSizeDelta(c.sizeDelta);
    ExpectRect(rt.worldRect(), c.screen, c.label);
    // The local position and the offsets describe the same placement.
    const Vector2 localPivot = rt.localPosition().XY();
    // The local position counts from the panel's pivot at x = 540. In the lower-left case it is
    // -190, and -190 + 540 meets the left edge at 350, as the pivot there is 0.
    EXPECT_NEAR(localPivot.x + 540 - c.screen.x - c.pivot.x * c.screen.width, 0, 1e-3) << c.label;
    EXPECT_NEAR((rt.offsetMax() - rt.offsetMin()).x, c.sizeDelta.x, 1e-3) << c.label;
  }
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionRoundTrip) {
  GameObject* child = world.CreateObject("Child", panel);
  auto& rt = child->rectTransform();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-10, -20});
  // Insets of 10 and 20 on every side give the same rectangle as the stretched case above.
  ExpectRect(rt.worldRect(), {350, 880, 380, 160}, "offsets");
  EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt.offsetMax(), (Vector2{-10, -20}));

  rt.SetLocalPosition({30, -40, 5});
  EXPECT_NEAR(rt.localPosition().x, 30, 1e-4);
  EXPECT_NEAR(rt.localPosition().y, -40, 1e-4);
  EXPECT_FLOAT_EQ(rt.localPosition().z, 5);
  // The anchors still span the panel's 400, so a width of 50 needs a sizeDelta of -350; the call
  // takes the final size, not the delta.
  rt.SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(rt.size().x, 50);
}

TEST_F(RectTransformTest, ChildFollowsWhenTheParentMovesOrResizes) {
  GameObject* child = world.CreateObject("Child", panel);
  // Both anchors sit on the middle of the panel's right edge, so the child's x is that edge: 540 +
  // 200, then 540 + 300, then 100 less once the panel moves.
  child->rectTransform().SetAnchors({1, 0.5f}, {1, 0.5f});
  child->rectTransform().SetSizeDelta({10, 10});
  EXPECT_NEAR(child->rectTransform().position().x, 740, 1e-3);
  panel->rectTransform().SetSizeDelta({600, 200});
  EXPECT_NEAR(child->rectTransform().position().x, 840, 1e-3) << "anchor follows the parent's edge";
  panel->rectTransform().SetAnchoredPosition({-100, 50});
  EXPECT_NEAR(child->rectTransform().position().x, 740, 1e-3);
  EXPECT_NEAR(child->rectTransform().position().y, 1010, 1e-3);
}

TEST_F(RectTransformTest, ScaleAndRotationMapPointsBothWays) {
  auto& rt = panel->rectTransform();
  rt.SetLocalScale({2, 2, 1});
  rt.SetLocalRotationZ(90);
  // Scale comes first, then a counter-clockwise turn: (10, 0) becomes (20, 0), then (0, 20), and
  // is added to the centre (540, 960).
  const Vector2 world = rt.TransformPoint({10, 0});
  EXPECT_NEAR(world.x, 540, 1e-3);
  EXPECT_NEAR(world.y, 980, 1e-3);
  const Vector2 back = rt.InverseTransformPoint(world);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  // The panel scaled to 800 x 400 lies on its side, so its bounds are 400 wide and 800 high.
  ExpectRect(rt.worldRect(), {340, 560, 400, 800}, "rotated bounds");
}

TEST_F(RectTransformTest, CollapsedScaleHasNoInverseAndContainsNothing) {
  auto& rt = panel->rectTransform();
  rt.SetLocalScale({0, 1, 1});  // the middle of a card turn
  Vector2 local;
  // The point is the panel's own centre, so only the collapsed width can make both calls fail.
  EXPECT_FALSE(rt.ScreenPointToLocalPoint({540, 960}, local));
  EXPECT_FALSE(rt.ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrABlend) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  };
  // Width and height are each measured against 1080 x 1920. A 2160 x 1920 screen gives ratios 2
  // and 1, and a match of 0.5 blends them as a geometric mean, the root of 2 * 1.
  const Case cases[] = {{{1080, 1920}, 0.0f, 1.0f}, {{540, 960}, 0.0f, 0.5f},
                        {{540, 960}, 1.0f, 0.5f},   {{2160, 1920}, 0.0f, 2.0f},
                        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 1920}, 0.5f, std::sqrt(2.0f)}};
  for (const Case& c : cases) {
    canvas->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight = c.match;
    world.SetScreenSize(c.screen);
    world.StepFrames(1);
    auto* root = canvas->GetComponent<Engine::Canvas>();
    EXPECT_NEAR(root->scaleFactor(), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The canvas keeps its size in design units, so the size times the scale must give back the
    // screen.
    const Vector2 size = canvas->rectTransform().size();
    EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2);
    EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2);
    ExpectRect(canvas->rectTransform().worldRect(), {0, 0, c.screen.x, c.screen.y},
               "canvas covers the screen");
  }
}

TEST_F(RectTransformTest, NestedCanvasInheritsTheScaleOfItsRoot) {
  world.SetScreenSize({540, 960});
  GameObject* inner = world.CreateObject("Inner", canvas);
  auto* nested = inner->AddComponent<Engine::Canvas>();
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);
  EXPECT_FALSE(nested->isRootCanvas());
  GameObject* box = Box("Box", {100, 0}, {100, 100}, inner);
  // At half scale the offset of 100 becomes 50 and the side 50, so the centre is 270 + 50 = 320
  // and the left edge 295.
  ExpectRect(box->rectTransform().worldRect(), {295, 455, 50, 50},
             "design units halve on a half-size screen");
  Vector2 local;
  // The local point is read only if the conversion succeeded, hence the assert.
  ASSERT_TRUE(box->rectTransform().ScreenPointToLocalPoint({320, 480}, local));
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST(RectMath, OverlapIsStrictAndContainsIncludesEdges) {
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.Overlaps({9, 9, 10, 10}));
  EXPECT_FALSE(a.Overlaps({10, 0, 10, 10})) << "touching edges do not overlap";
  EXPECT_FALSE(a.Overlaps({0, -10, 10, 10}));
  EXPECT_TRUE(a.Contains({10, 10}));
  EXPECT_FALSE(a.Contains({10.01f, 5}));
}

}  // namespace
}  // namespace EngineTest
