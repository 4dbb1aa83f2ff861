#pragma once
// A smooth path through a list of points (centripetal Catmull-Rom: passes
// through every point, never loops or cusps between close points). Queries go
// by distance along the path, measured on a sampled table of arc lengths built
// once when the points are set; every distance is clamped to [0, Length()].
//
// Rotations follow the same rule as the scene: an object's forward is its +Z
// axis and +Y is up, so RotationAtDistance turns +Z onto the path's direction.
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

namespace eng {

class SplinePath {
 public:
  static constexpr int kDefaultSamplesPerSegment = 32;

  SplinePath() = default;
  explicit SplinePath(std::vector<glm::vec3> points, int samplesPerSegment = kDefaultSamplesPerSegment);
  void SetPoints(std::vector<glm::vec3> points, int samplesPerSegment = kDefaultSamplesPerSegment);

  const std::vector<glm::vec3>& Points() const { return points_; }
  bool Empty() const { return points_.empty(); }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  glm::vec3 PointAtDistance(float distance) const;
  // Unit direction of travel; (0, 0, 1) on a path without length.
  glm::vec3 DirectionAtDistance(float distance) const;
  glm::quat RotationAtDistance(float distance) const;
  // The distance along the path of the path point nearest to point.
  float ClosestDistanceTo(const glm::vec3& point) const;
  glm::vec3 ClosestPointTo(const glm::vec3& point) const;

 private:
  // One cubic piece: c0 + c1 u + c2 u^2 + c3 u^3 for u in [0, 1].
  struct Segment {
    glm::vec3 c0, c1, c2, c3;
    glm::vec3 At(float u) const { return c0 + u * (c1 + u * (c2 + u * c3)); }
    glm::vec3 Tangent(float u) const { return c1 + u * (2.0f * c2 + 3.0f * u * c3); }
  };
  struct Place {
    size_t segment;
    float u;
  };
  void Build();
  Place Locate(float distance) const;

  std::vector<glm::vec3> points_;
  std::vector<Segment> segments_;
  int samples_ = kDefaultSamplesPerSegment;
  std::vector<float> lengths_;        // arc length at each sample, first 0
  std::vector<glm::vec3> positions_;  // the samples themselves
};

}  // namespace eng
