// The engine clock: the only source of time for game code (deltaTime, time, frameCount,
// unscaled time, time scale). In fixed-step mode every frame lasts exactly the fixed step,
// whatever the real time, so tests and scripted runs are deterministic. Main thread only.
#pragma once

#include <cstdint>

namespace Engine {

class Clock {
 public:
  static constexpr float defaultFixedStep = 1.0f / 60.0f;
  // A stall (debugger, window drag) must not make animations jump to their end.
  static constexpr float maxDeltaTime = 0.1f;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  bool isFixedStep() const { return fixedStep_; }
  float fixedStep() const { return fixedStepSeconds_; }
  void SetFixedStep(bool enabled, float stepSeconds = defaultFixedStep) {
    fixedStep_ = enabled;
    fixedStepSeconds_ = stepSeconds > 0.0f ? stepSeconds : defaultFixedStep;
  }

  // Starts a new frame. realSeconds is ignored in fixed-step mode, else cut to maxStep.
  void Advance(float realSeconds, float maxStep = maxDeltaTime) {
    float step = fixedStep_ ? fixedStepSeconds_ : realSeconds;
    if (!(step >= 0.0f)) step = 0.0f;  // also rejects NaN
    if (step > maxStep && !fixedStep_) step = maxStep;
    unscaledDeltaTime_ = step;
    deltaTime_ = step * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  bool fixedStep_ = false;
  float fixedStepSeconds_ = defaultFixedStep;
};

}  // namespace Engine
