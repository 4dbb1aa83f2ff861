#pragma once
// The floor's panel over its "upgrade" child: income, level, stars and fill
// of the current step, the prestige medal, the upgrade button (or the reset
// button once the floor is at its top level and can still be prestiged) and,
// while the floor waits to be unlocked, the unlock button.
//
// The buy-amount toggle ("bg/btnAmount") cycles x1 -> x10 -> Max -> x1. At
// x1 (the default) the panel behaves exactly like a single-level panel. x10
// and Max buy several levels in one press, each through FloorInfo.TryUpgrade,
// so every level sends its messages and stores its value as a single press
// would. The amount is kept per panel.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_event.h"

namespace eng {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Shadow;
class Text;
}  // namespace eng

namespace game {

class BaseFloorView;
class FloorInfo;

FACTORY_ENUM(BuyAmount, One = 0, Ten = 1, Max = 2)

class FloorUI {
 public:
  static constexpr const char* COLOR_UNLOCK = "#FFC800FF";
  static constexpr const char* COLOR_LOCK = "#905424FF";
  static constexpr const char* SHADOW_COLOR_UNLOCK = "#FF7100FF";
  static constexpr const char* SHADOW_COLOR_LOCK = "#764015FF";
  // Levels bought by one x10 press at most.
  static constexpr int32_t TEN_LEVELS = 10;

  // Binds the panel's children and the button listeners.
  explicit FloorUI(eng::GameObject& go);
  ~FloorUI();
  FloorUI(const FloorUI&) = delete;
  FloorUI& operator=(const FloorUI&) = delete;

  void SetData(BaseFloorView* _floorView);
  void ClearData();
  void Refresh();
  void RefreshIncome();
  void RefreshUnlock();
  void SetStar();

  void OnUpgradeClick();
  void OnUnlockClick();
  void OnResetClick();
  // x1 -> x10 -> Max -> x1.
  void OnAmountClick();

  BuyAmount GetBuyAmount() const { return buyAmount_; }
  void SetBuyAmount(BuyAmount amount);
  // The levels the next upgrade press would buy at the current cash (0 when
  // not even one is affordable) and their summed cost; with 0 levels the
  // cost is that of the next single level.
  int32_t LevelsToBuy() const;
  double CostOfLevels(int32_t levels) const;

  eng::GameObject* ItemGO = nullptr;
  BaseFloorView* floorView = nullptr;
  game::FloorInfo* FloorInfo = nullptr;

  eng::GameObject* root = nullptr;
  eng::Text* txtLevel = nullptr;
  eng::GameObject* fillBG = nullptr;
  eng::Image* imgFill = nullptr;
  eng::Image* imgMedal = nullptr;
  eng::Image* imgBtn = nullptr;
  eng::Shadow* imgShadow = nullptr;
  eng::Button* btnUpgrade = nullptr;
  eng::Text* txtCost = nullptr;
  eng::Text* txtIncome = nullptr;
  eng::Button* btnReset = nullptr;
  eng::Button* btnUnlock = nullptr;
  eng::Animator* animUnlock = nullptr;
  eng::Image* imgUnlock = nullptr;
  eng::Shadow* shadowUnlock = nullptr;
  eng::Text* txtUnlockCost = nullptr;
  eng::ParticleSystem* psCoin = nullptr;
  eng::GameObject* startsTR = nullptr;
  std::vector<eng::GameObject*> starList;
  eng::Button* btnAmount = nullptr;
  eng::Text* txtAmount = nullptr;

 private:
  void RefreshCost();
  void RefreshAmountText();
  // The most levels a press may buy in the current mode.
  int32_t AmountCap() const;

  BuyAmount buyAmount_ = BuyAmount::One;
  eng::WeakRef<eng::GameObject> self_;
  std::vector<std::pair<eng::Button*, eng::ListenerId>> listeners_;
  eng::Color colorUnlock_, colorLock_, shadowUnlock_, shadowLock_;
};

}  // namespace game
