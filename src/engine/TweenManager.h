// Owns every tween and sequence and steps them once per frame over game time (after the
// routines, before LateUpdate). A tween bound to a target object holds only a weak handle:
// when the target is deleted the tween dies silently, so it never touches freed memory.
// Killing, completing or creating tweens from inside tween callbacks is allowed; new tweens
// start stepping on the next frame. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Tween.h"
#include "TweenTrack.h"
#include "WeakRef.h"

namespace Engine {

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tween any value from its current one (read when the tween starts) to end.
  // target may be null: the tween then lives until it ends or is killed.
  template <class T>
  Tween To(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
           float duration) {
    return Create(target,
                  std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end),
                  duration);
  }
  // Same, from a fixed start value.
  template <class T>
  Tween FromTo(const Object* target, T start, T end, std::function<void(T)> setter,
               float duration) {
    auto track = std::make_unique<ValueTrack<T>>(std::function<T()>{}, std::move(setter), end);
    track->SetFixedStart(start);
    return Create(target, std::move(track), duration);
  }
  Tween Create(const Object* target, std::unique_ptr<TweenTrack> track, float duration);
  Sequence CreateSequence(const Object* target = nullptr);
  // Calls action after delay seconds of game time.
  Tween DelayedCall(const Object* target, float delay, std::function<void()> action);

  // A tween bound to target is running (also inside a running sequence).
  bool IsTweening(const Object* target) const;
  // Kills every tween bound to target; returns how many.
  int KillAllOf(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  // Drops every tween without any callback (the world is going away).
  void Clear();
  std::size_t activeCount() const;
  // A tween or sequence that is not paused (nor resting) is still running: frames must keep
  // coming.
  bool IsAnimating() const;
  // While set, tweens that repeat for ever hold where they are and ask for no frames.
  bool restEndless = false;

  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  friend class Tween;
  friend class Sequence;

  struct Core;
  struct SequenceItem {
    double at = 0.0;
    Core* child = nullptr;
    std::function<void()> callback;
    bool applied = false;  // the child has been placed past its start
  };
  struct Core {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false;
    bool completed = false;
    bool paused = false;
    bool unscaled = false;
    bool isSequence = false;
    bool hasTarget = false;
    Core* parent = nullptr;
    WeakRef<const Object> target;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;  // includes the delay
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = defaultEase;
    std::shared_ptr<const AnimationCurve> curve;
    std::unique_ptr<TweenTrack> track;
    std::vector<SequenceItem> items;
    double sequenceEnd = 0.0;
    double lastItemStart = 0.0;
    double lastSequenceTime = -1.0;
    int lastLoop = -1;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
  };

  Core* Resolve(const Tween& handle) const;
  std::uint32_t Allocate(const Object* target);
  void Goto(Core& core, double time);
  void GotoSequence(Core& core, double time, int loop);
  void MarkKilled(Core& core, bool callOnKill);
  void KillCore(Core& core, bool complete);
  bool AddToSequence(Core& sequence, Core& child, double at);
  static double LoopLength(const Core& core);
  static double TotalLength(const Core& core);
  void Sweep();

  std::vector<std::unique_ptr<Core>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // slot indices in creation order
  int depth_ = 0;
  bool needsSweep_ = false;
};

}  // namespace Engine
