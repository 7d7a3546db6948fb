/*
 * Exercises routines: coroutines that a host Behaviour starts and that go on as the world's frames
 * are stepped. The fixture's Waits and Forever log the frame number each time they resume, so a
 * check compares those numbers with the wait that was asked for. A counted local inside Forever
 * shows when a stopped coroutine has really been destroyed. The later cases go through what ends a
 * routine: a handle, its own body, its host going inactive or being destroyed, or an exception.
 */
#include <memory>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

namespace EngineTest {
namespace {

using Engine::Routine;
using Engine::RoutineHandle;

class Host : public Engine::Behaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// Counts live instances, to prove a stopped routine's frame (and its locals) is freed.
struct Tracker {
  // Shared by the whole program, so SetUp resets it before each test.
  static inline int alive = 0;
  Tracker() { ++alive; }
  ~Tracker() { --alive; }
  // An implicit copy would skip the increment yet still decrement when destroyed, leaving the
  // count too low.
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
};

class RoutineTest : public EngineFixture {
 protected:
  GameObject* object = nullptr;
  Host* host = nullptr;
  std::vector<std::int64_t> resumedAt;  // frame numbers

  void SetUp() override {
    EngineFixture::SetUp();
    object = world.CreateObject("Host");
    host = object->AddComponent<Host>();
    Tracker::alive = 0;
  }

  std::int64_t Frame() const { return world.clock().frameCount(); }

  // The awaiter is taken by value so that it lives in the coroutine's own frame; a reference could
  // dangle once the routine is suspended.
  Routine Waits(Engine::RoutineAwaiter awaiter) {
    co_await std::move(awaiter);
    resumedAt.push_back(Frame());
  }
  Routine Forever() {
    // Stored in the coroutine's frame. The loop has no exit, so the destructor runs only when that
    // frame is destroyed from outside.
    Tracker tracker;
    for (;;) {
      co_await Engine::NextFrame();
      resumedAt.push_back(Frame());
    }
  }
};

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
  struct Case {
    const char* label;
    Engine::RoutineAwaiter awaiter;
    std::int64_t frames;
  };
  // Waits end on the first frame that reaches the duration: 0.2 s x 60 = 12 frames, while 0.03 s x
  // 60 = 1.8 rounds up to 2. Zero waits still cost one frame.
  Case cases[] = {{"Wait(0.2) at 60 fps", Engine::Wait(0.2f), 12},
                  {"Wait(0.03)", Engine::Wait(0.03f), 2},
                  {"Wait(0) is the next frame", Engine::Wait(0.0f), 1},
                  {"NextFrame", Engine::NextFrame(), 1},
                  {"WaitFrames(3)", Engine::WaitFrames(3), 3},
                  {"WaitFrames(0) counts as one", Engine::WaitFrames(0), 1}};
  // Not const, because each awaiter is moved out into its routine.
  for (Case& c : cases) {
    resumedAt.clear();
    const std::int64_t start = Frame();
    host->StartRoutine(Waits(std::move(c.awaiter)));
    // 20 frames outlast the longest wait, 12, so a routine that resumed twice would show up in the
    // size check.
    world.StepFrames(20);
    ASSERT_EQ(resumedAt.size(), 1u) << c.label;
    EXPECT_EQ(resumedAt[0] - start, c.frames) << c.label;
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  bool ran = false;
  auto body = [](bool& flag) -> Routine {
    flag = true;
    co_await Engine::NextFrame();
  };
  host->StartRoutine(body(ran));
  // No frame has been stepped, so the flag can only have been set inside StartRoutine.
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameFromTheNext) {
  bool open = true;
  int checks = 0;
  // The condition counts its own calls: it fails on frames 1 and 2 and holds on frame 3. A check
  // made at the start would end the wait on frame 2, and one made after success would push the
  // count past 3.
  host->StartRoutine(Waits(Engine::WaitUntil([&] {
    ++checks;
    return open && checks >= 3;
  })));
  world.StepFrames(5);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{3}));
}

