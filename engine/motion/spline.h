#pragma once
// A path object of the scene: a smooth path through points given in the
// object's own space (the template's "points"), queried in world space, so
// moving or turning the object carries its path along. The world-space path
// is rebuilt only when the object's world matrix has changed since the last
// query.
//
//   { "type": "Spline", "points": [[0, 0, 0], [2, 0, 1], [4, 1, 1]] }
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/spline_path.h"
#include "engine/scene/game_object.h"

namespace eng {

class Spline : public Component {
 public:
  const std::vector<glm::vec3>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> localPoints);

  float Length() const { return World().Length(); }
  glm::vec3 PointAtDistance(float distance) const { return World().PointAtDistance(distance); }
  glm::vec3 DirectionAtDistance(float distance) const { return World().DirectionAtDistance(distance); }
  glm::quat RotationAtDistance(float distance) const { return World().RotationAtDistance(distance); }
  float ClosestDistanceTo(const glm::vec3& worldPoint) const { return World().ClosestDistanceTo(worldPoint); }
  glm::vec3 ClosestPointTo(const glm::vec3& worldPoint) const { return World().ClosestPointTo(worldPoint); }

  // The path in world space as of now.
  const SplinePath& World() const;

 private:
  std::vector<glm::vec3> points_;
  mutable SplinePath world_;
  mutable glm::mat4 builtFor_{0.0f};
  mutable bool built_ = false;
};

// Registers "Spline" (field points) for templates.
void RegisterMotionComponents();

}  // namespace eng
