// What a tween animates: captures the start when the tween starts and applies an eased
// fraction (which may overshoot 0..1). Internal to the tween system; the typed ValueTrack
// covers floats, vectors and colours. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "Color.h"
#include "Vector2.h"
#include "Vector3.h"

namespace Engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Called once, when the tween starts (after its delay).
  virtual void Capture() = 0;
  // Called each step with the eased fraction.
  virtual void Apply(float fraction) = 0;
};

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // A fixed start instead of reading the current value (count-ups, "from" tweens).
  void SetFixedStart(T start) {
    start_ = start;
    fixedStart_ = true;
  }
  void Capture() override {
    if (!fixedStart_ && getter_) start_ = getter_();
  }
  void Apply(float fraction) override {
    if (setter_) setter_(LerpValue(start_, end_, fraction));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  bool fixedStart_ = false;
};

}  // namespace Engine
