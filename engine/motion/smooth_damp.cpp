#include "engine/motion/smooth_damp.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/vector_float1.hpp>
#include <glm/geometric.hpp>

namespace eng {

namespace {

// A smooth time of zero would divide by zero; this is "as fast as possible".
constexpr float kMinSmoothTime = 0.0001f;

// exp(-omega * dt) by its Taylor-based approximation, exact enough for frame
// steps and cheap.
float Decay(float omega, float dt) {
  const float x = omega * dt;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// The shared step over any vector type: returns the new position.
template <class V>
V Damp(const V& current, V target, V& velocity, float smoothTime, float dt, float maxSpeed) {
  if (!(dt > 0)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = Decay(omega, dt);
  const V originalTarget = target;
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange && length > 0) change *= maxChange / length;
  target = current - change;
  const V temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // Never pass the target: stop on it instead.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = (output - originalTarget) / dt;
  }
  return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  glm::vec1 v(velocity);
  const glm::vec1 out = Damp(glm::vec1(current), glm::vec1(target), v, smoothTime, deltaTime, maxSpeed);
  velocity = v.x;
  return out.x;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace eng
