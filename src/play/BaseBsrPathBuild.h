// Samples a curve defined by control points into a fixed number of segments, for things
// that fly along a curve (the coins of the coin counter). Owns the sampled points; the
// curve itself is the subclass's. Plain value type over the engine's vectors.
#pragma once

#include <vector>

#include "engine/Vector3.h"

namespace Dev::Klondike::UI {

class BaseBsrPathBuild {
 public:
  // Room for count segments (count + 1 points); with fillEmptyVector the path starts as
  // count zero points, so it can be read before the first Update.
  explicit BaseBsrPathBuild(int count, bool fillEmptyVector = false);
  virtual ~BaseBsrPathBuild() = default;

  // Recomputes the path from the control points: count + 1 points from t = 0 to t = 1.
  void Update(const std::vector<Engine::Vector3>& points);
  const std::vector<Engine::Vector3>& GetPath() const { return path; }
  // How many control points the curve takes.
  virtual int GetControlPointsCount() const { return 0; }

 protected:
  // The curve's point at t in 0..1; the base has no curve and stays at the origin.
  virtual Engine::Vector3 ComputePoint(float t, const std::vector<Engine::Vector3>& points) const;

 private:
  int count;
  std::vector<Engine::Vector3> path;
};

}  // namespace Dev::Klondike::UI
