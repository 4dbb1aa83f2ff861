#pragma once
// The welcome-back offer after an absence of five minutes or more: the whole
// income of the capped absence in cash, once (collect), twice (a rewarded
// advertisement "Offline") or three times (50 diamonds). The factories' own
// reduced offline share is paid by the model, whatever the player picks here.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
 public:
  static constexpr int32_t kDiamondPrice = 50;
  static constexpr int32_t kFlyCoins = 20;

  eng::Text* txtReward = nullptr;
  eng::Text* txtTime = nullptr;
  eng::Text* txtPrice = nullptr;
  eng::Button* btnClose = nullptr;
  eng::Button* btnAD = nullptr;
  eng::Button* btnDiamond = nullptr;

  // Opens the offer for off seconds away; nothing opens when the income of
  // that time is 0 or less (or not a number).
  static void OpenWindow(int64_t off);
  // The total income of all factories over off seconds.
  static double CountReward(int64_t off);

  double Reward() const { return reward_; }
  // The three answers. Each pays at most once per opening.
  void OnCloseClick();
  void OnADClick();
  void OnDiamondClick();

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;

 private:
  // Pays reward x mul in cash, sends the flying coins and closes.
  void Collect(int32_t mul);
  void Refresh();

  double reward_ = 0;
  int64_t off_ = 0;
  bool paid_ = true;
  bool interAfterClose_ = false;
  // Raised at every opening; an advertisement finishing after its window
  // closed (or reopened) pays nothing.
  uint32_t openSerial_ = 0;
};

}  // namespace game
