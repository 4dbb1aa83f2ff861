#pragma once
// The break of the oil field's seal when a dig level completes: a pooled
// "Particles/DigPlane" object whose "seal" pieces drop away one after the
// other, lowest first, in a puff of fog, with a burst of stones every fifth
// piece; two seconds after the last piece everything is put back and the
// object returns to the pool.
//
// Stepped with the frame time by the oil-field view that played it.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"

namespace eng {
class ParticleSystem;
class Rigidbody;
}  // namespace eng

namespace game {

struct DigPlanePiece {
  eng::GameObject* piece = nullptr;
  eng::Rigidbody* body = nullptr;
  glm::vec3 localPos{0.0f};
  glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
};

class DigPlaneProxy : public eng::Component {
 public:
  static constexpr float PIECE_WAIT = 0.05f;
  static constexpr float RESET_WAIT = 2.0f;
  static constexpr float STONE_STEP = 0.05f;

  void Awake() override;

  void Play();
  // One frame; false once the break is over and the object is back in the pool.
  bool Step(float dt);
  bool IsPlaying() const { return playing_; }
  // Pieces released so far in the running break.
  int32_t Released() const { return released_; }

  std::vector<DigPlanePiece> digPlanePieces;
  eng::ParticleSystem* psFog = nullptr;
  eng::ParticleSystem* psStone = nullptr;

 private:
  void Release(int32_t i);
  void PutBack();

  bool playing_ = false;
  int32_t released_ = 0;
  float timer_ = 0;
};

// Registers "DigPlaneProxy" (no fields).
void RegisterDigPlaneProxy();

}  // namespace game
