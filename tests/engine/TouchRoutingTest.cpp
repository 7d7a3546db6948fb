/*
 * Checks which object a touch reaches and which events follow from it. The fixture stacks two
 * overlapping boxes whose probes write each pointer event to one shared log, so a test sends taps,
 * drags or single finger events, steps a frame and compares the order of entries. Other cases ask
 * Raycast directly, to see how groups, filters, masks and canvas order change the answer. Presses,
 * drags and clicks are followed per finger, including the ways in which a press ends without a
 * click.
 */
#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/PointerHandlers.h"
#include "engine/RectMask2D.h"

namespace EngineTest {
namespace {

using Log = std::vector<std::string>;

// Logs every pointer event it receives as "<tag>.<event>".
class Probe : public Engine::Behaviour,
              public Engine::IPointerDownHandler,
              public Engine::IPointerUpHandler,
              public Engine::IPointerClickHandler,
              public Engine::IBeginDragHandler,
              public Engine::IDragHandler,
              public Engine::IEndDragHandler {
 public:
  Probe(Log* logTo, std::string name) : log(logTo), tag(std::move(name)) {}
  Log* log;
  std::string tag;
  Vector2 lastDelta;
  int touchesAtDown = 0;
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Probe>(); }
  void OnPointerDown(Engine::PointerEventData&) override {
    // Read during the event, to show that a finger is already counted when its own down arrives.
    touchesAtDown = world().eventSystem().touchCount();
    Note("down");
  }
  void OnPointerUp(Engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(Engine::PointerEventData&) override { Note("click"); }
  void OnBeginDrag(Engine::PointerEventData&) override { Note("begin"); }
  void OnDrag(Engine::PointerEventData& data) override {
    // Holds the last step only, not the distance from where the drag began.
    lastDelta = data.delta;
    Note("drag");
  }
  void OnEndDrag(Engine::PointerEventData&) override { Note("end"); }

 private:
  void Note(const char* what) { log->push_back(tag + "." + what); }
};

// Refuses touches inside a circle around its centre: a hole in an overlay.
class HoleFilter : public Engine::Behaviour, public Engine::ITouchFilter {
 public:
  float radius = 50.0f;
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<HoleFilter>(); }
  bool IsRaycastLocationValid(Vector2 screenPoint) const override {
    // False inside the radius, which makes the raycast go on to whatever lies underneath.
    return Vector2::Distance(screenPoint, rectTransform().worldCenter()) > radius;
  }
};

class TouchRoutingTest : public EngineFixture {
 protected:
  GameObject* bottom = nullptr;  // 400 x 400 at the screen centre
  GameObject* top = nullptr;     // 200 x 200, its lower-left quarter over bottom's centre
  const Vector2 centre{540, 960};
  const Vector2 topOnly{740, 1160};
  const Vector2 bottomOnly{400, 800};

