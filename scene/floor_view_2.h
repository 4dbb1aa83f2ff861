#pragma once
// One well of the oil field. When the floor is unlocked the well's road
// appears, the drill goes down through the rock and comes back up, and the
// drill fades into the pump, which then pumps for good (only then does the
// panel take upgrade presses and the new floor is announced). Every product
// the model starts on the floor is shown as a barrel that hops from the well
// into the drop area and stacks there, twenty to a layer, until the car
// takes them all.
//
// Children bound by name: "Root", "Root/coinCount", "Root/Products" (its
// children are the barrel slots), "CarPoint", "Root/StartPoint",
// "Root/TargetPoint", "Root/road" (children named "level…" are the step
// models), "Root/road/level01" (Animator "Show"), ".../level01/drilling"
// (Animator "DrillingDown"/"DrillingUp"; its first child spins),
// ".../level01/pump" (Animator "Pump"), "Root/splash", "Root/Oil"
// (particles), "Root/oil area" and "upgrade" (the floor panel).
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "scene/barrel_flight.h"
#include "scene/base_floor_view.h"

namespace eng {
class Animator;
class ParticleSystem;
class ShapeRenderer;
}  // namespace eng

namespace game {

class FactoryView_2;
class RotateProxy;

class FloorView_2 : public BaseFloorView {
 public:
  static constexpr glm::vec3 spawnPos{-0.5f, -2.95f, 14.4f};
  static constexpr float offsetX = 2.4f;
  static constexpr float offsetY = 0.1578f;
  static constexpr int32_t maxFloorOilCount = 20;
  static constexpr float transSpeed = 0.5f;
  // The unlock sequence: the road shows, the drill goes down, then up.
  static constexpr float SHOW_TIME = 1.0f;
  static constexpr float DRILL_DOWN_TIME = 3.0f;
  static constexpr float DRILL_UP_TIME = 1.0f;
  static constexpr float PANEL_POP_TIME = 0.3f;
  static constexpr float BARREL_FLY_TIME = 1.0f;
  // How far the drill's head goes down into the rock.
  static constexpr float DRILL_DEPTH = 0.45f;

  FloorView_2(eng::GameObject& go, FactoryType animalType);
  ~FloorView_2() override;

  // Where the well at index (0 for the field's first) stands, heigh apart.
  static glm::vec3 FloorPosition(int32_t index, float heigh);
  // The rest place of the n-th barrel (from 0) on a floor, over its slot.
  static glm::vec3 BarrelRest(const glm::vec3& slot, int32_t n);

  void SetData(game::FloorInfo* floorInfo, float heigh, bool isUnlock, bool isRight) override;
  void ClearData() override;
  void Update() override {}
  void Refresh() override;
  void ShowStepModel() override;
  void RefreshProductView() override;
  // Barrels stay until the car takes them; the product is only let go of.
  void ProductComplete(game::ProductInfo* productInfo) override;
  void ShowEarn(double gain) override;
  void RefreshUnlock() override;

  // One frame with its time: the unlock sequence, the drill-to-pump fade,
  // the barrels in the air and the spinning parts.
  void Tick(float dt);
  void RefreshAnimSpeed();
  void ShowPump(float dt);
  // The car takes every barrel of this floor.
  void GetOil();

  bool IsDrillFinish() const { return isDrillFinish; }
  bool InUnlockSequence() const { return phase_ != Phase::None; }
  size_t BarrelsInAir() const { return drops_.size(); }
  eng::Transform* CarPoint() const { return carPoint; }
  const std::vector<eng::Transform*>& TargetList() const { return targetList; }

  FactoryView_2* factoryView_2 = nullptr;

 protected:
  enum class Phase { None, Show, DrillDown, DrillUp };
  struct Drop {
    BarrelFlight flight;
    ProductView* view = nullptr;
  };

  void StartUnlockSequence();
  void StepSequence(float dt);
  void EndSequence();
  void PlaceDrillHead(float depth);
  void ShowPumping();
  void SetAlpha(std::vector<eng::ShapeRenderer*>& renderers, float alpha);
  ProductView* TakeBarrel(game::ProductInfo& product);
  void AddBarrel(game::ProductInfo& product);
  void LandAll();
  void DropKeptBarrels();

  eng::Transform* carPoint = nullptr;
  eng::Transform* startPoint = nullptr;
  eng::Transform* targetPoint = nullptr;
  eng::Animator* anim = nullptr;
  eng::GameObject* drilling = nullptr;
  eng::Animator* drillingAnim = nullptr;
  eng::Animator* animRotate = nullptr;
  eng::Transform* drillHead = nullptr;
  RotateProxy* drillSpin = nullptr;
  glm::vec3 drillHeadRest{0.0f};
  std::vector<eng::ShapeRenderer*> drillingRender;
  eng::GameObject* pump = nullptr;
  eng::Animator* pumpAnim = nullptr;
  std::vector<eng::ShapeRenderer*> pumpRender;
  eng::ParticleSystem* splashFX = nullptr;
  eng::ParticleSystem* oilFX = nullptr;
  eng::Transform* dropArea = nullptr;
  std::vector<eng::Transform*> targetList;
  eng::GameObject* panel = nullptr;
  glm::vec3 panelScale{1.0f};
  bool isDrillFinish = false;

  std::vector<RotateProxy*> spinners_;
  std::vector<Drop> drops_;
  Phase phase_ = Phase::None;
  float phaseTime_ = 0;
  eng::Tween panelTW;
  // The floor the kept barrels belong to.
  const game::FloorInfo* barrelFloor_ = nullptr;
  bool loggedNoBarrel_ = false;
};

}  // namespace game