TEST_F(RoutineTest, ParentResumesInTheFrameItsChildEnds) {
  auto child = [](std::vector<std::int64_t>& log, const Engine::Clock& clock) -> Routine {
    co_await Engine::WaitFrames(2);
    log.push_back(clock.frameCount());
  };
  auto parent = [child](std::vector<std::int64_t>& log, const Engine::Clock& clock) -> Routine {
    co_await child(log, clock);
    // Negated to tell the parent's entry from the child's. The child logs 2, the parent goes on in
    // that same frame with -2, then waits one more frame and logs 3.
    log.push_back(-clock.frameCount());
    co_await Engine::NextFrame();
    log.push_back(clock.frameCount());
  };
  // A coroutine lambda reaches its captures through the lambda object, which the frame does not
  // copy. Keeping parent in a named local keeps its captured child valid.
  host->StartRoutine(parent(resumedAt, world.clock()));
  world.StepFrames(4);
  EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{2, -2, 3}));
}

TEST_F(RoutineTest, StoppingFreesTheFrameAndStaleHandlesAreHarmless) {
  const RoutineHandle handle = host->StartRoutine(Forever());
  world.StepFrames(2);
  EXPECT_EQ(Tracker::alive, 1);
  EXPECT_TRUE(world.routines().IsRunning(handle));
  host->StopRoutine(handle);
  // Checked with no frame in between: StopRoutine destroys the coroutine at once.
  EXPECT_EQ(Tracker::alive, 0);
  EXPECT_FALSE(world.routines().IsRunning(handle));
  // Three handles that name nothing running: one already stopped, an empty one, and one
  // StartRoutine did not return here. Each must be ignored, so the log stays at its two entries.
  host->StopRoutine(handle);
  host->StopRoutine({});
  host->StopRoutine({12345});
  world.StepFrames(2);
  EXPECT_EQ(resumedAt.size(), 2u);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  RoutineHandle self;
  // The handle comes by reference because the body starts before StartRoutine has returned it. By
  // the second step, self has been assigned.
  auto body = [](RoutineHandle& me, Host& owner, int& steps) -> Routine {
    for (;;) {
      co_await Engine::NextFrame();
      // The coroutine is still executing when it stops itself, so the call must let it reach its
      // next co_await; it must not resume from there.
      if (++steps == 2) owner.StopRoutine(me);
    }
  };
  int steps = 0;
  self = host->StartRoutine(body(self, *host, steps));
  world.StepFrames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
  host->StartRoutine(Forever());
  world.StepFrames(1);
  object->SetActive(false);
  EXPECT_EQ(Tracker::alive, 0);
  object->SetActive(true);
  world.StepFrames(2);
  EXPECT_EQ(resumedAt.size(), 1u) << "a stopped routine does not come back with its host";

  host->StartRoutine(Forever());
  // Destruction is checked only after a stepped frame, whereas SetActive(false) above took effect
  // immediately.
  world.Destroy(object);
  world.StepFrames(1);
  EXPECT_EQ(Tracker::alive, 0);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Counterpart of the test above: routines depend on the object being active, and a disabled
// component on an active object keeps them.
TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutinesRunning) {
  host->StartRoutine(Forever());
  host->SetEnabled(false);
  world.StepFrames(2);
  EXPECT_EQ(resumedAt.size(), 2u);
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
  object->SetActive(false);
  bool ran = false;
  auto body = [](bool& flag) -> Routine {
    flag = true;
    co_return;
  };
  EXPECT_TRUE(host->StartRoutine(body(ran)).IsEmpty());
  // Calling body only creates the coroutine; a refused start must not run even the part before its
  // first wait.
  EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, GameTimeWaitsPauseWithTheTimeScaleButUnscaledOnesDoNot) {
  world.clock().SetTimeScale(0.0f);
  host->StartRoutine(Waits(Engine::Wait(0.1f)));
  host->StartRoutine(Waits(Engine::WaitUnscaled(0.1f)));
  world.StepFrames(10);
  // 0.1 s is 6 frames at 60 fps, so the unscaled wait ends on frame 6. The game-time wait gains
  // nothing in the 10 paused frames and needs 6 more after them, ending on frame 16.
  EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{6}));
  world.clock().SetTimeScale(1.0f);
  world.StepFrames(6);
  EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{6, 16}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndReachesTheFrameLoop) {
  auto body = []() -> Routine {
    co_await Engine::NextFrame();
    throw std::runtime_error("broken step");
  };
  host->StartRoutine(body());
  EXPECT_THROW(world.StepFrames(1), std::runtime_error);
  EXPECT_EQ(world.routines().runningCount(), 0u);
  // The failed routine must already be gone, or the next frame would meet it again.
  EXPECT_NO_THROW(world.StepFrames(1));
}

}  // namespace
}  // namespace EngineTest
