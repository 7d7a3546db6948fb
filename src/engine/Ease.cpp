#include "Ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float backOvershoot = 1.70158f;
constexpr float pi = 3.14159265358979323846f;
}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InBack:
      return t * t * ((backOvershoot + 1.0f) * t - backOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((backOvershoot + 1.0f) * u + backOvershoot) + 1.0f;
    }
    case Ease::InOutSine:
      return -0.5f * (std::cos(pi * t) - 1.0f);
  }
  return t;
}

}  // namespace Engine
