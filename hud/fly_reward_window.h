#pragma once
// The offer of a tapped flying reward: cash (five minutes of income), a boost
// or auto-collect, each for a rewarded advertisement named after the type
// ("Coin", "Boost", "AutoCollect"). Closing without watching asks for an
// interstitial once the window has closed.
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "hud/time_panel_proxy.h"
#include "ui/base_window_wrapper.h"

namespace game {

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
 public:
  eng::Text* txtTitle = nullptr;
  eng::Text* txtDes = nullptr;
  eng::Text* txtTime = nullptr;
  eng::Text* txtAmount = nullptr;
  eng::Image* imgIcon = nullptr;
  eng::Button* btnAD = nullptr;
  eng::Text* txtAD = nullptr;
  eng::Button* btnClose = nullptr;
  FlyRewardType curType = FlyRewardType::Coin;
  double reward = 0;

  // Fills the window for the offer and opens it.
  static void Open(FlyRewardType type, double reward);

  void InitCtrl() override;
  void OnPreOpen() override;
  void Refresh();
  void OnADClick();
  void OnCloseClick();
  // The reward of a watched advertisement, then the window closes.
  static void Grant(FlyRewardType type, double reward);
};

}  // namespace game
