/*
 * Registers the animation, particle and physics components under text names, together with the
 * members that can be reached by name. Each chain starts with the component's name and then binds
 * member names to pointers into the class. A Field gives direct access to a data member, while a
 * Property goes through a getter and a setter. Nothing is created here, and the call has to come
 * before these names are looked up.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/box_collider.h"
#include "engine/anim/nav_agent.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/rigidbody.h"
#include "engine/anim/state_motion.h"
#include "engine/scene/component_registry.h"

namespace eng {

void RegisterAnimComponents() {
  // The state and transition lists go through setters, so Animator's own code runs when they are
  // replaced; speed and unscaledTime are written directly.
  RegisterComponent<Animator>("Animator")
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Property("states", &Animator::States, &Animator::SetStates)
      .Property("transitions", &Animator::Transitions, &Animator::SetTransitions);
  // Plain fields throughout: setting one by name runs no ParticleSystem code, so the component has
  // to cope with values that change without notice.
  RegisterComponent<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("unscaledTime", &ParticleSystem::unscaledTime)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burst", &ParticleSystem::burst)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("coneAngle", &ParticleSystem::coneAngle);
  RegisterComponent<StateMotion>("StateMotion")
      .Field("state", &StateMotion::state)
      .Field("fromPos", &StateMotion::fromPos)
      .Field("toPos", &StateMotion::toPos)
      .Field("fromScale", &StateMotion::fromScale)
      .Field("toScale", &StateMotion::toScale)
      .Field("fromAlpha", &StateMotion::fromAlpha)
      .Field("toAlpha", &StateMotion::toAlpha)
      .Field("easeOut", &StateMotion::easeOut)
      .Field("pingPong", &StateMotion::pingPong);
  // Only isKinematic has a setter here, so a change to it passes through Rigidbody, while mass,
  // drag, useGravity and velocity are stored as given.
  RegisterComponent<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("velocity", &Rigidbody::velocity)
      .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic);
  RegisterComponent<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Field("isTrigger", &BoxCollider::isTrigger);
  RegisterComponent<NavAgent>("NavAgent")
      .Field("speed", &NavAgent::speed)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("updateRotation", &NavAgent::updateRotation);
}

}  // namespace eng
