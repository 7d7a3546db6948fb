// Drawing on demand: a frame is drawn only when something visible changed, the picture then
// equals a full redraw, and an idle loop sleeps in the event wait until a routine is due, a
// task arrives from another thread or an event comes.
#include <SDL.h>

#include <functional>
#include <thread>

#include "RenderFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Text.h"
#include "engine/TweenShortcuts.h"

namespace RenderTest {
namespace {

// Writes the same text every frame, as a score label does.
class SameText : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<SameText>(); }
  Engine::Text* label = nullptr;

 protected:
  void Update() override { label->SetText("Score 0"); }
};

class FrameLoopTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Engine::GameObject* canvas = PixelCanvas();
    box = world.CreateObject("Box", canvas);
    box->rectTransform().SetAnchors({0, 0}, {0, 0});
    box->rectTransform().SetSizeDelta({100, 100});
    box->rectTransform().SetAnchoredPosition({100, 100});
    image = box->AddComponent<Engine::Image>();
    image->SetColor({1, 0, 0, 1});
    group = box->AddComponent<Engine::CanvasGroup>();
    Engine::GameObject* labelObject = world.CreateObject("Label", canvas);
    labelObject->rectTransform().SetSizeDelta({200, 60});
    label = labelObject->AddComponent<Engine::Text>();
    labelObject->AddComponent<SameText>()->label = label;
    loop = std::make_unique<Engine::FrameLoop>(world, *system,
                                               Engine::FrameLoopOptions{.waitForEvents = false});
    Settle();
  }

  // Runs one frame (game code changes things inside frames, as an event would wake one),
  // then frames until the loop would sleep; returns how many were drawn.
  std::int64_t Settle() {
    const std::int64_t before = loop->framesDrawn();
    loop->Pass();
    for (int i = 0; i < 600 && loop->SecondsToWait().has_value(); ++i) loop->Pass();
    return loop->framesDrawn() - before;
  }

  Engine::GameObject* box = nullptr;
  Engine::Image* image = nullptr;
  Engine::CanvasGroup* group = nullptr;
  Engine::Text* label = nullptr;
  std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(FrameLoopTest, AnIdleWorldDrawsNothingAndWaitsForAnEvent) {
  EXPECT_FALSE(loop->SecondsToWait().has_value());
  const std::int64_t drawn = loop->framesDrawn();
  const std::int64_t run = loop->framesRun();
  for (int i = 0; i < 10; ++i) loop->Pass();  // a label rewritten with the same text
  EXPECT_EQ(loop->framesRun(), run + 10);
  EXPECT_EQ(loop->framesDrawn(), drawn);
}

// Each change is drawn, and the picture left on screen equals a fresh drawing of the world.
TEST_F(FrameLoopTest, EveryVisibleChangeIsDrawnAndMatchesAFullRedraw) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"move",
       [&] {
         box->rectTransform().SetAnchoredPosition({220, 300});
       }},
      {"resize",
       [&] {
         box->rectTransform().SetSizeDelta({60, 160});
       }},
      {"colour",
       [&] {
         image->SetColor({0, 0, 1, 1});
       }},
      {"group alpha", [&] { group->alpha = 0.25f; }},
      {"hide", [&] { box->SetActive(false); }},
      {"show", [&] { box->SetActive(true); }},
      {"text", [&] { label->SetText("Time 0:01"); }},
      {"new object", [&] { world.CreateObject("More", box)->AddComponent<Engine::Image>(); }},
      {"tween", [&] { Engine::TweenAnchorPosX(box->rectTransform(), 20, 0.2f); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    EXPECT_GE(Settle(), 1);
    const Engine::PixelImage shown = system->backend().ReadFrame();
    loop->RequestDraw();
    loop->Pass();
    EXPECT_EQ(shown.pixels, system->backend().ReadFrame().pixels);
  }
}

TEST_F(FrameLoopTest, ATweenDrawsEveryFrameUntilItEnds) {
  Engine::TweenAnchorPosX(box->rectTransform(), 300, 10 * Engine::Clock::defaultFixedStep);
  ASSERT_TRUE(loop->SecondsToWait().has_value());
  EXPECT_LE(*loop->SecondsToWait(), 1.0 / 60.0);
  const std::int64_t drawn = Settle();
  EXPECT_GE(drawn, 10);
  EXPECT_LE(drawn, 12);
  EXPECT_FALSE(loop->SecondsToWait().has_value());
}

