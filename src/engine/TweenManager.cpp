/*
 * Steps tweens and sequences along their timelines and runs their callbacks. Each one lives in a
 * Core slot: active_ lists the slots in use, free_ those to hand out again, and Resolve checks a
 * handle by index and generation. Update adds frame time to the top-level tweens and passes it to
 * Goto, which applies the eased value or, for a sequence, places the children through
 * GotoSequence. Killing only marks a Core; Sweep empties marked slots once depth_ is back at zero,
 * so a Core stays in place while its callbacks run.
 */
#include "TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "Refusal.h"

namespace Engine {

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();
// Shifts both ends of the window tested in GotoSequence, so a callback fired slightly early does
// not fire again. For one at 1.0 s, a step to 0.999995 reaches it; on the next step 0.999995 is
// not below 0.99999, so it is passed over.
constexpr double callbackTolerance = 1e-5;
constexpr double endTolerance = 1e-6;

// A callback may kill or create tweens; it runs on a copy so the stored one may be cleared.
void Call(const std::function<void()>& callback) {
  if (callback) {
    auto copy = callback;
    copy();
  }
}

}  // namespace

// Frees the slots without going through MarkKilled, so no OnKill callback runs.
TweenManager::~TweenManager() = default;

std::uint32_t TweenManager::Allocate(const Object* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Core>());
  }
  Core& core = *slots_[index];
  // The generation must outlive the reset: if it went back to 1, a handle from the slot's first
  // use would match the new tween.
  const std::uint32_t generation = core.generation;
  core = Core{};
  core.generation = generation;
  core.inUse = true;
  // Tells a tween made without a target from one whose target has died; only the former may go on
  // running.
  core.hasTarget = target != nullptr;
  core.target = WeakRef<const Object>(target);
  active_.push_back(index);
  return index;
}

TweenManager::Core* TweenManager::Resolve(const Tween& handle) const {
  if (handle.manager_ != this || handle.index_ >= slots_.size()) return nullptr;
  Core* core = slots_[handle.index_].get();
  if (!core->inUse || core->killed || core->generation != handle.generation_) return nullptr;
  return core;
}

Tween TweenManager::Create(const Object* target, std::unique_ptr<TweenTrack> track,
                           float duration) {
  const std::uint32_t index = Allocate(target);
  Core& core = *slots_[index];
  core.duration = std::max(0.0f, duration);
  core.track = std::move(track);
  return {this, index, core.generation};
}

Sequence TweenManager::CreateSequence(const Object* target) {
  const std::uint32_t index = Allocate(target);
  Core& core = *slots_[index];
  core.isSequence = true;
  core.ease = Ease::Linear;  // a sequence's children carry their own eases
  return Sequence(this, index, core.generation);
}

// With no track and a length of 0, the first step past the delay is already the end, and Goto runs
// the action as the completion callback. KillCore with complete set runs it early in the same way.
Tween TweenManager::DelayedCall(const Object* target, float delay, std::function<void()> action) {
  const std::uint32_t index = Allocate(target);
  Core& core = *slots_[index];
  core.delay = std::max(0.0f, delay);
  core.ease = Ease::Linear;
  core.onComplete = std::move(action);
  return {this, index, core.generation};
}

double TweenManager::LoopLength(const Core& core) {
  return core.isSequence ? static_cast<double>(core.sequenceEnd)
                         : static_cast<double>(core.duration);
}

// The delay is not included, and 0 loops count as one pass: 0.5 s with 3 loops gives 1.5 s.
double TweenManager::TotalLength(const Core& core) {
  return core.loops < 0 ? infinite : LoopLength(core) * std::max(1, core.loops);
}

