// Cost of one engine frame for scenes the size of the game's screens: the play screen
// (about 150 objects, 60 running tweens, 5 routines, a finger dragging a card) and the map
// (2,000 objects and a recycling list scrolled by a finger), each with the draw walk a
// renderer does. Figures are microseconds per frame; nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LoopScrollCell.h"
#include "engine/LoopVerticalScrollRect.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Handed to world.Tick once per iteration, so the play and map scenes advance by 1/60 s of game
// time per frame however long the iteration really took.
constexpr float frameSeconds = 1.0f / 60.0f;

GameObject* MakeImage(Engine::World& world, const std::string& name, GameObject* parent,
                      Vector2 pos, Vector2 size) {
  GameObject* object = world.CreateObject(name, parent);
  object->rectTransform().SetAnchoredPosition(pos);
  object->rectTransform().SetSizeDelta(size);
  object->AddComponent<Engine::Image>();
  return object;
}

GameObject* MakeCanvas(Engine::World& world) {
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::CanvasScaler>();
  canvas->AddComponent<Engine::Canvas>();
  return canvas;
}

// Stands in for a card's own behaviour: a little work each frame.
class CardLike : public Engine::Behaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<CardLike>(); }
  // Puts the pressed card after its siblings. The play benchmark presses card 51, which was
  // created last under the table, so the order there stays as it was.
  void OnPointerDown(Engine::PointerEventData&) override { rectTransform().SetAsLastSibling(); }
  void OnDrag(Engine::PointerEventData& data) override {
    rectTransform().SetAnchoredPosition(rectTransform().anchoredPosition() + data.delta);
  }

 protected:
  // Counts a frame only when the rect has a positive width, which makes every update read the size
  // through the rect transform.
  void Update() override { frames += rectTransform().size().x > 0.0f ? 1 : 0; }

 private:
  int frames = 0;
};

class Ticker : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Ticker>(); }
  // Public because the free coroutine Clock increments it from outside the class.
  int ticks = 0;
};

// Holds the ticker by reference and never returns, so the ticker must outlive the routine. The
// play benchmark starts it on that same ticker.
Engine::Routine Clock(Ticker& ticker) {
  for (;;) {
    // At 1/60 s a frame this wait spans about six frames, so on most frames the routine is only
    // waiting.
    co_await Engine::Wait(0.1f);
    ++ticker.ticks;
    co_await Engine::NextFrame();
  }
}

// Walks the scene in draw order without drawing and counts what has an alpha above zero. Returning
// the count gives the caller a value to keep, so the walk cannot be dropped as dead code.
int CountDrawn(const Engine::World& world) {
  int drawn = 0;
  world.VisitDrawOrder([&drawn](const GameObject&, float alpha) { drawn += alpha > 0.0f ? 1 : 0; });
  return drawn;
}

