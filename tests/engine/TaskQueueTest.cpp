/*
 * Checks the engine's small building blocks: the task queue, the listener list and the random
 * generator. Work appended from any thread waits until the queue is drained, which the world does
 * as a frame is stepped. The remaining cases fix what happens when a queue or listener list
 * changes while it is running, and which bounds random ranges include.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Action.h"
#include "engine/Random.h"
#include "engine/TaskQueue.h"
#include "engine/World.h"

namespace EngineTest {
namespace {

TEST(TaskQueue, FilledFromManyThreadsDrainedOnTheMainLoop) {
  Engine::World world{{.fixedStep = true}};
  int sum = 0;  // touched only on the main loop
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&world, &sum] {
      // Four threads append 250 tasks each, 1000 in all. The increment itself runs later, in
      // StepFrames, so sum needs no lock.
      for (int i = 0; i < 250; ++i) world.mainLoopTasks().Append([&sum] { ++sum; });
    });
  }
  // Joined before the frame, so all tasks are queued by then and sum is no longer referred to by a
  // running thread.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(sum, 0) << "nothing runs before the frame";
  world.StepFrames(1);
  EXPECT_EQ(sum, 1000);
}

TEST(TaskQueue, ActionsQueuedWhileDrainingRunInTheSameDrain) {
  Engine::TaskQueue queue;
  std::vector<int> order;
  queue.Append([&] {
    order.push_back(1);
    // Goes to the back of the queue, behind the task that pushes 2, but still runs before Drain
    // returns.
    queue.Append([&] { order.push_back(3); });
  });
  auto queuing = queue.MakeQueuing([&] { order.push_back(2); });
  // Calling the wrapper appends the action rather than running it, which gives it second place.
  queuing();
  queue.Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Count(), 0u);
}

TEST(Action, ListenersChangedDuringInvokeFollowTheRules) {
  Engine::Action<int> action;
  std::vector<int> calls;
  Engine::Action<int>::Id second = 0;
  action.Add([&](int v) {
    calls.push_back(v);
    // second is captured by reference: its id is assigned below, before the first Invoke.
    action.Remove(second);
    action.Add([&](int w) { calls.push_back(w * 100); });
  });
  second = action.Add([&](int v) { calls.push_back(-v); });
  action.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 100}))
      << "removed one skipped, added one runs in the same call";
  EXPECT_FALSE(action.Remove(second));
  EXPECT_FALSE(action.Remove(0));
  // The first listener and the one it added remain. Id 0 belongs to no listener, so removing it
  // fails.
  EXPECT_EQ(action.Count(), 2u);
}

TEST(Random, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Engine::Random a(42);
  Engine::Random b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
  Engine::Random r(7);
  bool sawMin = false;
  bool sawMaxMinusOne = false;
  // With five possible values, 2000 draws make missing either end practically impossible.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    sawMin = sawMin || v == 3;
    sawMaxMinusOne = sawMaxMinusOne || v == 7;
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace
}  // namespace EngineTest
