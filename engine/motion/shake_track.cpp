/*
 * Begin reads the start value and draws a whole list of offsets from the view random generator;
 * Apply then only interpolates in that list. Begin must therefore run before Apply has any effect,
 * and the same p gives the same value until the next Begin.
 */
#include "engine/motion/shake_track.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"

namespace eng {

namespace {

glm::vec3 RandomUnit(Random& random) {
  // Uniform on the sphere: uniform height and uniform angle around it.
  const float z = random.Range(-1.0f, 1.0f);
  const float a = random.Range(0.0f, 6.2831853f);
  // Rounding must not put a negative number under the root.
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// A unit vector at a right angle to v.
glm::vec3 Perpendicular(const glm::vec3& v, Random& random) {
  // The cross product is nearly zero when the random vector lies along v, hence the retries. The
  // fallback crosses with x, or with y when v itself is close to x.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const glm::vec3 c = glm::cross(v, RandomUnit(random));
    if (glm::length(c) > 1e-3f) return glm::normalize(c);
  }
  return std::abs(v.x) < 0.9f ? glm::normalize(glm::cross(v, {1, 0, 0})) : glm::normalize(glm::cross(v, {0, 1, 0}));
}

}  // namespace

ShakeTrack::ShakeTrack(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       ShakeSettings settings, float duration)
    : get_(std::move(get)), set_(std::move(set)), settings_(settings), duration_(duration) {}

void ShakeTrack::Begin(bool) {
  start_ = get_();
  Random& random = GetViewRandom();
  // A vibrato of 10 over 0.5 seconds gives 5 steps: four random offsets between the two zero ends.
  const int count = std::max(2, static_cast<int>(static_cast<float>(settings_.vibrato) * duration_));
  const float randomness = glm::radians(std::clamp(settings_.randomness, 0.0f, 180.0f));
  offsets_.assign(1, glm::vec3(0));
  glm::vec3 dir = RandomUnit(random);
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) {
      const float angle = random.Range(-randomness, randomness);
      // The axis is at a right angle to dir, so angle is the full deviation from the reversal; 0
      // gives exactly -dir.
      dir = glm::angleAxis(angle, Perpendicular(dir, random)) * -dir;
    }
    // With 5 steps the factors are 1, 0.8, 0.6 and 0.4.
    const float fade = settings_.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    offsets_.push_back(dir * settings_.strength * fade);
  }
  offsets_.emplace_back(0);
}

void ShakeTrack::Apply(float p) {
  if (offsets_.size() < 2) return;
  if (p >= 1) {
    set_(start_);
    return;
  }
  const float last = static_cast<float>(offsets_.size() - 1);
  const float x = std::clamp(p, 0.0f, 1.0f) * last;
  // With 6 offsets, p = 0.5 gives x = 2.5: halfway between offsets 2 and 3. The limit keeps i + 1
  // inside the list if x rounds up to the last index.
  const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
  const float f = x - static_cast<float>(i);
  set_(start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f);
}

}  // namespace eng
