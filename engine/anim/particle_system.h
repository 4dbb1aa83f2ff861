#pragma once
// A particle emitter simulated headless; the renderer draws Particles().
// Particles live in world space: they start at the object's world position,
// leave along its forward (+z) axis within a cone, and keep moving when the
// object moves. Storage for maxParticles is made when the system plays, so a
// playing system never allocates.
//
// Playing: from Play() until Stop(), or, for a system that does not loop,
// until its duration has passed and its last particle has died. Stop() ends
// the emission at once; the particles already out live on (IsAlive). When a
// system has stopped and its last particle is gone, onStopped runs (a pool
// takes its object back then).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/game_object.h"

namespace eng {

struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec4 color{1};
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  bool unscaledTime = false;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  glm::vec4 startColor{1};
  float emissionRate = 10;  // particles per second while emitting
  int32_t burst = 0;        // particles emitted at once on Play
  int32_t maxParticles = 1000;
  float gravityModifier = 0;  // times the world's gravity
  float coneAngle = 25;       // degrees either side of forward
  std::function<void()> onStopped;

  void Play();
  void Stop();
  void Clear();
  // Emits count particles now (up to maxParticles), playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  std::span<const Particle> Particles() const { return particles_; }
  float Time() const { return time_; }

  // One simulation step; the world calls it. Returns true on the step the
  // system came to rest (stopped, no particle left).
  bool Simulate(float dt, const glm::vec3& gravity);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

 private:
  void EmitOne(const glm::vec3& origin, const glm::vec3& forward);

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool registered_ = false;
};

}  // namespace eng
