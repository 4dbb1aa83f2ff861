#pragma once
// The top of the main window: the spin wheel, the boost multiplier (to the
// shop), the shortcut to the digging site, the farm entry with its attention
// dot, and the left column with the power-up timers and the CEO button.
//
// The panel follows HideTopPanel / ShowTopPanel (the portal, the factory
// slide) but never shows before the HUD's buttons were shown (MainWindow).
#include "core/send.h"
#include "hud/time_panel_proxy.h"

namespace game {

class TopPanelProxy : public BusReceiver {
 public:
  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  eng::Button* btnSpin = nullptr;
  // The daily sign-in calendar, with its dot while a day can be claimed.
  eng::Button* btnSign = nullptr;
  eng::GameObject* signTip = nullptr;
  eng::Button* btnMultiple = nullptr;
  eng::Text* txtMultiple = nullptr;
  eng::Button* btnNewFloor = nullptr;
  eng::Button* btnFactory = nullptr;
  eng::GameObject* factoryTip = nullptr;
  TimePanelProxy timePanelProxy;
  CEOPanelProxy ceoPanelProxy;
  // Set by the main window once the HUD's buttons show.
  bool allowShow = false;

  void Init(eng::GameObject* item);
  void OpenPanel();
  void ClosePanel();
  void Update(float deltaTime);
  void SetShow(bool show);

  void RefreshAll();
  void RefreshNewFloor();
  void RefreshFarmEntry();
  void RefreshFarmTip();
  void RefreshMultiple();
  void RefreshSignTip();

 private:
  void Listen(bool on);
  void OnNewFloorChange(const Objs&) { RefreshNewFloor(); }
  void OnFarmTipChange(const Objs&) { RefreshFarmTip(); }
  void OnFloorUnlock(const Objs&);
  void OnFarmEntryChange(const Objs&) { RefreshFarmEntry(); }
  void OnMultipleChange(const Objs&) { RefreshMultiple(); }
  void OnSignChange(const Objs&) { RefreshSignTip(); }
  void OnHide(const Objs&) { SetShow(false); }
  void OnShow(const Objs&) { SetShow(true); }
};

}  // namespace game
