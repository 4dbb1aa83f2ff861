#pragma once
// The well factory's view (`FactoryView`) and its bend variant
// (`FactoryView_3`). Beside the floors it shows the main tube beside the
// shaft (one segment per unlocked floor), the elevator or the ladder, the
// collect panel and the truck in front of the factory that fills with oil as
// products arrive and drives off when the cash is collected.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/motion/tween.h"
#include "scene/base_factory_view.h"
#include "scene/dig_ground.h"
#include "scene/factory_collect_ui.h"

namespace game {

class FactoryView : public BaseFactoryView {
 public:
  // The truck's place in front of the factory and the ends of its drive.
  static constexpr glm::vec3 TRUCK_HOME{-1.3f, 1.227f, 1.83f};
  static constexpr glm::vec3 TRUCK_AWAY{-10.0f, 1.227f, 1.83f};
  static constexpr glm::vec3 TRUCK_RETURN{10.0f, 1.227f, 1.83f};

  explicit FactoryView(eng::GameObject& go);
  ~FactoryView() override;

  void SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight, std::function<void()> action) override;
  void ClearData() override;
  void Update(float deltaTime) override;
  void RefreshIncome() override;
  void RefreshCollectCoin() override;
  void CreateFloorView(bool isUnlock, bool isRight) override;
  void RefreshUnlock() override;
  void CollectOil() override;
  void AddOil() override;
  // The ground layers and the dig heap follow the completed dig level.
  void RefreshGround(bool isAnim) override;
  // The dig heap's first free cube, or nullptr (also without a heap).
  Cube* GetCanDigGround();
  // A worker finished cube index of the heap.
  void DigGround(int32_t index);
  bool DigGroundTarget(glm::vec3& world) const override;

  // The tube segment i is shown for each unlocked floor beyond i.
  void RefreshTube();
  // The elevator serves the shaft once floor 4 or deeper is the next to
  // unlock (or all are unlocked); before that the ladder shows.
  void RefreshElevator(bool checkWorkers);
  // The truck's fill as a fraction (what the oil's height shows).
  float TruckFill() const;

  FactoryCollectUI factoryCollectUI;
  std::vector<eng::GameObject*> tubeList;
  // Every child of "ground", layer by layer.
  std::vector<GroundMoveProxy*> groundList;
  DigGroundMoveProxy* digGround = nullptr;
  eng::GameObject* elevator = nullptr;
  eng::GameObject* trLadder = nullptr;
  eng::Transform* truck = nullptr;
  eng::Transform* truckOil = nullptr;
  eng::Animator* animOil = nullptr;
  eng::ParticleSystem* psOilUp = nullptr;
  eng::ParticleSystem* psOilDown = nullptr;
  eng::Transform* downEffectPoint = nullptr;
  int32_t maxOilCount = 30;
  int32_t oilCount = 0;
  float addOilInterval = 4.5f;
  float addOilTimer = 4.5f;
  bool inCollectOil = false;

 protected:
  // Builds (or reuses) the view of one floor; Bend wraps its pre-placed object.
  virtual BaseFloorView* MakeFloorView(game::FloorInfo& floor);
  // Well views skip locked floors; bend views show every floor.
  virtual bool ShowsFloor(const game::FloorInfo& floor) const;
  // A floor that already has its view when the floors are built again.
  virtual void KeepFloorView(BaseFloorView& /*view*/) {}
  void SetTruckFill(float fill);
  void StepTruckOil(float deltaTime);
  void ResetTruck();
  // Where the bend factory's heap runs; none for the well.
  virtual eng::Spline* DigPath() const { return nullptr; }

  eng::Sequence collectTW;
  // Floor templates the pool could not give: not asked for again.
  std::vector<std::string> missingFloorTemplates_;
  // The fill that plays over addOilInterval after each accepted AddOil.
  float fillFrom = 0;
  float fillTo = 0;
};

class FactoryView_3 : public FactoryView {
 public:
  explicit FactoryView_3(eng::GameObject& go) : FactoryView(go) {}

 protected:
  BaseFloorView* MakeFloorView(game::FloorInfo& floor) override;
  bool ShowsFloor(const game::FloorInfo&) const override { return true; }
  void KeepFloorView(BaseFloorView& view) override;
  eng::Spline* DigPath() const override;
};

}  // namespace game