// Places the tween at `time` seconds after its delay: applies the eased value and fires
// start, update and complete callbacks as that time is first reached.
void TweenManager::Goto(Core& core, double time) {
  // Update tests only top-level targets, so a sequence's children rely on this check.
  if (core.hasTarget && !core.target.IsAlive()) return;
  if (!core.started) {
    core.started = true;
    // Read once, after the delay. When a parent sequence replays this tween, started is still set,
    // so it runs from the same start value and onStart is not called again.
    if (core.track) core.track->Capture();
    Call(core.onStart);
    if (core.killed) return;
  }
  const double loopLength = LoopLength(core);
  const double total = TotalLength(core);
  // Frame times are sums of float steps: within a microsecond of the end is the end.
  const bool done = time + endTolerance >= total;
  if (done) time = total;
  if (!done) core.completed = false;  // a restarting parent sequence replays its children
  int loop = 0;
  double fraction = 1.0;
  if (loopLength > 0.0) {
    // With a loop length of 2 s, time 3.5 gives loop 1, local 1.5 and fraction 0.75.
    loop = static_cast<int>(std::floor(time / loopLength));
    double local = time - loop * loopLength;
    if (done) {
      // At the exact end the division would give the start of a loop that does not exist: 3 loops
      // of 2 s at time 6 yield loop 3, fraction 0. This holds the tween at the end of loop 2
      // instead.
      loop = std::max(1, core.loops) - 1;
      local = loopLength;
    }
    fraction = local / loopLength;
  } else if (done) {
    loop = std::max(1, core.loops) - 1;
  }
  // Odd loops run backwards, so 0.75 becomes 0.25, and an even number of loops ends on the start
  // value. Mirroring before the ease retraces the same curve.
  if (core.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
  const auto f = static_cast<float>(fraction);
  const float eased = core.curve ? core.curve->Evaluate(f) : EaseValue(core.ease, f);
  if (core.isSequence) {
    // For a sequence the ease bends time itself: an eased 0.25 of a 4 s loop places the children
    // at 1 s.
    GotoSequence(core, static_cast<double>(eased) * loopLength, loop);
  } else if (core.track) {
    core.track->Apply(eased);
  }
  if (core.killed) return;
  // Set only after GotoSequence, which compares the new loop with this one to notice a change.
  core.lastLoop = loop;
  Call(core.onUpdate);
  if (done && !core.completed && !core.killed) {
    core.completed = true;
    Call(core.onComplete);
  }
}

void TweenManager::GotoSequence(Core& core, double time, int loop) {
  if (loop != core.lastLoop) core.lastSequenceTime = -1.0;  // a new loop replays its callbacks
  const double previous = core.lastSequenceTime;
  // Rewind children the time went back before, latest first, so earlier ones win.
  for (std::size_t i = core.items.size(); i-- > 0 && !core.killed;) {
    SequenceItem& item = core.items[i];
    if (item.child == nullptr || item.child->killed || !item.applied) continue;
    // A child added at 1.5 with a delay of 0.5 starts at 2.0, so at time 1.8 it is put back to its
    // start value.
    if (time - item.at - item.child->delay < 0.0) {
      item.applied = false;
      Goto(*item.child, 0.0);
    }
  }
  // Items run in the order they were added, not sorted by time; where two children set the same
  // value in one step, the later item wins.
  for (std::size_t i = 0; i < core.items.size() && !core.killed; ++i) {
    SequenceItem& item = core.items[i];
    if (item.child == nullptr) {
      // Tolerance: the sequence's time went through float eases and may fall just short.
      if (previous < item.at - callbackTolerance && item.at <= time + callbackTolerance)
        Call(item.callback);
      continue;
    }
    Core& child = *item.child;
    const double local = time - item.at - child.delay;
    if (child.killed || local < 0.0) continue;
    const double childTotal = TotalLength(child);
    const double previousLocal = previous - item.at - child.delay;
    // A finished child is left alone only if the previous step was past its end too. Otherwise it
    // is placed once more, so a large step still lands it on its end value.
    if (item.applied && child.completed && local >= childTotal && previousLocal >= childTotal)
      continue;
    item.applied = true;
    Goto(child, std::min(local, childTotal));
  }
  core.lastSequenceTime = time;
}

void TweenManager::MarkKilled(Core& core, bool callOnKill) {
  if (core.killed) return;
  core.killed = true;
  // Raised before any callback, so inside onKill the tween's own handle no longer resolves.
  ++core.generation;
  needsSweep_ = true;
  for (auto& item : core.items) {
    if (item.child) MarkKilled(*item.child, callOnKill);
  }
  if (callOnKill) Call(core.onKill);
}

void TweenManager::KillCore(Core& core, bool complete) {
  if (core.killed) return;
  ++depth_;  // callbacks of the final step must not free the core under us
  // An endless tween has no end to jump to and is just killed. Any other goes straight to its end,
  // even if paused, delayed or not yet started.
  if (complete && !core.completed && core.loops >= 0) Goto(core, TotalLength(core));
  MarkKilled(core, true);
  --depth_;
  Sweep();
}

bool TweenManager::AddToSequence(Core& sequence, Core& child, double at) {
  if (sequence.started || child.started) {
    Refuse("Sequence::Append/Join/Insert", "a tween cannot join a sequence once either has started",
           "Build the whole sequence in the frame it is created, before it runs");
    return false;
  }
  if (child.parent != nullptr) {
    Refuse("Sequence::Append/Join/Insert", "the tween belongs to another sequence already",
           "Create a new tween for this sequence");
    return false;
  }
  // Catches indirect loops: if A holds B, adding A to B walks from B up to its parent A and is
  // refused.
  for (const Core* p = &sequence; p != nullptr; p = p->parent) {
    if (p == &child) {
      Refuse("Sequence::Append/Join/Insert", "a sequence cannot contain itself",
             "Append a different tween");
      return false;
    }
  }
  child.parent = &sequence;
  sequence.lastItemStart = std::max(0.0, at);
  sequence.items.push_back({sequence.lastItemStart, &child, {}, false});
  const double childTotal = child.loops < 0 ? LoopLength(child) : TotalLength(child);
  // The length is fixed from the child's delay and loops as they are now. A child placed at 1 with
  // delay 0.5 and two loops of 2 s ends at 5.5; a later change to the child does not move this
  // end.
  sequence.sequenceEnd =
      std::max(sequence.sequenceEnd, sequence.lastItemStart + child.delay + childTotal);
  if (child.loops < 0) child.loops = 1;  // an endless child would never let the sequence end
  return true;
}

// Paused and delayed tweens count as well.
bool TweenManager::IsTweening(const Object* target) const {
  if (target == nullptr) return false;
  return std::any_of(active_.begin(), active_.end(), [this, target](std::uint32_t index) {
    const Core& core = *slots_[index];
    return core.inUse && !core.killed && core.target.Refers(target);
  });
}

int TweenManager::KillAllOf(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  int count = 0;
  for (std::uint32_t index : active_) {
    Core& core = *slots_[index];
    if (!core.inUse || core.killed || core.parent != nullptr || !core.target.Refers(target))
      continue;
    KillCore(core, complete);
    ++count;
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  ++depth_;
  // Indexed, with the size read each time, because a callback may create tweens and grow active_;
  // those are killed too.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Core& core = *slots_[active_[i]];
    if (core.inUse && !core.killed && core.parent == nullptr) KillCore(core, complete);
  }
  --depth_;
  Sweep();
}

void TweenManager::Clear() {
  ++depth_;
  for (std::uint32_t index : active_) MarkKilled(*slots_[index], false);
  --depth_;
  Sweep();
}

// A sequence counts as one, whatever it holds.
std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(active_.begin(), active_.end(), [this](std::uint32_t i) {
        const Core& core = *slots_[i];
        return core.inUse && !core.killed && core.parent == nullptr;
      }));
}

