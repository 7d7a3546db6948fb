/*
 * Turns a curve into a list of points: Update steps t along it and asks the subclass's
 * ComputePoint for each position, replacing the previous path.
 */
#include "BaseBsrPathBuild.h"

#include <algorithm>

namespace Dev::Klondike::UI {

// At least one segment, so the step in Update never divides by zero.
BaseBsrPathBuild::BaseBsrPathBuild(int count, bool fillEmptyVector) : count(std::max(count, 1)) {
  path.reserve(static_cast<std::size_t>(this->count) + 1);
  if (fillEmptyVector) path.assign(static_cast<std::size_t>(this->count), Engine::Vector3{});
}

void BaseBsrPathBuild::Update(const std::vector<Engine::Vector3>& points) {
  path.clear();
  // The path is already cleared, so too few points leave it empty.
  if (points.size() < static_cast<std::size_t>(GetControlPointsCount())) return;
  // t grows by repeated addition, as the flights were tuned with.
  float t = 0;
  const float step = 1.0f / static_cast<float>(count);
  // Both ends are included: 10 segments give 11 points.
  for (int i = 0; i <= count; ++i) {
    path.push_back(ComputePoint(t, points));
    t += step;
  }
}

Engine::Vector3 BaseBsrPathBuild::ComputePoint(float, const std::vector<Engine::Vector3>&) const {
  return {};
}

}  // namespace Dev::Klondike::UI
