#include "FrameLoop.h"

#include <algorithm>
#include <utility>

#include "RenderSystem.h"
#include "RoutineScheduler.h"
#include "TweenManager.h"
#include "World.h"

namespace Engine {

// As if a frame had just passed: the first frame is due at once, not one frame late.
FrameLoop::FrameLoop(World& world, RenderSystem& render, FrameLoopOptions options)
    : world_(world),
      render_(render),
      options_(options),
      lastFrame_(Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(options.frameSeconds))) {}

double FrameLoop::PaceRemaining() const {
  const double since = std::chrono::duration<double>(Clock::now() - lastFrame_).count();
  return std::max(0.0, options_.frameSeconds - since);
}

std::optional<double> FrameLoop::SecondsToWait() const {
  // Something moved in the last frame (a drag, an Update that animates): look again next frame.
  const bool moving = drawRequested_ || frameRequested_ || changedLastFrame_ ||
                      world_.visualVersion() != drawnVersion_ || world_.tweens().IsAnimating();
  if (world_.mainLoopTasks().Count() > 0) return 0.0;
  const std::optional<double> routine = world_.routines().SecondsUntilNextResume();
  if (moving || (routine && *routine <= options_.frameSeconds)) return PaceRemaining();
  return routine;
}

// A paced wait still lets events in as they come, but runs the frame only when it is due,
// so a fast mouse cannot make more frames than the display shows.
bool FrameLoop::Wait(std::optional<double> seconds) {
  RenderBackend& backend = render_.backend();
  if (!seconds) return backend.WaitEvents(world_, -1.0);
  const Clock::time_point due =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, *seconds)));
  bool running = true;
  do {
    const double left = std::chrono::duration<double>(due - Clock::now()).count();
    running = backend.WaitEvents(world_, std::max(0.0, left)) && running;
  } while (running && Clock::now() < due);
  return running;
}

bool FrameLoop::NeedsDrawing() {
  const bool exposed = render_.backend().TakeExposed();
  return exposed || drawRequested_ || world_.visualVersion() != drawnVersion_;
}

void FrameLoop::Draw() {
  render_.RenderFrame(world_);
  drawnVersion_ = world_.visualVersion();
  drawRequested_ = false;
  ++framesDrawn_;
}

bool FrameLoop::Pass() {
  const bool running = WaitForFrame();
  RunFrame();
  return running;
}

bool FrameLoop::WaitForFrame() {
  const std::optional<double> wait = SecondsToWait();
  frameRequested_ = false;
  slept_ = !wait || *wait > options_.frameSeconds;
  return options_.waitForEvents ? Wait(wait) : render_.backend().PumpEvents(world_);
}

void FrameLoop::RunFrame() {
  world_.frameCpu().BeginFrame();
  const Clock::time_point now = Clock::now();
  const float real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  // After a sleep with nothing moving, game time catches up in one step: nothing can jump,
  // and a routine waiting on game time wakes exactly when it is due.
  const bool slept = std::exchange(slept_, false);
  const std::uint64_t before = world_.visualVersion();
  world_.Tick(real,
              slept ? std::max(real, Engine::Clock::maxDeltaTime) : Engine::Clock::maxDeltaTime);
  changedLastFrame_ = world_.visualVersion() != before;
  ++framesRun_;
  if (NeedsDrawing()) Draw();
  world_.frameCpu().EndFrame();
}

}  // namespace Engine
