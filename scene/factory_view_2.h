#pragma once
// The oil field's view (`FactoryView_2`): wells in a row along the road, the
// car that fetches their barrels, the tanker it unloads into, the seal over
// the ground not yet dug (it shortens with every completed dig level, with a
// break effect) and the rock block under each well that the drill grinds
// through. The view changes the model in two places only: the catch-up of
// the dig level when it is shown, and the tanker's departure when the cash
// is collected; the money itself is always the model's.
//
// Children bound by name: "Floors", "OilTank" (with "CoverPos"), "Car" (with
// "Pos" and its slots), "Path" (each child a Spline: the short and the long
// route), "plane/Block" (each child's first child a DigProxy),
// "plane/seal", "fx_stone" (particles), "FactoryUI" and "Camera".
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "economy/tanker_info.h"
#include "scene/base_factory_view.h"

namespace eng {
class ParticleSystem;
class Spline;
}  // namespace eng

namespace game {

class CarView;
class DigPlaneProxy;
class DigProxy;
class FloorView_2;
class OilTankerView;
class ProductView;

class FactoryView_2 : public BaseFactoryView {
 public:
  static constexpr float FLOOR_STEP = 2.63f;
  static constexpr glm::vec3 sealScale{5.776841f, 1.184f, 31.7f};
  static constexpr float startScale = 3.6f;
  static constexpr float offsetScale = 0.26f;
  static constexpr float centerScale = 2.904f;
  static constexpr float scaleSpeed = 3;
  static constexpr float startZ = 6.229f;
  static constexpr int32_t MAX_DIG_LEVEL = 100;
  // The route x of the wells' two sides and its height.
  static constexpr float TARGET_X_ODD = 3.66f;
  static constexpr float TARGET_X_EVEN = -2.0f;
  static constexpr float TARGET_Y = -3.0f;
  // The seal's near edge in its own space, where the stones of the dig fly.
  static constexpr glm::vec3 SEAL_EDGE{0.0f, 0.0f, -1.0f};
  static constexpr float STONE_LIFT = 0.169f;

  // The seal's length at completed dig level L, and where the break effect
  // plays (without the middle extra until level 51).
  static float SealTarget(int32_t L);
  static float DigPlaneZ(int32_t L);

  explicit FactoryView_2(eng::GameObject& go);
  ~FactoryView_2() override;

  void SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight, std::function<void()> action) override;
  void ClearData() override;
  void Update(float deltaTime) override;
  void CreateFloorView(bool isUnlock, bool isRight) override;
  void Show(bool anim, bool right, std::function<void()> _action) override;
  void RefreshGround(bool isAnim) override;
  void CollectOil() override;

  // For the car and the wells.
  FloorView_2* GetFloorViewWithIndex(int32_t index) const;
  eng::Spline* GetSpline() const;
  void GetOil(const std::vector<ProductView*>& oilList, int32_t num, int32_t FloorID);
  eng::Transform* GetCoverPos() const;
  TankerState GetTankerState() const;
  glm::vec3 GetTargetByIndex(int32_t index) const;
  void OnFloorUnlock(int32_t index);

  CarView* GetCarView() const { return carView.get(); }
  OilTankerView* GetTankerView() const { return tankerView.get(); }
  eng::Transform* Seal() const { return seal; }
  const std::vector<DigProxy*>& DigList() const { return digList; }
  const std::vector<DigPlaneProxy*>& DigPlanes() const { return digPlanes_; }

  std::unique_ptr<OilTankerView> tankerView;
  eng::Transform* car = nullptr;
  std::unique_ptr<CarView> carView;
  eng::Transform* spline = nullptr;
  std::vector<eng::Spline*> pathList;
  eng::Transform* block = nullptr;
  std::vector<DigProxy*> digList;
  eng::Transform* seal = nullptr;
  eng::ParticleSystem* psDigEffect = nullptr;
  float targetScale = sealScale.z;
  bool changeSealScale = false;
  // The floor states are refreshed once the seal has reached its target.
  bool action = false;

 private:
  int32_t DigLevelShown();
  BaseFloorView* MakeFloorView(game::FloorInfo& floor);
  void SetSealAtTarget();
  void StepSeal(float dt, float boostMul);
  void PlayDigPlane(int32_t L);
  void ResetBlocks();
  void FinishDigPlanes();

  std::vector<DigPlaneProxy*> digPlanes_;
  std::vector<std::string> missingFloorTemplates_;
  bool loggedDigLevel_ = false;
};

}  // namespace game
