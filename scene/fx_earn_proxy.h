#pragma once
// The coin pop-up over a floor when one of its products is sold: "+gain"
// (and the boost multiple on a second line while a boost runs), facing the
// camera, for 2 seconds; then the object goes back to the pool.
#include "economy/product_info.h"
#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"

namespace eng {
class Animator;
class TextMesh;
}  // namespace eng

namespace game {

class BaseFloorView;

class FxEarnProxy : public eng::Component {
 public:
  static constexpr float LIFE_TIME = 2.0f;

  void Awake() override;
  void OnDestroy() override;

  void SetData(double gain, BaseFloorView* _floorView);
  void ClearData();

  eng::Animator* animEarn = nullptr;
  eng::TextMesh* txtEarn = nullptr;
  ItemState State = ItemState::None;
  BaseFloorView* FloorView = nullptr;

 private:
  // The 2 s life: a delayed call on the tweens, linked to this object.
  eng::Tween lifeTW;
};

// Registers "FxEarnProxy" (no fields) for templates.
void RegisterFxEarnProxy();

}  // namespace game
