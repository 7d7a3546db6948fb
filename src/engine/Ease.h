// Easing functions for tweens: a table of named curves mapping 0..1 to 0..1 (out-back
// overshoots on the way). Custom curves go through AnimationCurve. Pure functions.
#pragma once

#include <cstdint>

namespace Engine {

enum class Ease : std::int32_t {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  InCubic = 4,
  OutCubic = 5,
  InOutCubic = 6,
  InBack = 7,
  OutBack = 8,
  InOutSine = 9,
};

// The ease a tween gets when none is set.
constexpr Ease defaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace Engine
