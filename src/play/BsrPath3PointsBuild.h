// The quadratic Bézier path of three control points: start, bend, end. Used for the coins
// that fly to the coin counter. Plain value type.
#pragma once

#include <array>

#include "BaseBsrPathBuild.h"

namespace Dev::Klondike::UI {

class BsrPath3PointsBuild : public BaseBsrPathBuild {
 public:
  using BaseBsrPathBuild::BaseBsrPathBuild;

  int GetControlPointsCount() const override { return 3; }
  // The quadratic point of p0 bending towards controls[0] and ending at controls[1]; z is 0.
  static Engine::Vector3 CalCurvePoint(float t, Engine::Vector3 p0,
                                       const std::array<Engine::Vector3, 2>& controls);

 protected:
  Engine::Vector3 ComputePoint(float t, const std::vector<Engine::Vector3>& points) const override;
};

}  // namespace Dev::Klondike::UI
