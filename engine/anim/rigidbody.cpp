/*
 * Moves a body by its velocity, one step at a time. Whichever of OnDisable and the destructor
 * comes first takes a registered body out of the anim world.
 */
#include "engine/anim/rigidbody.h"

#include "engine/anim/anim_world.h"

namespace eng {

Rigidbody::~Rigidbody() {
  if (registered_) GetAnimWorld().Remove(*this);
}

void Rigidbody::OnEnable() {
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void Rigidbody::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
}

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  velocity = glm::vec3(0);
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
  if (!kinematic_ && mass > 0) velocity += impulse / mass;
}

void Rigidbody::Simulate(float dt, const glm::vec3& gravity) {
  if (kinematic_ || dt <= 0) return;
  if (useGravity) velocity += gravity * dt;
  // This factor stays above 0 however long the step, so drag never reverses the velocity.
  if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
  Transform& t = GetTransform();
  t.SetPosition(t.Position() + velocity * dt);
}

}  // namespace eng
