/*
 * Tests scrolling in two parts. The first drives a recycling list of 100 cells with alternating
 * heights, by drags, jumps and animated scrolling, and checks that the few built cells stay
 * consecutive, touching and correctly placed against the view. The second drives a plain scroll
 * view for drag distance, end stops and coasting. Both set a view and a content rectangle up by
 * hand, send pointer input through the event system, and then step frames before reading
 * positions.
 */
#include <functional>

#include "EngineFixture.h"
#include "engine/EventSystem.h"
#include "engine/LayoutElement.h"
#include "engine/LoopScrollCell.h"
#include "engine/LoopVerticalScrollRect.h"
#include "engine/RectMask2D.h"

namespace EngineTest {
namespace {

// Shows an index; even items are 200 units high, odd ones 300.
class NumberedCell : public Engine::Behaviour, public Engine::ILoopScrollCell {
 public:
  int index = -1;
  // Goes up each time the cell is given an index, so a total above the number of cells proves
  // reuse.
  int fills = 0;
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<NumberedCell>(); }
  void ScrollCellIndex(int i) override {
    index = i;
    ++fills;
    gameObject()->SetName("Cell " + std::to_string(i));
    // The LayoutElement must sit on the same object, as the template provides it; the height set
    // here is the one the list has to place the cell by.
    gameObject()->GetComponent<Engine::LayoutElement>()->preferredHeight =
        i % 2 == 0 ? 200.0f : 300.0f;
  }
};

class ScrollListTest : public EngineFixture {
 protected:
  static constexpr float viewHeight = 1000.0f;
  Engine::LoopVerticalScrollRect* list = nullptr;
  GameObject* view = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    view = Box("View", {0, 0}, {600, viewHeight});
    view->AddComponent<Engine::RectMask2D>();
    GameObject* content = world.CreateObject("Content", view);
    // Stretched across the view's width with anchors and pivot at the top edge, so an anchored y
    // of 0 puts the content's top at the view's top and a larger y moves it up.
    content->rectTransform().SetAnchors({0, 1}, {1, 1});
    content->rectTransform().SetPivot({0.5f, 1});
    content->rectTransform().SetSizeDelta({0, 0});
    GameObject* cellTemplate = world.CreateObject("Template");
    // Kept inactive so that the template itself does not act as a cell.
    cellTemplate->SetActive(false);
    cellTemplate->rectTransform().SetAnchors({0, 1}, {1, 1});
    cellTemplate->AddComponent<Engine::LayoutElement>();
    cellTemplate->AddComponent<NumberedCell>();
    list = view->AddComponent<Engine::LoopVerticalScrollRect>();
    list->content = &content->rectTransform();
    list->cellTemplate = cellTemplate;
    list->totalCount = 100;
  }

  // Every built cell shows its own index and sits right below the previous one.
  void ExpectConsistent() {
    const GameObject* content = list->content->gameObject();
    // Child i is taken to be item firstIndex + i below, which holds only when every child is a
    // built cell.
    ASSERT_EQ(content->childCount(), list->builtCount());
    float expectedTop = 0.0f;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      const GameObject* cell = content->GetChild(i);
      const int index = list->firstIndex() + static_cast<int>(i);
      EXPECT_EQ(cell->GetComponent<NumberedCell>()->index, index);
      // Anchored y decreases downwards, so it is negated into a distance from the content's top.
      const float top = -cell->rectTransform().anchoredPosition().y;
      // The first cell has no neighbour above and its position depends on the scrolling, so it
      // only sets the reference. If item 3 starts at 500, item 4 must start at 800.
      if (i > 0) {
        EXPECT_NEAR(top, expectedTop, 1e-2) << "cell " << index;
      }
      expectedTop = top + (index % 2 == 0 ? 200.0f : 300.0f);
    }
  }
  // The item must be built, since the pointer is used unchecked; callers scroll or refill to it
  // first.
  float TopOnScreen(int index) const {
    const GameObject* cell = list->CellObject(index);
    return cell->rectTransform().worldRect().Max().y;
  }
  float ViewTop() const { return view->rectTransform().worldRect().Max().y; }
  // The built item across a height on the screen; -1 when none is.
  int IndexAt(float y) const {
    // A negative firstIndex ends the loop at once, giving -1.
    for (int i = list->firstIndex(); i >= 0 && i <= list->lastIndex(); ++i) {
      const Engine::Rect r = list->CellObject(i)->rectTransform().worldRect();
      if (y >= r.y && y <= r.y + r.height) return i;
    }
    return -1;
  }
};

TEST_F(ScrollListTest, RefillBuildsOnlyWhatCoversTheViewAndItsMargin) {
  list->RefillCells(0);
  // 0..5 cover 1000 + 100 units: 200+300+200+300+200 = 1200.
  EXPECT_EQ(list->firstIndex(), 0);
  // Items 0 to 3 end at 1000, short of the 1100 wanted, so item 4 is the first to cover it and the
  // last one built.
  EXPECT_EQ(list->lastIndex(), 4);
  EXPECT_EQ(list->createdCount(), 5u);
  ExpectConsistent();
  EXPECT_NEAR(TopOnScreen(0), ViewTop(), 1e-2);
}

