/*
 * Exercises the component base classes on a world that is stepped by hand, then the game's
 * statistics, its texts and the hand-over of work to the main loop. The fixture gives a test a
 * fresh world with one Host in it, so timing can be stated in frames. Tests that destroy something
 * step a frame before they look at the result. The later tests work on process-wide state such as
 * GameLifeEvent and the GameBehaviour hooks, and clear the hooks they set before they end.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CallbackTasks.h"
#include "EasyBehaviour.h"
#include "GameBehaviour.h"
#include "GameData.h"
#include "GameLifeEvent.h"
#include "KlondikeGame.h"
#include "MemoryPreferenceStore.h"
#include "PersistentSingleton.h"
#include "engine/World.h"

namespace Zara::Dev {
namespace {

class Host : public EasyBehaviour {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Host>(); }
};

// Members are initialised in declaration order, so world has to stay above object, and object
// above host. Nothing here deletes the two raw pointers.
class Behaviours : public ::testing::Test {
 protected:
  Engine::World world{{.fixedStep = true}};
  Engine::GameObject* object = world.CreateObject("Host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(Behaviours, RunAfterFrameWaitsAtLeastOneFrame) {
  struct Case {
    int frames;
    int runsAfter;
  };
  // A wait of 0 frames still runs in the first step, the same as 1; a wait of 3 runs in the third.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
    int ranAt = -1;
    int frame = 0;
    host->RunAfterFrame([&] { ranAt = frame; }, c.frames);
    // The callback copies the current frame into ranAt, which ends the loop. The limit of 5 makes
    // a callback that does not come leave -1 and fail the check instead of looping on.
    for (frame = 1; frame <= 5 && ranAt < 0; ++frame) world.StepFrames(1);
    EXPECT_EQ(ranAt, c.runsAfter) << c.frames << " frames";
  }
}

TEST_F(Behaviours, DelayInvokeRunsAfterGameTimeAndNotUnderAnInactiveParent) {
  bool ran = false;
  host->DelayInvoke(0.5f, [&] { ran = true; });
  // At 1/60 s a step, 29 steps are about 0.483 s and 31 are about 0.517 s. The two steps between
  // the checks leave room for rounding in the summed time.
  world.StepFrames(29);
  EXPECT_FALSE(ran);
  world.StepFrames(2);
  EXPECT_TRUE(ran);

  Engine::GameObject* parent = world.CreateObject("Parent");
  Engine::GameObject* child = world.CreateObject("Child", parent);
  Host* inner = child->AddComponent<Host>();
  // Only the parent is switched off, so the child has to take its ancestors into account.
  // DelayInvoke then refuses with an empty handle, and the callback is not scheduled.
  parent->SetActive(false);
  EXPECT_FALSE(inner->BelongsToActiveNode());
  EXPECT_TRUE(inner->DelayInvoke(0.1f, [] {}).IsEmpty());
}

TEST_F(Behaviours, RoutineAnimateReportsProgressThenCompletes) {
  std::vector<float> progress;
  bool done = false;
  host->RoutineAnimate(
      0.05f, [&](float, float t) { progress.push_back(t); }, [&] { done = true; });
  world.StepFrames(5);
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_TRUE(done);

  // A duration of 0 calls neither the progress nor the completion callback, so a caller that needs
  // the completion cannot rely on it here. Both callbacks raise the same counter, and one check
  // covers them.
  int calls = 0;
  host->RoutineAnimate(
      0, [&](float, float) { ++calls; }, [&] { ++calls; });
  world.StepFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(Behaviours, SafeStopRoutineStopsAndHandsBackAnEmptyHandle) {
  bool ran = false;
  Engine::RoutineHandle handle = host->DelayInvoke(0.1f, [&] { ran = true; });
  // Assigning the result back leaves the caller with an empty handle instead of one to a stopped
  // routine. An empty handle is accepted as well, as the last line of the test shows.
  handle = host->SafeStopRoutine(handle);
  EXPECT_TRUE(handle.IsEmpty());
  world.StepFrames(20);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(host->SafeStopRoutine({}).IsEmpty());
}

TEST_F(Behaviours, DestroyChildrenTakesAtMostWhatThereIs) {
  for (int i = 0; i < 3; ++i) world.CreateObject("c" + std::to_string(i), object);
  host->DestroyChildren(0);
  // Children go from the front: c0 and c1 are taken and c2 stays. Asking for 10 when one is left
  // takes just that one.
  host->DestroyChildren(2);
  world.StepFrames(1);
  ASSERT_EQ(object->childCount(), 1U);
  EXPECT_EQ(object->GetChild(0)->name(), "c2");
  host->DestroyChildren(10);
  world.StepFrames(1);
  EXPECT_EQ(object->childCount(), 0U);
}

TEST_F(Behaviours, CallbackTasksDrainsTasksFromOtherThreadsAndTasksTheyQueue) {
  auto* tasks = object->AddComponent<CallbackTasks>();
  std::vector<int> order;
  // The wrapper is called on the worker thread, which only queues the task. Joining before the
  // next Append fixes the order of 1 before 2.
  std::thread worker([&] { tasks->AppendToMainLoopTasks([&] { order.push_back(1); })(); });
  worker.join();
  tasks->Append([&] {
    order.push_back(2);
    // This task is queued while the queue is being drained, and still runs in the same frame: one
    // step yields 1, 2, 3.
    tasks->Append([&] { order.push_back(3); });
  });
  EXPECT_TRUE(order.empty());
  world.StepFrames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The counters are static and so outlive the components, which lets the test read them after the
// objects are gone.
class Context : public Framework::PersistentSingleton<Context> {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<Context>(); }
  static inline int awakes = 0;
  static inline int destroys = 0;

 protected:
  void OnSingletonAwake() override { ++awakes; }
  void OnSingletonDestroy() override { ++destroys; }
};

TEST_F(Behaviours, PersistentSingletonKeepsTheFirstAndDropsLaterOnes) {
  Context::awakes = 0;
  Engine::GameObject* first = world.CreateObject("First");
  Context* context = first->AddComponent<Context>();
  Engine::GameObject* second = world.CreateObject("Second");
  // The later component takes its whole object down with it. It reaches neither hook: awakes stays
  // at 1, and destroys is 1 after both objects are gone.
  second->AddComponent<Context>();
  world.StepFrames(1);
  EXPECT_EQ(Context::Instance(), context);
  EXPECT_EQ(Context::awakes, 1);
  EXPECT_EQ(world.Find("Second"), nullptr);
  world.Destroy(first);
  world.StepFrames(1);
  EXPECT_EQ(Context::destroys, 1);
  EXPECT_FALSE(Context::IsActive());
}

class DialogManager : public HoldLastComponent<DialogManager> {
 public:
  std::unique_ptr<Engine::Component> Clone() const override { return ClonedAs<DialogManager>(); }
};

TEST_F(Behaviours, HoldLastComponentCountsAndClearsWithTheLast) {
  Engine::GameObject* a = world.CreateObject("A");
  DialogManager* first = a->AddComponent<DialogManager>();
  Engine::GameObject* b = world.CreateObject("B");
  DialogManager* second = b->AddComponent<DialogManager>();
  EXPECT_EQ(DialogManager::Instance(), second);
  EXPECT_EQ(DialogManager::LiveCount(), 2);
  // Removing an older holder leaves Instance on the newest one; it becomes null once the last
  // holder is gone.
  world.Destroy(a);
  world.StepFrames(1);
  EXPECT_EQ(DialogManager::Instance(), second);
  world.Destroy(b);
  world.StepFrames(1);
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  EXPECT_EQ(DialogManager::LiveCount(), 0);
  (void)first;
}

TEST(GameLife, ANewDealReplayedCountsTheAbandonedOne) {
  Testing::AttachedStore attached;
  using ::Dev::Klondike::GameData;
  using ::Dev::Klondike::GameLifeEvent;
  ::Dev::Klondike::KlondikeGame game;
  int added = 0;
  GameLifeEvent& life = GameLifeEvent::Instance();
  life.addToStatistics = [&](::Dev::Klondike::KlondikeGame&) { ++added; };
  GameData::Instance().SetCurrentWinStreak(4);
  // Replaying over an unfinished deal counts that deal as a played game, so it goes to the
  // statistics and the streak drops from 4 to 0.
  life.OnNewGame(&game, true);
  EXPECT_EQ(GameData::Instance().GameCount(), 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(GameData::Instance().CurrentWinStreak(), 0);

  game.complete = true;
  int reported = 0;
  life.reportWinCount = [&](int wins) { reported = wins; };
  life.OnGameWin(&game);
  EXPECT_EQ(GameData::Instance().WinCount(), 1);
  EXPECT_EQ(GameData::Instance().CurrentWinStreak(), 1);
  EXPECT_EQ(reported, 1);
  life.OnGameEnd(nullptr, false);
  EXPECT_EQ(added, 2);
  // The instance is process-wide and its hooks capture locals of this test by reference, so they
  // are dropped before those locals go.
  life = GameLifeEvent{};
}

}  // namespace
}  // namespace Zara::Dev

namespace Dev::Klondike {
namespace {

TEST(GameTexts, LookupsAnswerTheirKeyWithoutATableAndFormatsKeepBrokenTexts) {
  GameBehaviour::languageTable = nullptr;
  EXPECT_EQ(GameBehaviour::Language("Draw"), "Draw");
  GameBehaviour::languageTable = [](const std::string& key) -> std::optional<std::string> {
    if (key == "Shift") return "Shift {0}/{1}";
    if (key == "Broken") return "Shift {0/{1}";
    return std::nullopt;
  };
  struct Case {
    const char* key;
    std::vector<std::string> args;
    const char* text;
  };
  const Case cases[] = {
      {"Shift", {"2", "5"}, "Shift 2/5"},
      {"Shift", {"2"}, "Shift {0}/{1}"},  // a missing argument shows the text as it is
      {"Broken", {"2", "5"}, "Shift {0/{1}"},
      {"Missing", {}, "Missing"},
  };
  // Formatting is all or nothing: one missing argument or one malformed placeholder returns the
  // whole text unfilled, and a key without an entry returns the key.
  for (const Case& c : cases) EXPECT_EQ(GameBehaviour::LanFormat(c.key, c.args), c.text) << c.key;
  GameBehaviour::languageTable = nullptr;
}

TEST(GameTexts, ActionsFromOtherThreadsRunOnTheMainLoop) {
  Engine::World world{{.fixedStep = true}};
  auto* tasks = world.CreateObject("Context")->AddComponent<Zara::Dev::CallbackTasks>();
  GameBehaviour::mainLoopTasks = tasks;
  int ran = 0;
  const auto queued = GameBehaviour::RunOnMainLoopAction([&] { ++ran; });
  std::thread([&] { queued(); }).join();
  EXPECT_EQ(ran, 0);
  world.StepFrames(1);
  EXPECT_EQ(ran, 1);
  // The hook is a plain pointer to a component in this test's world, so it is cleared before the
  // world is destroyed.
  GameBehaviour::mainLoopTasks = nullptr;
}

}  // namespace
}  // namespace Dev::Klondike
