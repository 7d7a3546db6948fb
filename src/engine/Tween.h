// Handle to a tween (or a sequence) owned by the TweenManager. Copyable and cheap; every
// call through a handle whose tween has completed or been killed does nothing, so game
// code can keep "the running move" in a field and test IsPlaying(). Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "AnimationCurve.h"
#include "Ease.h"

namespace Engine {

class TweenManager;

enum class LoopType : std::int32_t {
  Restart = 0,
  Yoyo = 1,
};

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // exists: not yet completed-and-removed, not killed
  bool IsPlaying() const;  // active and not paused (a delay counts as playing)
  bool IsComplete() const;
  // Ends the tween now; with complete, it first jumps to its end (end values, OnComplete).
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;

  // Settings; take effect only before the tween starts (after its delay) unless noted.
  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops < 0 repeats for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time (keeps going while the game is paused).
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // After completion or a kill; never when the target vanished.
  Tween& OnKill(std::function<void()> callback);

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks played as one tween (ease and loops apply to the whole).
class Sequence : public Tween {
 public:
  Sequence() = default;
  // Adds after everything so far.
  Sequence& Append(Tween tween);
  // Starts together with the last appended or joined item.
  Sequence& Join(Tween tween);
  // At an absolute time of the sequence.
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  using Tween::Tween;
};

}  // namespace Engine