TEST_F(ScrollListTest, ScrollingFarReusesTheSameFewCells) {
  list->RefillCells(0);
  for (int i = 0; i < 10; ++i) {
    world.eventSystem().Drag({540, 600}, {540, 1400}, 8);  // content up by 800 units each time
    world.StepFrames(1);
  }
  world.StepFrames(120);  // coast out
  // Ten drags of 800 move 8000 units; at 250 per item on average that is about item 32 before any
  // coasting, so 25 leaves slack.
  EXPECT_GT(list->firstIndex(), 25);
  EXPECT_LE(list->createdCount(), 8u) << "cells are recycled, not created per item";
  ExpectConsistent();
  int fills = 0;
  for (std::size_t i = 0; i < list->content->gameObject()->childCount(); ++i) {
    fills += list->content->gameObject()->GetChild(i)->GetComponent<NumberedCell>()->fills;
  }
  // Were each cell filled just once, the sum would equal the number of cells.
  EXPECT_GT(fills, static_cast<int>(list->builtCount())) << "reused cells were filled again";
}

TEST_F(ScrollListTest, TheListStopsAtBothEnds) {
  list->RefillCells(0);
  world.eventSystem().Drag({540, 1400}, {540, 600}, 8);  // pull down at the top
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f);
  EXPECT_NEAR(TopOnScreen(0), ViewTop(), 1e-2);

  bool ended = false;
  // Item 99 cannot reach the view's top, because it is 300 high and nothing follows it. The scroll
  // must stop at the list's end and still call back. About 24,700 units at 20,000 a second take
  // 1.2 s, well within the 240 frames.
  list->ScrollToCell(99, 20000.0f, [&] { ended = true; });
  world.StepFrames(240);
  EXPECT_TRUE(ended);
  EXPECT_EQ(list->lastIndex(), 99);
  const float bottom = list->CellObject(99)->rectTransform().worldRect().y;
  EXPECT_NEAR(bottom, view->rectTransform().worldRect().y, 1e-1)
      << "the last item rests on the view's bottom";
}

TEST_F(ScrollListTest, ScrollToCellBringsItsTopToTheViewTopThenCallsBack) {
  list->RefillCells(0);
  int ends = 0;
  int changes = 0;
  list->onValueChanged.Add([&](Vector2) { ++changes; });
  list->ScrollToCell(50, 5000.0f, [&] { ++ends; });
  world.StepFrames(200);  // 50 items of 250 on average at 5000 a second: 2.5 s
  EXPECT_EQ(ends, 1);
  // 2.5 s is about 150 moving frames with a change in each, so 100 leaves room.
  EXPECT_GT(changes, 100);
  ASSERT_NE(list->CellObject(50), nullptr);
  EXPECT_NEAR(TopOnScreen(50), ViewTop(), 1.0);
  EXPECT_FALSE(list->isScrollingToCell());
  ExpectConsistent();
}

// Scrolled or jumped to, the item's top ends the offset below the view's top.
TEST_F(ScrollListTest, ScrollToCellCanStopTheItemBelowTheViewTop) {
  // A speed of 0 jumps instead of scrolling; the callback is due once either way.
  for (const float speed : {5000.0f, 0.0f}) {
    list->RefillCells(0);
    int ends = 0;
    list->ScrollToCell(
        50, speed, [&] { ++ends; }, 300.0f);
    world.StepFrames(200);
    EXPECT_EQ(ends, 1) << speed;
    ASSERT_NE(list->CellObject(50), nullptr) << speed;
    EXPECT_NEAR(TopOnScreen(50), ViewTop() - 300.0f, 1.0) << speed;
    ExpectConsistent();
  }
}

// A taller view (a resized window) is filled, and the list's end stays at the view's bottom.
TEST_F(ScrollListTest, AViewThatGrowsIsFilledAndKeepsItsEndAtTheBottom) {
  // Starting at the last item puts the list's end at the view's bottom, so the room gained by
  // growing can be filled only with earlier items.
  list->RefillCells(99);
  world.StepFrames(1);
  view->rectTransform().SetSizeDelta({600, 1600});
  world.StepFrames(2);
  ASSERT_NE(list->CellObject(99), nullptr);
  const float bottom = list->CellObject(99)->rectTransform().worldRect().y;
  EXPECT_NEAR(bottom, view->rectTransform().worldRect().y, 1.0);
  // The first built cell may reach above the view by the margin plus one cell of the larger
  // height, 300, with 1 unit of tolerance.
  EXPECT_LE(TopOnScreen(list->firstIndex()), ViewTop() + 1.0f + list->margin + 300.0f);
  EXPECT_GE(TopOnScreen(list->firstIndex()), ViewTop());
  ExpectConsistent();
}