bool TweenManager::IsAnimating() const {
  return std::any_of(active_.begin(), active_.end(), [this](std::uint32_t i) {
    const Core& core = *slots_[i];
    return core.inUse && !core.killed && !core.paused && core.parent == nullptr &&
           !(restEndless && core.loops < 0);
  });
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++depth_;
  const std::size_t count = active_.size();  // created during this step: from the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Core& core = *slots_[active_[i]];
    if (!core.inUse || core.killed || core.parent != nullptr || core.paused) continue;
    if (restEndless && core.loops < 0) continue;
    if (core.hasTarget && !core.target.IsAlive()) {
      MarkKilled(core, false);
      continue;
    }
    core.elapsed += core.unscaled ? unscaledDeltaTime : deltaTime;
    if (core.elapsed < core.delay) continue;
    // The part of the frame beyond the delay is kept: delay 0.5 and elapsed 0.51 start the tween
    // at 0.01.
    Goto(core, core.elapsed - core.delay);
    if (core.completed && !core.killed) MarkKilled(core, true);
  }
  --depth_;
  Sweep();
}

void TweenManager::Sweep() {
  if (depth_ > 0 || !needsSweep_) return;
  needsSweep_ = false;
  std::erase_if(active_, [this](std::uint32_t index) {
    Core& core = *slots_[index];
    if (!core.killed) return false;
    const std::uint32_t generation = core.generation;
    // Releases the track, the callbacks and whatever they captured now, not when the slot is next
    // used.
    core = Core{};
    core.generation = generation;
    free_.push_back(index);
    return true;
  });
}

}  // namespace Engine
