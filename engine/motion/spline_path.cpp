/*
 * Turns a list of points into cubic pieces and answers queries by distance along them. Build fits
 * one piece between neighbouring distinct points, then walks the pieces at equal parameter steps
 * and fills lengths_ and positions_ in parallel. PointAtDistance and DirectionAtDistance use
 * Locate to map a length to a piece and a parameter within it. The closest-point search runs on
 * the straight chords between samples and yields a distance, which can be fed back into the other
 * queries.
 */
#include "engine/motion/spline_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

constexpr float kTiny = 1e-4f;

// Knot spacing of the centripetal form: the square root of the chord length.
float Knot(const glm::vec3& a, const glm::vec3& b) { return std::sqrt(glm::length(b - a)); }

}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> points, int samplesPerSegment) {
  SetPoints(std::move(points), samplesPerSegment);
}

void SplinePath::SetPoints(std::vector<glm::vec3> points, int samplesPerSegment) {
  points_ = std::move(points);
  samples_ = std::max(1, samplesPerSegment);
  Build();
}

void SplinePath::Build() {
  segments_.clear();
  lengths_.clear();
  positions_.clear();
  if (points_.empty()) return;
  // A repeated point would make the curve stop and double back; drop it.
  std::vector<glm::vec3> pts;
  pts.reserve(points_.size());
  for (const glm::vec3& p : points_)
    if (pts.empty() || glm::length(p - pts.back()) > kTiny) pts.push_back(p);
  // A single distinct point leaves n at 1 and no pieces, which the queries check for before
  // calling Locate.
  const size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec3& p1 = pts[i];
    const glm::vec3& p2 = pts[i + 1];
    // Past the ends, mirror the neighbour so the path starts and ends straight.
    const glm::vec3 p0 = i > 0 ? pts[i - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = i + 2 < n ? pts[i + 2] : 2.0f * p2 - p1;
    float d1 = Knot(p1, p2);
    if (d1 < kTiny) d1 = 1;
    float d0 = Knot(p0, p1);
    if (d0 < kTiny) d0 = d1;
    float d2 = Knot(p2, p3);
    if (d2 < kTiny) d2 = d1;
    // Derivatives of the centripetal curve at p1 and p2. Multiplying by d1 rescales them to u in
    // [0, 1], as the Hermite coefficients below expect. For points 4 apart on a line each knot is
    // 2, so t1 is (4/2 - 8/4 + 4/2) * 2 = 4, the chord itself, and the quadratic and cubic terms
    // vanish.
    glm::vec3 t1 = (p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1;
    glm::vec3 t2 = (p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2;
    t1 *= d1;
    t2 *= d1;
    segments_.push_back({p1, t1, -3.0f * p1 + 3.0f * p2 - 2.0f * t1 - t2, 2.0f * p1 - 2.0f * p2 + t1 + t2});
  }
  // This first sample belongs to no step of the loop, so the table has pieces * samples_ + 1
  // entries and entry k begins in piece k / samples_.
  positions_.push_back(points_.front());
  lengths_.push_back(0);
  for (const Segment& s : segments_)
    for (int k = 1; k <= samples_; ++k) {
      const glm::vec3 p = s.At(static_cast<float>(k) / samples_);
      lengths_.push_back(lengths_.back() + glm::length(p - positions_.back()));
      positions_.push_back(p);
    }
}

SplinePath::Place SplinePath::Locate(float distance) const {
  if (segments_.empty()) return {0, 0};
  distance = std::clamp(distance, 0.0f, Length());
  // The last sample at or before the distance, then linear between samples.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  size_t k = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
  // At the full length the search ends on the last sample; stepping back one keeps k + 1 in range,
  // and f = 1 then gives u = 1.
  k = std::min(k, lengths_.size() - 2);
  const float span = lengths_[k + 1] - lengths_[k];
  const float f = span > 0 ? std::clamp((distance - lengths_[k]) / span, 0.0f, 1.0f) : 0.0f;
  const size_t segment = k / static_cast<size_t>(samples_);
  // With 32 samples, k = 40 and f = 0.5 give piece 1 and u = 8.5 / 32, about 0.266.
  const float u = (static_cast<float>(k % static_cast<size_t>(samples_)) + f) / samples_;
  return {segment, u};
}

glm::vec3 SplinePath::PointAtDistance(float distance) const {
  if (points_.empty()) return glm::vec3(0);
  if (segments_.empty()) return points_.front();
  if (distance >= Length()) return points_.back();
  const Place at = Locate(distance);
  return segments_[at.segment].At(at.u);
}

glm::vec3 SplinePath::DirectionAtDistance(float distance) const {
  if (segments_.empty() || Length() <= 0) return {0, 0, 1};
  const Place at = Locate(distance);
  const glm::vec3 t = segments_[at.segment].Tangent(at.u);
  const float len = glm::length(t);
  return len > 0 ? t / len : glm::vec3(0, 0, 1);
}

glm::quat SplinePath::RotationAtDistance(float distance) const {
  const glm::vec3 forward = DirectionAtDistance(distance);
  // Straight up or down has no heading; keep the roll stable with +Z as up.
  const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, forward.y > 0 ? -1 : 1) : glm::vec3(0, 1, 0);
  // The left-handed form puts +Z on the direction; the right-handed one would put -Z there.
  return glm::quatLookAtLH(forward, up);
}

float SplinePath::ClosestDistanceTo(const glm::vec3& point) const {
  if (positions_.size() < 2) return 0;
  float best = std::numeric_limits<float>::max();
  float bestDistance = 0;
  for (size_t k = 0; k + 1 < positions_.size(); ++k) {
    const glm::vec3 a = positions_[k];
    const glm::vec3 ab = positions_[k + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Projects the point onto the chord and clamps to its ends; a chord of zero length counts as
    // its start.
    const float t = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 d = a + t * ab - point;
    const float dist2 = glm::dot(d, d);
    // The strict comparison keeps the earliest place when several are equally near.
    if (dist2 < best) {
      best = dist2;
      bestDistance = lengths_[k] + t * (lengths_[k + 1] - lengths_[k]);
    }
  }
  return bestDistance;
}

glm::vec3 SplinePath::ClosestPointTo(const glm::vec3& point) const {
  return PointAtDistance(ClosestDistanceTo(point));
}

}  // namespace eng
