// A key-framed curve (time, value, in/out tangents) evaluated with cubic Hermite segments,
// like the curves designers draw for eases and animator tracks. Clamped outside its keys.
// Plain value type; safe to share read-only between threads.
#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // No keys: 0. One key: its value. Before the first / after the last: clamped.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace Engine