// A pulse that repeats for ever and a looping effect keep a game busy only while the player
// is there: once away for the rest time they hold still and the loop sleeps; a touch wakes them.
TEST_F(FrameLoopTest, EndlessMotionRestsWhileThePlayerIsAwayAndWakesAtATouch) {
  world.ambientRestAfter = 1.0f;
  Engine::TweenAnchorPosX(box->rectTransform(), 300, 0.5f).SetLoops(-1, Engine::LoopType::Yoyo);
  box->AddComponent<Engine::ParticleSystem>()->Play();
  EXPECT_GE(Settle(), 1);
  world.StepSeconds(1.1f);
  ASSERT_TRUE(world.AmbientResting());
  Settle();  // the last picture of the motion
  EXPECT_EQ(Settle(), 0);
  EXPECT_FALSE(loop->SecondsToWait().has_value()) << "the loop sleeps";

  world.eventSystem().Tap({5, 5});
  loop->Pass();
  EXPECT_FALSE(world.AmbientResting());
  ASSERT_TRUE(loop->SecondsToWait().has_value()) << "the pulse runs again";
  const float x = box->rectTransform().anchoredPosition().x;
  loop->Pass();
  EXPECT_NE(box->rectTransform().anchoredPosition().x, x);
}

Engine::Routine WaitThenMove(Engine::RectTransform& rect) {
  co_await Engine::Wait(1.5f);
  rect.SetAnchoredPosition({10, 10});
}

TEST_F(FrameLoopTest, AWaitingRoutineSetsTheWakeTimeWithoutDrawing) {
  image->StartRoutine(WaitThenMove(box->rectTransform()));
  const std::optional<double> wait = loop->SecondsToWait();
  ASSERT_TRUE(wait.has_value());
  EXPECT_NEAR(*wait, 1.5, 0.05);
}

TEST_F(FrameLoopTest, AQueuedTaskRunsAtOnce) {
  world.mainLoopTasks().Append([] {});
  ASSERT_TRUE(loop->SecondsToWait().has_value());
  EXPECT_EQ(*loop->SecondsToWait(), 0.0);
}

TEST_F(FrameLoopTest, AFreshLoopDrawsItsFirstFrameWithoutWaitingAFrame) {
  const Engine::FrameLoop fresh(world, *system);
  ASSERT_TRUE(fresh.SecondsToWait().has_value());
  EXPECT_EQ(*fresh.SecondsToWait(), 0.0)
      << "nothing is on screen yet: the first frame is not paced";
}

// The real window on SDL's offscreen video driver: a pass with nothing to do sleeps in the
// event wait, and what wakes it is a due routine or a task queued by another thread.
class WindowFrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = Engine::RenderSystem::Create(Engine::BackendKind::Window,
                                          {.width = 200, .height = 300, .vsync = false}, {});
    if (!system) GTEST_SKIP() << "no video driver can open a window here";
    world.SetScreenSize(system->backend().pixelSize());
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    box = world.CreateObject("Box", canvas);
    host = box->AddComponent<Engine::Image>();
    loop = std::make_unique<Engine::FrameLoop>(world, *system);
    for (int i = 0; i < 600 && loop->SecondsToWait().has_value(); ++i) loop->Pass();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  Engine::World world;
  std::unique_ptr<Engine::RenderSystem> system;
  Engine::GameObject* box = nullptr;
  Engine::Image* host = nullptr;
  std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(WindowFrameLoopTest, TheFirstFrameIsDrawnAtOnce) {
  EXPECT_GE(loop->framesDrawn(), 1);
  EXPECT_FALSE(loop->SecondsToWait().has_value());
}

TEST_F(WindowFrameLoopTest, ASleepEndsWhenTheRoutineIsDueAndGameTimeKeepsUp) {
  host->StartRoutine(WaitThenMove(box->rectTransform()));
  const std::int64_t drawn = loop->framesDrawn();
  const double start = world.clock().timeAsDouble();
  loop->Pass();  // one pass: sleeps about 1.5 s, then the routine moves the box
  EXPECT_GE(world.clock().timeAsDouble() - start, 1.5 - 1e-3);
  EXPECT_EQ(box->rectTransform().anchoredPosition(), (Engine::Vector2{10, 10}));
  EXPECT_EQ(loop->framesDrawn(), drawn + 1);
}

TEST_F(WindowFrameLoopTest, ATaskFromAnotherThreadWakesTheSleepingLoop) {
  bool ran = false;
  std::thread other([&] {
    SDL_Delay(100);
    world.mainLoopTasks().Append([&] { ran = true; });
  });
  loop->Pass();  // would sleep until an event without the wake-up
  other.join();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace RenderTest
