// The program's main loop, drawing on demand: each pass waits in the back end's event wait
// until something needs a frame (an event, a routine that is due, a live tween, a change on
// screen), runs one frame of the world and draws it only when something visible changed or
// the window was uncovered. An idle game sleeps: no frames, no CPU. Uses the world and the
// render system it is given (owns neither). Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

class RenderSystem;
class World;

struct FrameLoopOptions {
  // Pace of frames while something moves.
  double frameSeconds = 1.0 / 60.0;
  // False: no waiting; every pass runs one frame at once (offscreen runs, tests).
  bool waitForEvents = true;
};

class FrameLoop {
 public:
  FrameLoop(World& world, RenderSystem& render, FrameLoopOptions options = {});

  // One pass (see above): WaitForFrame, then RunFrame. False once the player closed the window.
  bool Pass();
  // Waits until a frame is due and feeds the events in; false once the player closed the window.
  bool WaitForFrame();
  // The world's frame, drawn when something visible changed.
  void RunFrame();
  // The next pass draws, whatever changed (after loading pictures, for instance).
  void RequestDraw() { drawRequested_ = true; }
  // The next pass comes at the frame pace even if nothing moves (a script that plays on).
  void RequestFrame() { frameRequested_ = true; }

  // How long the next pass will wait before running a frame: 0 at once, none until an event.
  std::optional<double> SecondsToWait() const;
  std::int64_t framesRun() const { return framesRun_; }
  std::int64_t framesDrawn() const { return framesDrawn_; }

 private:
  using Clock = std::chrono::steady_clock;

  bool Wait(std::optional<double> seconds);
  double PaceRemaining() const;
  bool NeedsDrawing();
  void Draw();

  World& world_;
  RenderSystem& render_;
  FrameLoopOptions options_;
  Clock::time_point lastFrame_;
  std::uint64_t drawnVersion_ = 0;
  bool changedLastFrame_ = true;
  bool drawRequested_ = true;
  bool frameRequested_ = false;
  bool slept_ = false;
  std::int64_t framesRun_ = 0;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace Engine
