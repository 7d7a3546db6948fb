// A small key-frame animator: clips of curves applied to named children (or the object
// itself) through setters, named boolean parameters, transitions between clips when a
// parameter takes a value, and events at clip times and at the end of a clip. Runs over
// game time in Update. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Action.h"
#include "AnimationCurve.h"
#include "Behaviour.h"

namespace Engine {

class GameObject;

struct AnimationTrack {
  std::string path;  // child path from the animator's object; empty = the object itself
  AnimationCurve curve;
  std::function<void(GameObject&, float)> apply;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<std::pair<float, std::string>> events;  // time, event name
};

struct AnimatorTransition {
  std::string from;  // empty: from any clip
  std::string to;
  std::string parameter;
  bool value = true;
};

class Animator : public Behaviour {
 public:
  std::unique_ptr<Component> Clone() const override;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
  }
  // The clip played when the animator wakes.
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

  void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
  bool GetBool(const std::string& name) const;
  // Unknown names do nothing.
  void Play(const std::string& clipName);
  const std::string& currentClip() const { return current_ ? current_->name : empty_; }
  float clipTime() const { return time_; }

  Action<const std::string&> onEvent;    // an event time of the clip was passed
  Action<const std::string&> onClipEnd;  // a non-looping clip reached its end

  // Advances the current clip; Update calls it with the frame's deltaTime.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Sample();
  void CheckTransitions();
  void FireEvents(float from, float to);

  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::vector<AnimatorTransition> transitions_;
  std::unordered_map<std::string, bool> parameters_;
  std::string defaultClip_;
  std::shared_ptr<const AnimationClip> current_;
  float time_ = 0.0f;
  bool ended_ = false;
  static inline const std::string empty_{};
};

}  // namespace Engine