// Everything before the state loop is set-up and untimed. An iteration is one pointer move, one
// tick and one draw walk, in that order.
void BM_PlayScreenFrame(benchmark::State& state) {
  Engine::World world{{.fixedStep = true}};
  GameObject* canvas = MakeCanvas(world);
  GameObject* table = MakeImage(world, "Table", canvas, {0, 0}, {1080, 1920});
  std::vector<GameObject*> cards;
  for (int i = 0; i < 52; ++i) {
    // Seven columns 150 apart, rows 40 apart: card 51 falls in column 2, row 7, at (-150, 220).
    GameObject* card = MakeImage(
        world, "Card" + std::to_string(i), table,
        {-450.0f + 150.0f * static_cast<float>(i % 7), 500.0f - 40.0f * static_cast<float>(i / 7)},
        {140, 200});
    // Shadow and rim are children of the card, so a drag or tween of the card carries them along.
    MakeImage(world, "Shadow", card, {4, -4}, {140, 200});
    // Active on every fifth card only: 11 of the 52 rims, from card 0 to card 50.
    MakeImage(world, "Rim", card, {0, 0}, {150, 210})->SetActive(i % 5 == 0);
    card->AddComponent<CardLike>();
    cards.push_back(card);
  }
  GameObject* bar = MakeImage(world, "ToolBar", canvas, {0, -860}, {1080, 200});
  for (int i = 0; i < 4; ++i) {
    GameObject* tool = MakeImage(world, "Tool" + std::to_string(i), bar,
                                 {-300.0f + 200.0f * static_cast<float>(i), 0}, {160, 160});
    tool->AddComponent<Engine::Button>();
    world.CreateObject("Count", tool)->AddComponent<Engine::Text>()->SetText("3");
  }
  // The first 52 rounds give each card one position tween. Rounds 52 to 59 wrap round to cards 0
  // to 7 and add a width tween, so those eight run two tweens on different properties.
  for (int i = 0; i < 60; ++i) {
    auto& rt = cards[static_cast<std::size_t>(i % 52)]->rectTransform();
    if (i < 52) {
      // Durations run from 0.18 to 0.22 s by i % 5, so the cards do not all turn back on the same
      // frame. The loop count of -1 keeps the tweens alive however many iterations are run.
      Engine::TweenAnchorPos(rt, rt.anchoredPosition() + Vector2{0, -300},
                             0.18f + 0.01f * static_cast<float>(i % 5))
          .SetLoops(-1, Engine::LoopType::Yoyo)
          .SetEase(Engine::Ease::InOutQuad);
    } else {
      Engine::TweenScaleX(rt, 0.0f, 0.1f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
  }
  auto* ticker = canvas->AddComponent<Ticker>();
  // All five routines share one ticker and add to the same count.
  for (int i = 0; i < 5; ++i) ticker->StartRoutine(Clock(*ticker));
  Engine::EventSystem& input = world.eventSystem();
  input.PointerDown(0, cards[51]->rectTransform().worldCenter());
  // Two frames run before timing starts, so work done only on the first frames stays out of the
  // figure.
  world.StepFrames(2);

  float dy = 3.0f;
  // Read again after those two frames, because the card's tween may have moved it since the press.
  Vector2 finger = cards[51]->rectTransform().worldCenter();
  int drawn = 0;
  for (auto _ : state) {
    finger.y += dy;
    // Flipping the sign makes the finger alternate between 3 above its start and the start itself.
    // Every frame has a real move, yet the finger never wanders off.
    dy = -dy;
    input.PointerMove(0, finger);
    world.Tick(frameSeconds);
    drawn = CountDrawn(world);
    benchmark::DoNotOptimize(drawn);
  }
  // The count from the last frame's walk, not the number of objects created.
  state.counters["objects"] = static_cast<double>(drawn);
  state.counters["tweens"] = static_cast<double>(world.tweens().activeCount());
  state.SetLabel("one frame: input, updates, 60 tweens, 5 routines, draw walk");
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

// A map cell: five stops, each a button with a picture, a number and a lock.
class MapCell : public Engine::Behaviour, public Engine::ILoopScrollCell {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<MapCell>(); }
  void ScrollCellIndex(int index) override {
    GameObject* object = gameObject();
    for (std::size_t i = 0; i < object->childCount(); ++i) {
      // The path pictures among the children carry no Text, so the null test passes over them.
      if (auto* text = object->GetChild(i)->GetComponentInChildren<Engine::Text>()) {
        text->SetText(std::to_string(index * 5 + static_cast<int>(i) + 1));
      }
    }
    // Set on every call, not just for index 0: a cell reused from the first row must shrink from
    // 498 back to 418. It needs a LayoutElement on the same object, which the template set-up
    // adds.
    object->GetComponent<Engine::LayoutElement>()->preferredHeight = index == 0 ? 498.0f : 418.0f;
  }
};

void BM_MapScreenFrame(benchmark::State& state) {
  Engine::World world{{.fixedStep = true}};
  GameObject* canvas = MakeCanvas(world);
  // Scenery behind the map: many static pictures.
  GameObject* scenery = world.CreateObject("Scenery", canvas);
  for (int i = 0; i < 1700; ++i) {
    // Forty columns 25 apart and rows 40 apart, the last row being 42. They are no raycast
    // targets, so they cannot take the press meant for the list.
    MakeImage(
        world, "Deco", scenery,
        {static_cast<float>(i % 40) * 25.0f - 500.0f, static_cast<float>(i / 40) * 40.0f - 900.0f},
        {20, 20})
        ->GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
  }
  GameObject* view = MakeImage(world, "MapView", canvas, {0, 0}, {1080, 1920});
  view->AddComponent<Engine::RectMask2D>();
  GameObject* content = world.CreateObject("Content", view);
  // Anchored along the top edge with a top pivot, so the content takes the view's width and its
  // height extends downwards.
  content->rectTransform().SetAnchors({0, 1}, {1, 1});
  content->rectTransform().SetPivot({0.5f, 1});
  content->rectTransform().SetSizeDelta({0, 0});
  GameObject* cell = world.CreateObject("CellTemplate");
  // The template is only a pattern for the list's cells, so it is kept inactive.
  cell->SetActive(false);
  cell->rectTransform().SetAnchors({0, 1}, {1, 1});
  cell->AddComponent<Engine::LayoutElement>();
  cell->AddComponent<MapCell>();
  for (int i = 0; i < 5; ++i) {
    GameObject* stop = MakeImage(world, "Level" + std::to_string(i), cell,
                                 {-400.0f + 200.0f * static_cast<float>(i), 0}, {150, 150});
    stop->AddComponent<Engine::Button>();
    world.CreateObject("Number", stop)->AddComponent<Engine::Text>();
    MakeImage(world, "Lock", stop, {0, 0}, {60, 60})->SetActive(i == 4);
    MakeImage(world, "Path", cell, {-300.0f + 200.0f * static_cast<float>(i), 0}, {60, 20});
  }
  auto* list = view->AddComponent<Engine::LoopVerticalScrollRect>();
  // Content, template and count must all be in place before RefillCells, which fills the list from
  // them.
  list->content = &content->rectTransform();
  list->cellTemplate = cell;
  list->totalCount = 400;
  list->RefillCells(0);
  world.StepFrames(2);

  Engine::EventSystem& input = world.eventSystem();
  Vector2 finger{540, 300};
  input.PointerDown(0, finger);
  int drawn = 0;
  std::int64_t frame = 0;
  for (auto _ : state) {
    // Long drags upwards; lift and start again before the list's end.
    if (++frame % 100 == 0) {
      // Each drag is 99 moves of 15, which takes the finger from 300 to 1785, inside the 1920
      // height. Every hundredth frame lifts it and begins again at 300.
      input.PointerUp(0, finger);
      finger = {540, 300};
      // Refilled only between drags, with the finger up, once the last index reaches 399. Later
      // drags then still have new cells to bring in.
      if (list->lastIndex() >= list->totalCount - 1) list->RefillCells(0);
      input.PointerDown(0, finger);
    } else {
      finger.y += 15.0f;
      input.PointerMove(0, finger);
    }
    world.Tick(frameSeconds);
    drawn = CountDrawn(world);
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["objects"] = static_cast<double>(drawn);
  // To be read against the total of 400: a figure close to that would mean cells are not being
  // reused.
  state.counters["cells_made"] = static_cast<double>(list->createdCount());
  state.SetLabel("one frame: finger scrolling the recycling list, draw walk");
}
BENCHMARK(BM_MapScreenFrame)->Unit(benchmark::kMicrosecond);

// Only Raycast is timed; the world is not ticked in the loop. Unlike the map's scenery, these
// images are left as raycast targets.
void BM_RaycastThroughMap(benchmark::State& state) {
  Engine::World world{{.fixedStep = true}};
  GameObject* canvas = MakeCanvas(world);
  for (int i = 0; i < 2000; ++i) {
    MakeImage(
        world, "Item", canvas,
        {static_cast<float>(i % 40) * 25.0f - 500.0f, static_cast<float>(i / 40) * 35.0f - 900.0f},
        {20, 20});
  }
  world.StepFrames(1);
  Engine::EventSystem& input = world.eventSystem();
  float x = 0.0f;
  for (auto _ : state) {
    // Steps by 7 from 0 to 1001, then returns to 0, so successive casts fall on different places
    // along one line.
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    benchmark::DoNotOptimize(input.Raycast({x, 960}));
  }
  state.SetLabel("topmost target among 2,000 images");
}
BENCHMARK(BM_RaycastThroughMap)->Unit(benchmark::kMicrosecond);

}  // namespace
