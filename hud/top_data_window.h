#pragma once
// The currency bar over the main state: cash and diamonds in number notation,
// the buttons that buy more (the shop), the settings button, and a close
// button used by the farm and by windows that ask for it (ShowTopClose).
// Flying icons (ShowFlyCoin, ShowFarmFlyCoin) land on its icons.
#include <string>

#include <glm/glm.hpp>

#include "core/send.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class TopDataWindow : public BaseWindowWrapper<TopDataWindow>, public BusReceiver {
 public:
  static constexpr float kFlyRadius = 0.75f;

  eng::Text* txtCurrency = nullptr;
  eng::Text* txtDiamond = nullptr;
  eng::Image* imgCoin = nullptr;
  eng::Image* imgDiamond = nullptr;
  eng::Button* btnAddMoney = nullptr;
  eng::Button* btnAddDiamond = nullptr;
  eng::Button* btnSetting = nullptr;
  eng::Button* btnClose = nullptr;
  std::string closeWindowName;
  bool isFarm = false;
  float animMaskTime = 0.75f;
  eng::RoutineHandle coDelayShowFarm;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Tick(float deltaTime) override;

  // Both amounts from the current balances.
  void RefreshCurrency();
  void ShowClose(bool show);
  void OnCloseClick();
  // The farm switch behind the loading cover.
  void ShowFarm(bool show);
  // count icons from start (screen pixels) to the icon of currency
  // (0 cash, 1 diamonds; anything else flies to the origin with the cash icon).
  void FlyIcons(int32_t currency, const glm::vec2& start, const glm::vec2* target, int32_t count);
  // The screen centre of the icon of currency (the origin for an unknown one).
  glm::vec2 IconPosition(int32_t currency) const;

  void OnGoldChange(const Objs& objs);
  void OnShowTopClose(const Objs& objs);
  void OnShowFlyCoin(const Objs& objs);
  void OnShowFarm(const Objs& objs);
  void OnShowFarmFlyCoin(const Objs& objs);

  // The most icons one request flies (a bad count cannot flood the pool).
  static constexpr int32_t kMaxFlyIcons = 50;

 private:
  static eng::Routine DelayShowFarm(eng::WeakRef<TopDataWindow> self, bool show);
};

}  // namespace game
