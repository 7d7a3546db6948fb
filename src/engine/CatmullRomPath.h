// A smooth path through points (uniform Catmull-Rom segments), walked at constant speed by
// arc length, as path-move tweens use it. Plain value type; safe to share read-only.
#pragma once

#include <vector>

#include "Vector3.h"

namespace Engine {

class CatmullRomPath {
 public:
  static constexpr int defaultSamplesPerSegment = 16;

  explicit CatmullRomPath(std::vector<Vector3> points,
                          int samplesPerSegment = defaultSamplesPerSegment);

  // fraction 0 = first point, 1 = last point; clamped. No points: the origin.
  Vector3 Evaluate(float fraction) const;
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  Vector3 Segment(std::size_t segment, float t) const;

  std::vector<Vector3> points_;
  int samples_;
  std::vector<float> lengths_;  // cumulative length at each sample
};

}  // namespace Engine
