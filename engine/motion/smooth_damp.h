#pragma once
// Critically damped follow: moves current towards target like a spring that
// never oscillates, keeping its velocity between calls. smoothTime is roughly
// the time to reach the target; maxSpeed caps the speed (infinity: no cap).
// The step never overshoots the target. This is the well-known closed-form
// approximation of a critically damped spring from game programming practice,
// so cameras and followers feel the way players are used to.
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoSpeedLimit);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kNoSpeedLimit);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kNoSpeedLimit);

}  // namespace eng
