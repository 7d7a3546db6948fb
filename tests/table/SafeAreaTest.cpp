/*
 * Checks how a change of the screen's safe area travels from an AdaptiveMgr on the canvas to the
 * panels and titles that follow it. Each test puts pixel insets into the manager and steps the
 * world, since both the announcement and the re-fitting happen in a frame. The expected offsets
 * are in canvas units, which are the pixels divided by the 0.5 scale. The fixture's listener
 * counts the change events on the shared bus.
 */
#include <gtest/gtest.h>

#include "AdaptiveMgr.h"
#include "GameEvents.h"
#include "ScreenAdaptPanel.h"
#include "ScreenAdaptTitle.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Dev::Klondike::Adaptive {
namespace {

namespace Events = Zara::Dev::Framework;

// A screen of 540 x 960 pixels: the canvas scale is 0.5, so 40 pixels are 80 units.
class SafeArea : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before the first frame, so the announcement made in SetUp itself is counted.
    Events::EventBusEx::Instance().AddListener(
        Events::Listener<Events::ScreenSafeAreaChangeEvt>(&Count));
    // The counter is static and outlives each fixture object, so a value left by the previous test
    // must be cleared.
    changes = 0;
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    mgr = canvas->AddComponent<AdaptiveMgr>();
    mgr->safeArea = Engine::SafeArea(Engine::SafeAreaInsets{10, 40, 20, 30});
    world.StepFrames(1);
  }
  void TearDown() override {
    // The bus is a singleton that outlasts the test; the second Listener matches the first because
    // both wrap the same static function.
    Events::EventBusEx::Instance().RemoveListener(
        Events::Listener<Events::ScreenSafeAreaChangeEvt>(&Count));
  }
  Engine::RectTransform& Stretched(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* object = world.CreateObject(name, parent);
    object->rectTransform().SetAnchorMin({0, 0});
    object->rectTransform().SetAnchorMax({1, 1});
    return object->rectTransform();
  }
  static void Count(const Events::ScreenSafeAreaChangeEvt&) { ++changes; }

  static inline int changes = 0;
  Engine::World world{{.fixedStep = true, .screenSize = {540, 960}}};
  Engine::GameObject* canvas = nullptr;
  AdaptiveMgr* mgr = nullptr;
};

TEST_F(SafeArea, TheManagerAnnouncesOnlyChanges) {
  EXPECT_EQ(changes, 1);  // from the remembered zero rectangle
  EXPECT_FLOAT_EQ(mgr->BottomGap(), 30);
  EXPECT_FLOAT_EQ(mgr->TopGap(), 40);
  EXPECT_FLOAT_EQ(mgr->RightGap(), 20);
  world.StepFrames(3);
  EXPECT_EQ(changes, 1);
  mgr->safeArea = Engine::SafeArea(Engine::SafeAreaInsets{0, 60, 0, 0});
  world.StepFrames(1);
  EXPECT_EQ(changes, 2);
}

TEST_F(SafeArea, APanelKeepsInsideTheInsetsInCanvasUnitsWithItsTopStrip) {
  Engine::RectTransform& panel = Stretched("Panel", canvas);
  auto* fit = panel.gameObject()->AddComponent<ScreenAdaptPanel>();
  fit->safeAreaRtf = &panel;
  fit->adaptive = mgr;
  fit->portOffset = 12;
  // The screen is taller than wide, so 99 must not appear in any result.
  fit->landOffset = 99;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(panel.offsetMin().x, 20);
  EXPECT_FLOAT_EQ(panel.offsetMin().y, 60);
  EXPECT_FLOAT_EQ(panel.offsetMax().x, -40);
  // The top inset of 40 pixels is 40 / 0.5 = 80 units, and the strip of 12 is already in units,
  // giving -92.
  EXPECT_FLOAT_EQ(panel.offsetMax().y, -(80 + 12));
  mgr->safeArea = Engine::SafeArea(Engine::SafeAreaInsets{0, 0, 0, 0});
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(panel.offsetMax().y, -12);  // re-fitted on the change
}

TEST_F(SafeArea, ATitleGrowsByTheTopInsetAndItsInnerPanelClearsIt) {
  Engine::GameObject* strip = world.CreateObject("Title", canvas);
  strip->rectTransform().SetSizeDelta({300, 100});
  Engine::RectTransform& inner = Stretched("Inner", strip);
  auto* title = strip->AddComponent<ScreenAdaptTitle>();
  title->safeAreaRtf = &inner;
  title->adaptive = mgr;
  title->portHeight = 150;
  world.StepFrames(1);
  // The old height of 100 plays no part: 150 for portrait plus the 80 units of inset make 230, of
  // which the inner panel keeps 150.
  EXPECT_FLOAT_EQ(strip->rectTransform().sizeDelta().y, 150 + 80);
  EXPECT_FLOAT_EQ(strip->rectTransform().sizeDelta().x, 300);
  EXPECT_FLOAT_EQ(inner.offsetMin().x, 20);
  EXPECT_FLOAT_EQ(inner.offsetMax().y, -80);
}

// safeAreaRtf stays null in both components while the manager is set, so the missing rectangle is
// the one thing under test, by way of a frame and by a direct Fit.
TEST_F(SafeArea, MissingRectanglesAreSkipped) {
  auto* panel = world.CreateObject("Panel", canvas)->AddComponent<ScreenAdaptPanel>();
  auto* title = world.CreateObject("Title", canvas)->AddComponent<ScreenAdaptTitle>();
  panel->adaptive = mgr;
  title->adaptive = mgr;
  world.StepFrames(1);
  EXPECT_NO_FATAL_FAILURE(panel->Fit());
  EXPECT_NO_FATAL_FAILURE(title->Fit());
}

}  // namespace
}  // namespace Dev::Klondike::Adaptive
