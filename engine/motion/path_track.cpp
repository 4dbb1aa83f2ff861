#include "engine/motion/path_track.h"

namespace eng {

PathTrack::PathTrack(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                     std::vector<glm::vec3> waypoints)
    : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

void PathTrack::Begin(bool relative) {
  const glm::vec3 start = get_();
  std::vector<glm::vec3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  for (const glm::vec3& w : waypoints_) points.push_back(relative ? start + w : w);
  path_.SetPoints(std::move(points));
}

void PathTrack::Apply(float p) {
  // The path clamps at its ends, so overshooting eases rest on the end points.
  if (p >= 1) {
    set_(path_.Points().back());
    return;
  }
  set_(path_.PointAtDistance(p * path_.Length()));
}

}  // namespace eng
