#pragma once
// The collect panel in front of a well or bend factory: the factory's cash
// box and its income per second.
#include "engine/scene/game_object.h"

namespace game {

class FactoryView;

class FactoryCollectUI {
 public:
  // Over the factory's "collectUI" child (may be missing: nothing shows).
  explicit FactoryCollectUI(eng::GameObject* go);

  void SetData(FactoryView* _factoryView);
  void ClearData();
  // "txtCurCoin": the factory's cash box.
  void RefreshCoin();
  // "txtEarn": "<income>/s" with the boosts and the speed boost applied.
  void RefreshIncome();

  eng::GameObject* ItemGO = nullptr;
  eng::GameObject* txtEarn = nullptr;
  eng::GameObject* txtCurCoin = nullptr;
  FactoryView* factoryView = nullptr;
};

}  // namespace game
