#pragma once
// The main window over the factory scene: the top panel, the bottom panel and
// the flying reward. The HUD's buttons wait for the first income: until the
// factories earn, only the world navigation shows; once shown they stay for
// the rest of the run.
#include <memory>

#include "core/send.h"
#include "hud/bottom_panel_proxy.h"
#include "hud/fly_reward_proxy.h"
#include "hud/top_panel_proxy.h"
#include "ui/base_window_wrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow>, public BusReceiver {
 public:
  eng::GameObject* root = nullptr;
  bool isShowBtn = false;
  std::unique_ptr<FlyRewardProxy> flyRewardProxy;
  std::unique_ptr<TopPanelProxy> topPanelProxy;
  std::unique_ptr<BottomPanelProxy> bottomPanelProxy;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Tick(float deltaTime) override;

  // Latches the HUD buttons on at the first income.
  void ShowBtn();

  void OnFloorUnlock(const Objs& objs);
  void OnShowFarm(const Objs& objs);
  void OnResetWorld(const Objs& objs);
};

}  // namespace game
