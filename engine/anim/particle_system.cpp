/*
 * Emits particles from the object's position into a cone around its forward axis and ages and
 * moves them. Play starts the clock, and Simulate, called by the world, first updates the existing
 * particles and then emits new ones, which therefore stay at the origin until the next step. A
 * true result from Simulate makes the world queue onStopped.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim_world.h"
#include "engine/core/random.h"

namespace eng {

ParticleSystem::~ParticleSystem() {
  if (registered_) GetAnimWorld().Remove(*this);
}

void ParticleSystem::OnEnable() {
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void ParticleSystem::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
}

void ParticleSystem::Start() {
  // The check keeps a system that was already played by hand from emitting its burst a second
  // time.
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  // Room for the full count up front, so emitting does not reallocate during play.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (!playing_) {
    time_ = 0;
    emitDebt_ = 0;
  }
  playing_ = emitting_ = true;
  if (burst > 0) Emit(burst);
}

// Only emission ends; particles already out live on, since Simulate moves them whether or not the
// system plays.
void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Transform& t = GetTransform();
  const glm::vec3 origin = t.Position();
  const glm::vec3 forward = t.Forward();
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(0, maxParticles)); ++i)
    EmitOne(origin, forward);
}

void ParticleSystem::EmitOne(const glm::vec3& origin, const glm::vec3& forward) {
  Random& random = GetViewRandom();
  // A direction inside the cone: tilt forward away by up to the cone angle,
  // around a random axis at a right angle to it.
  const glm::vec3 side = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  // The helper axis differs from forward by enough that the cross product is not close to zero and
  // can be normalized.
  const glm::vec3 perpendicular = glm::normalize(glm::cross(forward, side));
  const glm::quat around = glm::angleAxis(random.Range(0, 6.2831853f), forward);
  const glm::quat tilt = glm::angleAxis(glm::radians(random.Range(0, std::max(0.0f, coneAngle))), perpendicular);
  Particle p;
  p.position = origin;
  p.velocity = around * (tilt * forward) * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.lifetime = std::max(1e-3f, startLifetime);
  particles_.push_back(p);
}

bool ParticleSystem::Simulate(float dt, const glm::vec3& gravity) {
  const bool wasAlive = IsAlive();
  const glm::vec3 pull = gravity * gravityModifier * dt;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes the freed slot and i stays put, so that the moved one is updated
      // in this step too.
      p = particles_.back();  // order does not matter to the renderer
      particles_.pop_back();
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_) {
    time_ += dt;
    if (emitting_) {
      // A system that does not loop emits only up to its duration: with duration 1, a step of 0.1
      // from 0.95 counts as 0.05.
      const float emitTime = loop ? dt : std::max(0.0f, std::min(dt, duration - (time_ - dt)));
      emitDebt_ += emissionRate * emitTime;
      // The fraction is carried over, so low rates still emit: 10 per second at 0.016 adds 0.16 a
      // step, giving one particle on the seventh step with 0.12 left.
      const int count = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(count);
      Emit(count);
    }
    if (!loop && time_ >= duration) {
      emitting_ = false;
      // Past its duration the system keeps playing until its last particle is gone.
      if (particles_.empty()) playing_ = false;
    }
  }
  return wasAlive && !IsAlive();
}

}  // namespace eng
