#pragma once
// A move along a smooth path from where the value is when the tween starts
// through the given waypoints, at an even speed along the path.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/motion/spline_path.h"
#include "engine/motion/tween_track.h"

namespace eng {

class PathTrack final : public TweenTrack {
 public:
  PathTrack(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
            std::vector<glm::vec3> waypoints);

  // Relative: the waypoints are offsets from the start.
  void Begin(bool relative) override;
  void Apply(float p) override;

  const SplinePath& Path() const { return path_; }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(const glm::vec3&)> set_;
  std::vector<glm::vec3> waypoints_;
  SplinePath path_;
};

}  // namespace eng