  void SetUp() override {
    EngineFixture::SetUp();
    bottom = Box("Bottom", {0, 0}, {400, 400});
    top = Box("Top", {100, 100}, {200, 200});
    bottom->AddComponent<Probe>(&log, "bottom");
    top->AddComponent<Probe>(&log, "top");
  }
  void Frame() { world.StepFrames(1); }
  // Starts over with a fresh canvas, bottom and top.
  void Rebuild() {
    // The frame completes the destruction before SetUp builds the new objects; clearing the log
    // afterwards drops anything the old ones wrote.
    world.Destroy(canvas);
    world.StepFrames(1);
    log.clear();
    SetUp();
  }
  Engine::EventSystem& input() { return world.eventSystem(); }
};

TEST_F(TouchRoutingTest, TheTopmostTargetInDrawingOrderGetsTheTap) {
  // This point lies in both boxes, so only the drawing order decides. The three taps share one
  // frame and must still be handled one after another.
  input().Tap(centre + Vector2{50, 50});
  input().Tap(bottomOnly);
  input().Tap({10, 10});  // nothing there
  Frame();
  EXPECT_EQ(log,
            (Log{"top.down", "top.up", "top.click", "bottom.down", "bottom.up", "bottom.click"}));
  // As the last sibling, bottom is now drawn over top and takes the same point.
  bottom->rectTransform().SetAsLastSibling();
  EXPECT_EQ(input().Raycast(centre + Vector2{50, 50}), bottom);
}

TEST_F(TouchRoutingTest, WhatCannotBeTouchedPassesTheTouchOn) {
  struct Case {
    const char* label;
    std::function<void()> change;
  };
  // The lambdas read the fixture's members when called, so they act on the objects that Rebuild
  // has just made, not on those present here.
  const Case cases[] = {
      {"group does not block",
       [&] { top->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; }},
      {"parent group does not block",
       [&] { canvas->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; }},
      {"not a touch target", [&] { top->GetComponent<Engine::Image>()->SetRaycastTarget(false); }},
      {"inactive", [&] { top->SetActive(false); }},
      {"image disabled", [&] { top->GetComponent<Engine::Image>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // The changes are not undone, so each case needs a new tree.
    Rebuild();
    c.change();
    GameObject* hit = input().Raycast(centre + Vector2{50, 50});
    EXPECT_NE(hit, top) << c.label;
  }
  // A child group that ignores its parents takes touches again.
  Rebuild();
  canvas->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
  top->AddComponent<Engine::CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(input().Raycast(topOnly), top);
  // Bottom has no group of its own and still follows the canvas's, so nothing is hit.
  EXPECT_EQ(input().Raycast(bottomOnly), nullptr);
}

TEST_F(TouchRoutingTest, AFilterHoleLetsTouchesThroughToWhatLiesBelow) {
  GameObject* overlay = Box("Overlay", {0, 0}, {1080, 1920});
  overlay->AddComponent<HoleFilter>();
  // The overlay's centre is the screen's centre and the hole's radius is 50: a point 20 away falls
  // through, one 60 away does not. Being added last, the overlay is above both boxes.
  EXPECT_EQ(input().Raycast(centre + Vector2{-20, 0}), bottom);
  EXPECT_EQ(input().Raycast(centre + Vector2{0, 60}), overlay);
  EXPECT_EQ(input().Raycast(topOnly), overlay);
}

TEST_F(TouchRoutingTest, MaskClipsTouchesToItsRectangle) {
  GameObject* viewport = Box("Viewport", {0, -500}, {200, 200});
  viewport->AddComponent<Engine::RectMask2D>();
  // On the screen the viewport spans y 360 to 560 and the cell 510 to 710. The point at 580 is in
  // the cell but clipped; the one at 540 is in both.
  GameObject* cell = Box("Cell", {0, 150}, {200, 200}, viewport);  // half outside the viewport
  EXPECT_EQ(input().Raycast({540, 460 + 120}), nullptr)
      << "outside the mask: bottom is not there either";
  EXPECT_EQ(input().Raycast({540, 460 + 80}), cell);
}

TEST_F(TouchRoutingTest, SmallMovesStayATapAndLargerOnesBecomeADrag) {
  input().Drag(bottomOnly, bottomOnly + Vector2{6, 6}, 3);  // about 8.5 px < 10
  Frame();
  EXPECT_EQ(log, (Log{"bottom.down", "bottom.up", "bottom.click"}));
  log.clear();
  // Three steps of 10 px each. The pressed object is also the one dragged, so its press is kept
  // and the release over it still counts as a click.
  input().Drag(bottomOnly, bottomOnly + Vector2{0, -30}, 3);
  Frame();
  // The first 10 px step reaches the threshold: it begins the drag and is its first move.
  EXPECT_EQ(log, (Log{"bottom.down", "bottom.begin", "bottom.drag", "bottom.drag", "bottom.drag",
                      "bottom.up", "bottom.click", "bottom.end"}));
  EXPECT_EQ(bottom->GetComponent<Probe>()->lastDelta, (Vector2{0, -10}));
}

TEST_F(TouchRoutingTest, ADragTakenByAParentCancelsTheChildsPress) {
  GameObject* list = Box("List", {0, 0}, {1080, 1920});
  list->AddComponent<Probe>(&log, "list");
  // The row takes the press through its button but handles no drags, so the drag goes to the list
  // above it.
  GameObject* row = Box("Row", {0, 0}, {300, 100}, list);
  bool clicked = false;
  row->AddComponent<Engine::Button>()->onClick.Add([&] { clicked = true; });
  log.clear();
  input().Drag(centre, centre + Vector2{0, 50}, 5);
  Frame();
  EXPECT_FALSE(clicked);
  // The list got no "down", since the button had taken the press; its first event is the start of
  // the drag.
  EXPECT_EQ(log.front(), "list.begin");
  // The cancellation concerns that one press; a plain tap afterwards clicks again.
  input().TapCenterOf(*row);
  Frame();
  EXPECT_TRUE(clicked);
}

TEST_F(TouchRoutingTest, ReleaseAwayFromThePressedObjectIsNoClick) {
  input().PointerDown(0, topOnly);
  // No move was sent, yet the release position is far past the threshold, so the release itself
  // begins the drag and moves it. Up and end go to the pressed object, not to the one under the
  // finger.
  input().PointerUp(0, bottomOnly);
  Frame();
  EXPECT_EQ(log, (Log{"top.down", "top.begin", "top.drag", "top.up", "top.end"}));
}

TEST_F(TouchRoutingTest, ASecondFingerIsCountedAndRoutedOnItsOwn) {
  input().PointerDown(0, bottomOnly);
  input().PointerDown(1, topOnly);
  Frame();
  EXPECT_EQ(input().touchCount(), 2);
  EXPECT_EQ(bottom->GetComponent<Probe>()->touchesAtDown, 1);
  EXPECT_EQ(top->GetComponent<Probe>()->touchesAtDown, 2);
  // Lifting finger 1 completes its own click while finger 0 stays pressed on bottom.
  input().PointerUp(1, topOnly);
  Frame();
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_EQ(log, (Log{"bottom.down", "top.down", "top.up", "top.click"}));
  input().PointerCancel(0);
  Frame();
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_EQ(log.back(), "bottom.up") << "a cancelled finger is released without a click";
}

TEST_F(TouchRoutingTest, TargetDestroyedDuringThePressIsForgotten) {
  input().PointerDown(0, topOnly);
  Frame();
  world.Destroy(top);
  Frame();
  // 40 px would be enough to begin a drag, so both the move and the release need the remembered
  // target, which is now gone. Neither may reach it.
  input().PointerMove(0, topOnly + Vector2{0, 40});
  input().PointerUp(0, topOnly + Vector2{0, 40});
  EXPECT_NO_THROW(Frame());
  EXPECT_EQ(log, (Log{"top.down"}));
}

TEST_F(TouchRoutingTest, ButtonClicksOnlyWhileInteractable) {
  int clicks = 0;
  auto* button = top->AddComponent<Engine::Button>();
  button->onClick.Add([&] { ++clicks; });
  input().Tap(topOnly);
  Frame();
  button->SetInteractable(false);
  input().Tap(topOnly);
  Frame();
  // Switched on again first, so that the group alone is what stops the third tap. Only the first
  // of the three taps counts.
  button->SetInteractable(true);
  top->AddComponent<Engine::CanvasGroup>()->interactable = false;
  input().Tap(topOnly);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input().Raycast(topOnly), top)
      << "a non-interactable button still blocks what is below";
}

TEST_F(TouchRoutingTest, HigherSortingOrderCanvasIsOnTop) {
  GameObject* popup = world.CreateObject("Popup");
  popup->AddComponent<Engine::CanvasScaler>();
  popup->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
  GameObject* shade = Box("Shade", {0, 0}, {1080, 1920}, popup);
  EXPECT_EQ(input().Raycast(bottomOnly), shade);
  // The popup was created later but now sorts lower, so the sorting order outweighs the order of
  // creation.
  popup->GetComponent<Engine::Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(input().Raycast(bottomOnly), bottom);
}

TEST_F(TouchRoutingTest, BackKeyIsDeliveredOnTheNextFrame) {
  int backs = 0;
  input().onBackKey.Add([&] { ++backs; });
  // Only recorded here; listeners run when the next frame is stepped.
  input().PressBack();
  EXPECT_EQ(backs, 0);
  Frame();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(input().backPressedThisFrame());
  Frame();
  // The flag covers just the frame that delivered the key.
  EXPECT_FALSE(input().backPressedThisFrame());
}

}  // namespace
}  // namespace EngineTest
