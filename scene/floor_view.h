#pragma once
// Floor views of the Well factory (FloorView) and of its Bend variant
// (FloorView_3), whose floors sit pre-placed in the factory's scene and are
// only shown or hidden.
//
// Children bound by name: "Root", "Root/coinCount", "Root/Products",
// "Root/Path" (a Spline), "HealOnce02" (particles), "Root/line" (Animator;
// its children whose name contains "tube" are the step models) and
// "upgrade" (the floor panel).
#include "scene/base_floor_view.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

namespace game {

class FloorView : public BaseFloorView {
 public:
  FloorView(eng::GameObject& go, FactoryType animalType);

  void SetData(game::FloorInfo* floorInfo, float heigh, bool isUnlock, bool isRight) override;
  void ClearData() override;
  void ShowUpgradeEffect() override;

  // The local position of the floor at index (0 for the factory's first)
  // with the factory type's step heigh.
  static glm::vec3 FloorPosition(int32_t index, float heigh, const glm::vec3& addHeigh);

 protected:
  eng::Spline* ProductPath() const override { return path; }
  // Places the object and makes the view InUse (shared by both kinds).
  void BindFloor(game::FloorInfo* floorInfo);

  eng::Spline* path = nullptr;
  eng::ParticleSystem* psUpgrade = nullptr;
  eng::Animator* animUpgrade = nullptr;
};

class FloorView_3 : public FloorView {
 public:
  FloorView_3(eng::GameObject& go, FactoryType animalType);

  void SetData(game::FloorInfo* floorInfo, float heigh, bool isUnlock, bool isRight) override;
  void ClearData() override;
  void RefreshUnlock() override;
};

}  // namespace game
