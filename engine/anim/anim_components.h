#pragma once
// Registers the animation and physics-lite components by name for templates:
// "Animator", "ParticleSystem", "Rigidbody", "BoxCollider", "NavAgent". Each
// template field has the name of the component's member (isKinematic for
// Rigidbody's kinematic flag; states and transitions for the Animator).
namespace eng {

void RegisterAnimComponents();

}  // namespace eng
