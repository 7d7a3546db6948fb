/*
 * Samples the curve at construction into a table of cumulative lengths. Evaluate then searches
 * that table to turn a fraction of the distance into a segment and a position within it, which
 * evens out the uneven speed of the raw curve parameter.
 */
#include "CatmullRomPath.h"

#include <algorithm>

namespace Engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
  // Leaves lengths_ empty, so Evaluate must return before reading it for zero or one point.
  if (points_.size() < 2) return;
  const std::size_t segments = points_.size() - 1;
  // Three points with 16 samples each give 2 * 16 + 1 = 33 entries, the first being 0.
  lengths_.reserve(segments * static_cast<std::size_t>(samples_) + 1);
  lengths_.push_back(0.0f);
  Vector3 previous = points_.front();
  for (std::size_t s = 0; s < segments; ++s) {
    for (int i = 1; i <= samples_; ++i) {
      const Vector3 p = Segment(s, static_cast<float>(i) / static_cast<float>(samples_));
      lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

// Ends are extended by repeating the end points, so the path starts and ends on them.
Vector3 CatmullRomPath::Segment(std::size_t segment, float t) const {
  const std::size_t last = points_.size() - 1;
  const Vector3& p0 = points_[segment == 0 ? 0 : segment - 1];
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[std::min(segment + 1, last)];
  const Vector3& p3 = points_[std::min(segment + 2, last)];
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 this yields p1 and at t = 1 it yields p2, so neighbouring segments meet at the
  // points.
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vector3 CatmullRomPath::Evaluate(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || fraction <= 0.0f) return points_.front();
  if (fraction >= 1.0f) return points_.back();
  const float total = lengths_.back();
  // The total is zero when all points coincide.
  if (total <= 0.0f) return points_.back();
  const float wanted = fraction * total;
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), wanted);
  // At least 1, so that the entry before it exists.
  const auto sample = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
  const float before = lengths_[sample - 1];
  const float span = lengths_[sample] - before;
  const float within = span > 0.0f ? (wanted - before) / span : 0.0f;
  // With 16 samples, sample 20 lies in segment 19 / 16 = 1 at step 19 % 16 = 3; halfway to it, t
  // is 3.5 / 16.
  const std::size_t segment = (sample - 1) / static_cast<std::size_t>(samples_);
  const auto step = static_cast<float>((sample - 1) % static_cast<std::size_t>(samples_));
  return Segment(segment, (step + within) / static_cast<float>(samples_));
}

}  // namespace Engine
