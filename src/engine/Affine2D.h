// 2D affine transform (2x2 linear part + translation) used for local-to-world maps
// of rectangles. Plain value type; safe on any thread.
#pragma once

#include <cmath>

#include "Vector2.h"

namespace Engine {

struct Affine2D {
  // | a c tx |
  // | b d ty |
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2D TRS(Vector2 t, float rotationDegrees, Vector2 s) {
    constexpr float degToRad = 3.14159265358979323846f / 180.0f;
    const float r = rotationDegrees * degToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }

  // A collapsed transform (scale 0, as in the middle of a card turn) has no inverse;
  // it maps back to the origin instead of producing infinities.
  constexpr Affine2D Inverse() const {
    const float det = Determinant();
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

}  // namespace Engine
