/*
 * Moves an object in a straight line to its destination and reports the arrival once.
 * SetDestination arms the agent, the world calls Steer each step, and a true result makes the
 * world queue onArrived for the end of that step. Arriving sets arrived_ but keeps the path, so
 * Steer does nothing more until a new destination is set.
 */
#include "engine/anim/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim_world.h"

namespace eng {

NavAgent::~NavAgent() {
  if (registered_) GetAnimWorld().Remove(*this);
}

void NavAgent::OnEnable() {
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void NavAgent::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
  // No Steer call will reset the velocity while disabled. The destination stays, so the walk
  // resumes on enabling.
  velocity_ = glm::vec3(0);
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
  destination_ = destination;
  // Clearing arrived_ lets onArrived run again, even for the same point. A stopped agent stays
  // stopped.
  hasPath_ = true;
  arrived_ = false;
  return true;
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  velocity_ = glm::vec3(0);
}

float NavAgent::RemainingDistance() const {
  return hasPath_ ? glm::length(destination_ - GetTransform().Position()) : 0.0f;
}

bool NavAgent::Steer(float dt) {
  velocity_ = glm::vec3(0);
  if (!hasPath_ || arrived_ || dt <= 0) return false;
  Transform& t = GetTransform();
  const glm::vec3 here = t.Position();
  const glm::vec3 toGoal = destination_ - here;
  const float distance = glm::length(toGoal);
  // Checked before the stopped and speed tests, so an agent already within range arrives even
  // while it is held.
  if (distance <= stoppingDistance) {
    arrived_ = true;
    return true;
  }
  if (stopped_ || speed <= 0) return false;
  const glm::vec3 direction = toGoal / distance;
  // Never step past the point where the agent counts as arrived.
  const float step = std::min(speed * dt, distance - stoppingDistance);
  t.SetPosition(here + direction * step);
  // The speed really covered: with speed 3.5, dt 0.1 and 0.2 left to go, the step is 0.2 instead
  // of 0.35 and the velocity is 2.
  velocity_ = direction * (step / dt);
  if (updateRotation) TurnTowards(direction, dt);
  // The small margin absorbs rounding, which could otherwise delay the arrival by a step.
  if (distance - step <= stoppingDistance + 1e-5f) {
    arrived_ = true;
    return true;
  }
  return false;
}

void NavAgent::TurnTowards(const glm::vec3& direction, float dt) {
  if (std::abs(direction.x) + std::abs(direction.z) < 1e-6f) return;  // straight up or down: keep heading
  Transform& t = GetTransform();
  // Heading about +y, 0 looking along +z and 90 along +x.
  const glm::vec3 forward = t.Forward();
  const glm::vec2 want2 = glm::normalize(glm::vec2(direction.x, direction.z));
  const glm::vec2 have2(forward.x, forward.z);
  // Already facing the way (upright): leave the rotation and its cached
  // matrices alone; most walking frames end here.
  if (std::abs(forward.y) < 1e-4f && glm::dot(want2, have2) > 0 &&
      std::abs(want2.x * have2.y - want2.y * have2.x) < 1e-5f)
    return;
  const float want = glm::degrees(std::atan2(want2.x, want2.y));
  const float have = glm::degrees(std::atan2(forward.x, forward.z));
  // Takes the shorter way round: from 170 to -170 the difference is -340, which becomes a turn of
  // 20.
  float turn = std::fmod(want - have, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  const float most = angularSpeed * dt;
  turn = std::clamp(turn, -most, most);
  // Built from the heading alone, so any tilt the object had is dropped.
  t.SetRotation(glm::angleAxis(glm::radians(have + turn), glm::vec3(0, 1, 0)));
}

}  // namespace eng
