/*
 * Keeps the points in local space and turns them into a world-space path on demand, cached against
 * the exact matrix it was built for.
 */
#include "engine/motion/spline.h"

#include "engine/scene/component_registry.h"

namespace eng {

void Spline::SetPoints(std::vector<glm::vec3> localPoints) {
  points_ = std::move(localPoints);
  // Without this, new points on an unmoved object would still give the old path.
  built_ = false;
}

const SplinePath& Spline::World() const {
  const glm::mat4& m = GetTransform().LocalToWorld();
  if (built_ && m == builtFor_) return world_;
  std::vector<glm::vec3> world;
  world.reserve(points_.size());
  for (const glm::vec3& p : points_) world.emplace_back(m * glm::vec4(p, 1));
  world_.SetPoints(std::move(world));
  builtFor_ = m;
  built_ = true;
  return world_;
}

void RegisterMotionComponents() {
  RegisterComponent<Spline>("Spline").Property("points", &Spline::Points, &Spline::SetPoints);
}

}  // namespace eng
