/*
 * Tween and Sequence are light handles: each call asks the TweenManager to resolve the handle to
 * its core, where the state lives. If there is no manager or the handle no longer resolves,
 * setters do nothing and queries return false or 0. Setters return the handle so that calls can be
 * chained. Delay, loops, intervals and sequence callbacks are accepted only until the core has
 * started.
 */
#include "Tween.h"

#include <algorithm>

#include "TweenManager.h"

namespace Engine {

bool Tween::IsActive() const { return manager_ != nullptr && manager_->Resolve(*this) != nullptr; }

// A completed tween that still resolves is active but not playing, so this is narrower than
// IsActive.
bool Tween::IsPlaying() const {
  const auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  return core != nullptr && !core->paused && !core->completed;
}

bool Tween::IsComplete() const {
  const auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  return core != nullptr && core->completed;
}

// Const, like Pause and Play, because the handle itself stays the same; only the core behind it
// changes.
void Tween::Kill(bool complete) const {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    manager_->KillCore(*core, complete);
}

void Tween::Pause() const {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) core->paused = true;
}

void Tween::Play() const {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) core->paused = false;
}

float Tween::Duration(bool includeLoops) const {
  const auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  if (core == nullptr) return 0.0f;
  return static_cast<float>(includeLoops ? TweenManager::TotalLength(*core)
                                         : TweenManager::LoopLength(*core));
}

float Tween::Elapsed() const {
  const auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  // The core's clock includes the delay. With a delay of 0.5, a clock of 0.3 gives 0 and a clock
  // of 2.0 gives 1.5.
  return core != nullptr ? static_cast<float>(std::max(0.0, core->elapsed - core->delay)) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    core->ease = ease;
    // Drops a curve set through the other overload, so the named ease is the only one left.
    core->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr) {
    core->curve = std::make_shared<const AnimationCurve>(std::move(curve));
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Once started, the call is silently ignored: a new delay would shift the time already played,
  // as Elapsed subtracts it.
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
      core && !core->started) {
    core->delay = std::max(0.0f, seconds);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
      core && !core->started) {
    // Zero loops is taken as one run; negative counts are passed on unchanged.
    core->loops = loops == 0 ? 1 : loops;
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    core->unscaled = unscaled;
  return *this;
}

// There is one slot for each event, so setting a callback again replaces the earlier one. The same
// holds for OnUpdate, OnComplete and OnKill.
Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    core->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    core->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr)
    core->onKill = std::move(callback);
  return *this;
}

// Places the tween at the sequence's current end. Both handles must resolve, or the sequence stays
// as it was.
Sequence& Sequence::Append(Tween tween) {
  auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  auto* child = manager_ != nullptr ? manager_->Resolve(tween) : nullptr;
  if (core != nullptr && child != nullptr)
    manager_->AddToSequence(*core, *child, core->sequenceEnd);
  return *this;
}

// Uses lastItemStart instead of the end, so the tween runs alongside the last item rather than
// after it.
Sequence& Sequence::Join(Tween tween) {
  auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  auto* child = manager_ != nullptr ? manager_->Resolve(tween) : nullptr;
  if (core != nullptr && child != nullptr)
    manager_->AddToSequence(*core, *child, core->lastItemStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
  auto* child = manager_ != nullptr ? manager_->Resolve(tween) : nullptr;
  if (core != nullptr && child != nullptr) manager_->AddToSequence(*core, *child, atSeconds);
  return *this;
}

// Adds no item, only moves the end: with the end at 2, an interval of 0.5 makes the next Append
// start at 2.5.
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
      core && !core->started) {
    core->sequenceEnd += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
      core && !core->started) {
    // An item without a child tween takes no time. The end stays where it is, so the next Append
    // starts at the same moment as this callback.
    core->items.push_back({core->sequenceEnd, nullptr, std::move(callback), false});
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* core = manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
      core && !core->started) {
    const double at = std::max(0.0f, atSeconds);
    // Items are stored in the order of the calls, not by time, so an inserted callback may sit
    // behind items that start later.
    core->items.push_back({at, nullptr, std::move(callback), false});
    // A callback past the end lengthens the sequence so that it is still reached: with the end at
    // 2, one at 3 moves it to 3, one at 1 leaves it.
    core->sequenceEnd = std::max(core->sequenceEnd, at);
  }
  return *this;
}

}  // namespace Engine
