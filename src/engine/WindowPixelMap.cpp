/*
 * Converts between window points, normalised touches and drawable pixels, flipping y by
 * subtracting from the drawable's height.
 */
#include "WindowPixelMap.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Ratio(float pixels, float points) { return pixels > 0 && points > 0 ? pixels / points : 1; }

}  // namespace

Vector2 WindowPixelMap::Scale() const {
  return {Ratio(pixels.x, points.x), Ratio(pixels.y, points.y)};
}

Vector2 WindowPixelMap::ScreenFromPoint(Vector2 point) const {
  const Vector2 scale = Scale();
  // With 540x960 points and 1080x1920 pixels the scale is 2, so point (100, 60) becomes (200,
  // 1800).
  return {point.x * scale.x, pixels.y - point.y * scale.y};
}

Vector2 WindowPixelMap::ScreenFromTouch(Vector2 normalised) const {
  return {normalised.x * pixels.x, pixels.y - normalised.y * pixels.y};
}

Vector2 WindowPixelMap::PointsForPixels(Vector2 size) const {
  const Vector2 scale = Scale();
  return {std::max(1.0f, std::round(size.x / scale.x)),
          std::max(1.0f, std::round(size.y / scale.y))};
}

}  // namespace Engine
