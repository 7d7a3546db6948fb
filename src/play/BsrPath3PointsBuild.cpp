/*
 * Supplies the quadratic curve that the base class samples, with the weighting in a static
 * function usable by itself.
 */
#include "BsrPath3PointsBuild.h"

namespace Dev::Klondike::UI {

Engine::Vector3 BsrPath3PointsBuild::CalCurvePoint(float t, Engine::Vector3 p0,
                                                   const std::array<Engine::Vector3, 2>& controls) {
  // The weights add up to 1; halfway they are 0.25, 0.5 and 0.25.
  const float u = 1 - t;
  const float a = u * u;
  const float b = 2 * t * u;
  const float c = t * t;
  return {a * p0.x + b * controls[0].x + c * controls[1].x,
          a * p0.y + b * controls[0].y + c * controls[1].y, 0};
}

Engine::Vector3 BsrPath3PointsBuild::ComputePoint(
    float t, const std::vector<Engine::Vector3>& points) const {
  // Unchecked indexing relies on Update refusing fewer than three points.
  return CalCurvePoint(t, points[0], {points[1], points[2]});
}

}  // namespace Dev::Klondike::UI
