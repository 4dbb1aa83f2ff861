#pragma once
// A falling body, without collisions: gravity pulls it and its velocity moves
// its object's world position. A kinematic body is moved only by code (and
// still counts as a body for triggers). Making a body kinematic stops it;
// releasing it again starts it from rest.
#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"

namespace eng {

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;  // share of the velocity lost per second
  bool useGravity = true;
  glm::vec3 velocity{0};

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  // A push: the velocity changes by impulse / mass.
  void AddImpulse(const glm::vec3& impulse);

  void Simulate(float dt, const glm::vec3& gravity);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  bool kinematic_ = false;
  bool registered_ = false;
};

}  // namespace eng
