#pragma once
// A shake: the value jumps between random offsets around its start and comes
// back to the start exactly at the end. vibrato is the number of offsets per
// second (at least two in all), randomness in degrees how far each offset's
// direction may stray from the straight reversal of the previous one (0: a
// back-and-forth along one line, 180: any direction), strength the largest
// offset per axis; with fadeOut the offsets shrink towards the end. The
// offsets come from the game's seeded random generator, so a seeded run
// shakes the same way every time.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/motion/tween_track.h"

namespace eng {

struct ShakeSettings {
  glm::vec3 strength{1.0f};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
};

class ShakeTrack final : public TweenTrack {
 public:
  ShakeTrack(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, ShakeSettings settings,
             float duration);

  void Begin(bool relative) override;
  void Apply(float p) override;

  const std::vector<glm::vec3>& Offsets() const { return offsets_; }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(const glm::vec3&)> set_;
  ShakeSettings settings_;
  float duration_;
  glm::vec3 start_{0};
  std::vector<glm::vec3> offsets_;  // first and last are zero
};

}  // namespace eng
