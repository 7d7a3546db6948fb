/*
 * Moves one current clip through time, writes its curve values into game objects and tells
 * listeners about events on the way. Advance looks at the transitions first, then steps the time,
 * fires the events passed and samples the tracks. Listeners run in the middle of this and may call
 * Play, so Advance holds the clip it began with and compares it with current_ afterwards.
 */
#include "Animator.h"

#include <cmath>

#include "GameObject.h"
#include "World.h"

namespace Engine {

// Clips and transitions are shared design data; the playing state starts fresh.
std::unique_ptr<Component> Animator::Clone() const {
  auto copy = std::make_unique<Animator>();
  copy->SetEnabled(enabled());
  copy->clips_ = clips_;
  copy->transitions_ = transitions_;
  copy->parameters_ = parameters_;
  copy->defaultClip_ = defaultClip_;
  return copy;
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

void Animator::Awake() {
  if (!defaultClip_.empty()) Play(defaultClip_);
}

void Animator::Update() { Advance(world().clock().deltaTime()); }

void Animator::Play(const std::string& clipName) {
  const auto it = clips_.find(clipName);
  if (it == clips_.end()) return;
  current_ = it->second;
  time_ = 0.0f;
  ended_ = false;
  Sample();
}

void Animator::Advance(float seconds) {
  // Comes before the early return, so a parameter can still lead out of a clip that has ended.
  CheckTransitions();
  if (!current_ || ended_ || seconds <= 0.0f) return;
  const auto clip = current_;  // a listener may switch clips
  const float from = time_;
  float to = time_ + seconds;
  if (clip->loop && clip->length > 0.0f && to >= clip->length) {
    // With length 1, time 0.9 and a step of 0.3, events in (0.9, 1] fire first and the time wraps
    // to 0.2. The second call starts at -1 so that an event at time 0 is included.
    FireEvents(from, clip->length);
    to = std::fmod(to, clip->length);
    time_ = to;
    FireEvents(-1.0f, to);
  } else {
    to = std::min(to, clip->length);
    time_ = to;
    FireEvents(from, to);
  }
  if (current_ != clip) return;
  Sample();
  if (!clip->loop && time_ >= clip->length && !ended_) {
    // Set before the call: a listener that plays a clip resets the flag, and it must stay reset.
    ended_ = true;
    onClipEnd.Invoke(clip->name);
  }
}

void Animator::FireEvents(float from, float to) {
  const auto clip = current_;
  for (const auto& [at, name] : clip->events) {
    if (at > from && at <= to) onEvent.Invoke(name);
    if (current_ != clip) return;
  }
}

void Animator::Sample() {
  GameObject* object = gameObject();
  if (!current_ || object == nullptr) return;
  for (const AnimationTrack& track : current_->tracks) {
    GameObject* target = track.path.empty() ? object : object->Find(track.path);
    if (target != nullptr && track.apply) track.apply(*target, track.curve.Evaluate(time_));
  }
}

void Animator::CheckTransitions() {
  for (const AnimatorTransition& t : transitions_) {
    const bool fromMatches = t.from.empty() || (current_ && t.from == current_->name);
    // Without this test a transition from any clip would restart its own target on every Advance
    // while the parameter holds.
    const bool already = current_ && current_->name == t.to;
    if (fromMatches && !already && GetBool(t.parameter) == t.value) {
      Play(t.to);
      return;
    }
  }
}

}  // namespace Engine
