// The processor time each frame costs, taken from the main thread's own CPU clock (so time
// spent waiting, or on other threads, is not counted) and from the whole process's (which
// counts helper threads such as a software GL rasteriser's). Off until started, so a
// player's game records nothing; a run that asks starts it where the frames to measure
// begin. Owned by the world; main thread only.
#pragma once

#include <vector>

namespace Engine {

struct FrameCpuFigures {
  int frames = 0;
  double threadMeanMs = 0, threadP50Ms = 0, threadP99Ms = 0, threadMaxMs = 0;
  double processMeanMs = 0, processP99Ms = 0;
};

class FrameCpuMeter {
 public:
  // Forgets what was measured and measures the frames from now on.
  void Start();
  // Keeps what was measured and measures no more frames.
  void Stop() { on_ = false; }
  bool IsOn() const { return on_; }
  // Started at least once: there are figures to tell, maybe of no frames.
  bool WasStarted() const { return started_; }
  // Around one frame's work; nothing while off.
  void BeginFrame();
  void EndFrame();
  FrameCpuFigures Figures() const;

 private:
  bool on_ = false;
  bool started_ = false;
  double threadStart_ = 0, processStart_ = 0;
  std::vector<double> threadMs_, processMs_;
};

}  // namespace Engine
