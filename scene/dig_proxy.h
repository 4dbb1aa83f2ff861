#pragma once
// The rock block under an oil well and the spinning parts of the oil field.
//
// DigProxy sits on the block (a trigger box); its children are the rock
// layers, top first. When a drill bit (an object tagged "Bit") enters, a
// "block" spark from the pool plays at the bit's "Spark" point, and the
// layers are ground away one after the other (each shrinks along its z at
// digSpeed per second, faster while the speed boost runs); the spark takes
// each layer's colour as it goes, and after the last the block is hidden.
//
// RotateProxy turns its object by `speed` degrees per second about x, y, z.
//
// Both are stepped with the frame time by the oil-field view that shows them.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/box_collider.h"
#include "engine/scene/game_object.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class DigProxy : public eng::Component, public eng::TriggerListener {
 public:
  static constexpr const char* BIT_TAG = "Bit";
  static constexpr int32_t COLOR_COUNT = 5;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(eng::BoxCollider& other) override;

  // Starts grinding with the bit whose parent holds the "Spark" point (the
  // trigger's way in; also callable directly).
  void StartDig(eng::GameObject& bit);
  // One frame of grinding; boostMul while the speed boost runs, else 1.
  void Step(float dt, float boostMul);
  // Puts every layer back and forgets the grinding (a block shown again).
  void ResetBlock();

  std::vector<eng::Transform*> digList;
  int32_t index = 0;
  bool isStartDig = false;
  float digSpeed = 3;
  eng::GameObject* digFX = nullptr;
  eng::ParticleSystem* spark = nullptr;
  glm::vec3 offset{0.0f, 0.013f, -0.404f};
  std::array<glm::vec4, COLOR_COUNT> color{};
  std::array<glm::vec4, COLOR_COUNT> color2{};

 private:
  void Tint(int32_t layer);
  void ReleaseSpark();
  // The spark lives under the bit of another object: held weakly.
  eng::WeakRef<eng::GameObject> fx_;
  std::vector<glm::vec3> startScales_;
};

class RotateProxy : public eng::Component {
 public:
  void Step(float dt);
  glm::vec3 speed{0.0f};
};

// Registers "DigProxy" (digSpeed) and "RotateProxy" (speed).
void RegisterDigProxies();

}  // namespace game
