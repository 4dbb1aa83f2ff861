#pragma once
// One flying cash or diamond icon, taken from the object pool ("Particles",
// "FxFly") and put under the system layer panel: it bursts out of its start
// point to a point `radius` away in a random direction, then flies to its
// target at `speed` and goes back to the pool on arrival. A press on an icon
// that is already on its way in starts its final flight at once.
//
// Points are screen pixels; distances are HUD units of 100 reference pixels
// of the panel the icon flies in.
#include <glm/glm.hpp>

#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class FxCoinProxy : public eng::Component, public eng::PointerHandler {
 public:
  static constexpr float kUnitPixels = 100.0f;

  eng::Image* imgCoin = nullptr;
  // Panel-local positions (reference pixels from the panel's centre).
  glm::vec2 spawnPos{0.0f};
  glm::vec2 flyPos{0.0f};
  glm::vec2 targetPos{0.0f};
  eng::Tween tweener;
  bool canCollect = false;
  float speed = 5.0f;

  void Awake() override;
  void OnDestroy() override;
  void SetIcon(std::string_view spriteName);
  void Spawn(const glm::vec2& startScreen, const glm::vec2& targetScreen, float radius, float scale);
  // The flight to the target from where the icon is now.
  void FlyToTarget();
  bool InFlight() const { return tweener.IsActive(); }

  uint32_t PointerEvents() const override { return eng::kPointerDown; }
  void OnPointerDown(const eng::PointerEventData&) override;

 private:
  glm::vec2 ToPanel(const glm::vec2& screen) const;
  void Arrive();
};

}  // namespace game
