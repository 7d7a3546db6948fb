// The frame meter counts the main thread's processor time, not the time a frame waited,
// and only between a start and a stop; its p99 is the nearest rank, so one slow frame in a hundred
// is the maximum but not the p99, and two are both.
#include <time.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/FrameCpuMeter.h"

namespace {

double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Works until this thread has used the processor for that long, however loaded the machine.
void Burn(double ms) {
  const double until = ThreadMs() + ms;
  volatile double sink = 0;
  while (ThreadMs() < until) sink = sink + 1;
}

void Frames(Engine::FrameCpuMeter& meter, int count, int slow) {
  for (int i = 0; i < count; ++i) {
    meter.BeginFrame();
    if (i < slow) Burn(20);
    meter.EndFrame();
  }
}

TEST(FrameCpuMeter, RecordsOnlyBetweenStartAndStop) {
  Engine::FrameCpuMeter meter;
  Frames(meter, 5, 0);
  EXPECT_FALSE(meter.IsOn());
  EXPECT_EQ(meter.Figures().frames, 0);
  meter.Start();
  Frames(meter, 5, 0);
  EXPECT_EQ(meter.Figures().frames, 5);
  meter.Stop();
  Frames(meter, 5, 0);
  EXPECT_EQ(meter.Figures().frames, 5) << "stopped, it keeps its figures and adds none";
  EXPECT_TRUE(meter.WasStarted());
  meter.Start();
  EXPECT_EQ(meter.Figures().frames, 0) << "a new start forgets the frames before it";
}

TEST(FrameCpuMeter, AFrameThatWaitsCostsNothing) {
  Engine::FrameCpuMeter meter;
  meter.Start();
  meter.BeginFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  meter.EndFrame();
  EXPECT_LT(meter.Figures().threadMaxMs, 10.0);
}

TEST(FrameCpuMeter, P99IsTheNearestRank) {
  struct Case {
    int slow;
    bool p99Slow;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    Engine::FrameCpuMeter meter;
    meter.Start();
    Frames(meter, 100, c.slow);
    const Engine::FrameCpuFigures f = meter.Figures();
    EXPECT_EQ(f.frames, 100);
    EXPECT_GE(f.threadMaxMs, 20.0) << c.slow;
    EXPECT_LT(f.threadP50Ms, 5.0) << c.slow;
    EXPECT_EQ(f.threadP99Ms >= 20.0, c.p99Slow) << c.slow;
    EXPECT_GE(f.processP99Ms, c.p99Slow ? 20.0 : 0.0) << "the process counts this thread too";
    EXPECT_NEAR(f.threadMeanMs, 20.0 * c.slow / 100, 1.0) << c.slow;
  }
}

}  // namespace
