#pragma once
// The bottom of the main window: the shop, missions, research and
// achievement buttons (the last two with count badges), the big collect
// button with the current factory's cash box, and the world navigation
// (previous and next factory, the portal to the next world, the reset at the
// end of the last world). It only shows the model's state and forwards
// presses.
#include <string>

#include "core/send.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class BottomPanelProxy : public BusReceiver {
 public:
  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  eng::Button* btnShop = nullptr;
  eng::Button* btnMission = nullptr;
  eng::Button* btnCollect = nullptr;
  eng::Button* btnNext = nullptr;
  eng::Button* btnPre = nullptr;
  eng::Button* btnPortal = nullptr;
  eng::Button* btnReset = nullptr;
  eng::Button* btnUpgrade = nullptr;
  eng::Button* btnAchievement = nullptr;
  eng::Text* txtCoin = nullptr;
  eng::Text* txtAchTip = nullptr;
  eng::Text* txtMissionTip = nullptr;
  eng::GameObject* achTipTR = nullptr;
  eng::GameObject* missionTipTR = nullptr;
  eng::ParticleSystem* psCoin = nullptr;

  // Finds the controls under item and adds the button listeners.
  void Init(eng::GameObject* item);
  void OpenPanel();
  void ClosePanel();
  // The buttons that wait for the first income: shop, missions, collect,
  // research, achievements.
  void ShowButtons(bool show);

  void RefreshAll();
  void RefreshCoin();
  void RefreshWorldButtons();
  void RefreshMissionTip();
  void RefreshAchievementTip();

  void OnCollectClick();
  void OnNextClick();
  void OnPreClick();
  void OnPortalClick();

 private:
  void OnFactoryChange(const Objs& objs);
  void OnFactoryCoinChange(const Objs& objs);
  void OnFloorUnlock(const Objs& objs);
  void OnAchievementChange(const Objs& objs);
  void OnUnlockAllView(const Objs& objs);
  void OnResetWorld(const Objs& objs);
  void OnMissionTip(const Objs&) { RefreshMissionTip(); }
  void Listen(bool on);

  // The badge's text, kept so it is replaced only when the count differs.
  int32_t achCount_ = -1;
  int32_t missionCount_ = -1;
};

}  // namespace game