// Read from the bottom up, a list keeps the item at the view's bottom when the view
// shrinks; otherwise the one at its top.
TEST_F(ScrollListTest, AViewThatShrinksKeepsTheChosenEdgeOnItsItem) {
  for (const bool keepBottom : {false, true}) {
    list->keepBottomOnResize = keepBottom;
    // The offset of 30 keeps both edges away from a seam between cells. Item 40 starts 30 above
    // the view, so items 40 to 43 end 970 below its top and item 44 covers the bottom edge.
    list->RefillCells(40, 30.0f);
    world.StepFrames(1);
    auto edge = [&] {
      const Engine::Rect r = view->rectTransform().worldRect();
      // One unit inside the view, so the probe does not land on the border itself.
      return keepBottom ? r.y + 1 : r.y + r.height - 1;
    };
    const int kept = IndexAt(edge());
    view->rectTransform().SetSizeDelta({600, 600});
    world.StepFrames(2);
    EXPECT_EQ(IndexAt(edge()), kept) << keepBottom;
    // Back to full height, so the second pass starts from the same view.
    view->rectTransform().SetSizeDelta({600, viewHeight});
    world.StepFrames(2);
  }
}

TEST_F(ScrollListTest, RefillAtAnIndexAndAShortList) {
  list->RefillCells(40, 50.0f);
  ASSERT_NE(list->CellObject(40), nullptr);
  EXPECT_EQ(list->firstIndex(), 39) << "the margin above the view holds the item before";
  EXPECT_NEAR(TopOnScreen(40), ViewTop() + 50.0f, 1e-2);
  ExpectConsistent();

  list->totalCount = 3;
  // Three items take 200 + 300 + 200 = 700 units, less than the view's 1000, so starting at item 2
  // cannot be honoured.
  list->RefillCells(2);
  EXPECT_EQ(list->firstIndex(), 0) << "a list shorter than the view shows from its top";
  EXPECT_EQ(list->lastIndex(), 2);
  EXPECT_NEAR(TopOnScreen(0), ViewTop(), 1e-2);

  list->totalCount = 0;
  list->RefillCells(0);
  EXPECT_EQ(list->builtCount(), 0u);
  // With no items the request is dropped, callback included; the frames below give a wrongly kept
  // one the chance to fire.
  list->ScrollToCell(5, 100.0f, [] { FAIL() << "nothing to scroll to"; });
  world.StepFrames(2);
}

}  // namespace
}  // namespace EngineTest

namespace EngineTest {
namespace {

// A plain scroll view: 2,000 units of content in a 1,000-unit view.
class ScrollViewTest : public EngineFixture {
 protected:
  Engine::ScrollRect* scroll = nullptr;
  Engine::RectTransform* content = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* view = Box("View", {0, 0}, {600, 1000});
    GameObject* body = world.CreateObject("Content", view);
    body->rectTransform().SetAnchors({0, 1}, {1, 1});
    body->rectTransform().SetPivot({0.5f, 1});
    // Width follows the view through the anchors; the height leaves 2000 - 1000 = 1000 units to
    // scroll.
    body->rectTransform().SetSizeDelta({0, 2000});
    content = &body->rectTransform();
    scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
  }
};

TEST_F(ScrollViewTest, DragMovesTheContentAndTheEndsHoldIt) {
  // With inertia the frame stepped after each release would carry the content further.
  scroll->inertia = false;  // positions right after each drag
  auto drag = [&](float fromY, float toY) {
    world.eventSystem().Drag({540, fromY}, {540, toY}, 10);
    world.StepFrames(1);
  };
  // The normalized position counts from the bottom: 1 is the top, 0 the end.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  drag(600, 900);
  EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3)
      << "the step that passes the threshold moves too";
  // 300 + 980 would be 1280, past the 1000 available. The view spans 460 to 1460 on the screen, so
  // 470 and 1450 lie just inside it.
  drag(470, 1450);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000.0f)
      << "stops with the content's bottom at the view's";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  drag(1450, 470);
  // One drag back covers 980 of the 1000, so a second is needed to arrive at the top.
  drag(1450, 470);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  drag(300, 100);  // outside the view: not a drag of this view
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 500.0f, 1e-3);
}

TEST_F(ScrollViewTest, ReleasedContentCoastsAndSlowsDown) {
  world.eventSystem().PointerDown(0, {540, 500});
  for (int i = 1; i <= 6; ++i) {
    world.eventSystem().PointerMove(0, {540, 500.0f + 20.0f * static_cast<float>(i)});
    // A frame after each move gives the motion a duration: 20 units per frame is 1200 a second.
    world.StepFrames(1);
  }
  world.eventSystem().PointerUp(0, {540, 620});
  world.StepFrames(1);
  const float released = content->anchoredPosition().y;
  const float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0.0f);
  world.StepFrames(30);
  EXPECT_GT(content->anchoredPosition().y, released + 10.0f);
  EXPECT_LT(scroll->velocity().y, speed * 0.5f);
  world.StepFrames(600);
  // Compared exactly: the speed has to be set to zero at some point, not merely shrink towards it.
  EXPECT_EQ(scroll->velocity().y, 0.0f) << "coasting ends";
}

}  // namespace
}  // namespace EngineTest
