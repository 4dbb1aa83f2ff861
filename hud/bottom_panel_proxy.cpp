/*
 * Binds the bottom bar's controls and keeps them in step with the factory, mission and achievement
 * managers. Init finds the controls that the Refresh methods write to, so it comes before
 * OpenPanel, which subscribes to the bus and redraws everything; ClosePanel unsubscribes. A press
 * opens a window or sends a message, and incoming messages lead back to the Refresh methods. These
 * read the managers afresh each time; the panel itself remembers only the two badge counts.
 */
#include "hud/bottom_panel_proxy.h"

#include <string>

#include "economy/factory_mgr.h"
#include "engine/anim/particle_system.h"
#include "goals/achievement_mgr.h"
#include "goals/mission_mgr.h"
#include "ui/window_ctrl.h"
#include "refdata/tool_mgr.h"
#include "sdk/platform_manager.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {

constexpr std::string_view kName = "MainWindow/Root/Bottom";

void SetShown(eng::Button* button, bool show) {
  if (button) Util::SetActiveExpand(&button->Owner(), show);
}

// The listener owns a copy of the name, since a view could outlive its text by the time of a
// press.
void OpenOnClick(eng::Button* button, std::string_view window) {
  Util::AddListener(button, [name = std::string(window)] { WindowMgr::Instance().OpenWindow(name); });
}

}  // namespace

void BottomPanelProxy::Init(eng::GameObject* item) {
  ItemGO = item;
  Trans = item ? &item->GetTransform() : nullptr;
  btnShop = FindCtrl<eng::Button>(item, kName, "btnShop");
  // The lookup goes by this string, so its spelling has to match the scene object, as in the two
  // tip paths below.
  btnMission = FindCtrl<eng::Button>(item, kName, "btnMisson");
  btnCollect = FindCtrl<eng::Button>(item, kName, "btnCollect");
  btnNext = FindCtrl<eng::Button>(item, kName, "btnNext");
  btnPre = FindCtrl<eng::Button>(item, kName, "btnPre");
  btnPortal = FindCtrl<eng::Button>(item, kName, "btnPortal");
  btnReset = FindCtrl<eng::Button>(item, kName, "btnReset");
  btnUpgrade = FindCtrl<eng::Button>(item, kName, "btnUpgrade");
  btnAchievement = FindCtrl<eng::Button>(item, kName, "btnAchievement");
  txtCoin = FindCtrl<eng::Text>(item, kName, "btnCollect/txtGold");
  txtAchTip = FindCtrl<eng::Text>(item, kName, "btnAchievement/tip/Text");
  txtMissionTip = FindCtrl<eng::Text>(item, kName, "btnMisson/tip/Text");
  achTipTR = FindCtrlObject(item, kName, "btnAchievement/tip");
  missionTipTR = FindCtrlObject(item, kName, "btnMisson/tip");
  psCoin = FindCtrl<eng::ParticleSystem>(item, kName, "btnCollect/FX_box_ui");

  OpenOnClick(btnShop, "ShopWindow");
  OpenOnClick(btnMission, "MissionWindow");
  OpenOnClick(btnUpgrade, "UpgradeWindow");
  OpenOnClick(btnAchievement, "AchievementWindow");
  OpenOnClick(btnReset, "GameClearWindow");
  // These listeners capture this, so the panel must stay at its address for as long as the buttons
  // can be pressed.
  Util::AddListener(btnCollect, [this] { OnCollectClick(); });
  Util::AddListener(btnNext, [this] { OnNextClick(); });
  Util::AddListener(btnPre, [this] { OnPreClick(); });
  Util::AddListener(btnPortal, [this] { OnPortalClick(); });
}

void BottomPanelProxy::OpenPanel() {
  Listen(true);
  RefreshAll();
}

void BottomPanelProxy::ClosePanel() { Listen(false); }

// One list serves both directions, so a message added here is also removed on close. Registering
// alone would leave the bus with a pointer to a closed panel.
void BottomPanelProxy::Listen(bool on) {
  auto bind = [on](SendType type, const BroadcastCallBack& cb) {
    if (on) Send::RegisterMsg(type, cb);
    else Send::UnregisterMsg(type, cb);
  };
  bind(SendType::FactoryChange, {this, &BottomPanelProxy::OnFactoryChange});
  bind(SendType::FloorUnlock, {this, &BottomPanelProxy::OnFloorUnlock});
  bind(SendType::FactoryCoinChange, {this, &BottomPanelProxy::OnFactoryCoinChange});
  // A new number format changes the text but not the amount, so the coin handler simply writes the
  // label again.
  bind(SendType::NotationChange, {this, &BottomPanelProxy::OnFactoryCoinChange});
  bind(SendType::MissionTip, {this, &BottomPanelProxy::OnMissionTip});
  bind(SendType::WorldChange, {this, &BottomPanelProxy::OnAchievementChange});
  bind(SendType::AchievementProfitChange, {this, &BottomPanelProxy::OnAchievementChange});
  bind(SendType::AchievementCanComplete, {this, &BottomPanelProxy::OnAchievementChange});
  bind(SendType::UnlockAllView, {this, &BottomPanelProxy::OnUnlockAllView});
  bind(SendType::ResetWorld, {this, &BottomPanelProxy::OnResetWorld});
}

// The four navigation buttons are left out because RefreshWorldButtons decides them from the
// factory state.
void BottomPanelProxy::ShowButtons(bool show) {
  SetShown(btnShop, show);
  SetShown(btnMission, show);
  SetShown(btnCollect, show);
  SetShown(btnUpgrade, show);
  SetShown(btnAchievement, show);
}

void BottomPanelProxy::RefreshAll() {
  RefreshCoin();
  RefreshWorldButtons();
  RefreshMissionTip();
  RefreshAchievementTip();
}

void BottomPanelProxy::RefreshCoin() {
  const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  // Without a current factory the label shows the text for 0.
  if (txtCoin) txtCoin->SetText(ToolMgr::Instance().ACNum(factory ? factory->Coin() : 0.0, false, 3));
}

void BottomPanelProxy::RefreshWorldButtons() {
  const FactoryMgr& mgr = FactoryMgr::Instance();
  SetShown(btnNext, mgr.IsShowNextWorld());
  SetShown(btnPre, mgr.IsShowPreWorld());
  SetShown(btnPortal, mgr.IShowPortalworld());
  SetShown(btnReset, mgr.IShowResetworld());
}

void BottomPanelProxy::RefreshMissionTip() {
  const int32_t count = MissionMgr::Instance().CompleteCount;
  Util::SetActiveExpand(missionTipTR, count > 0);
  // At 0 the badge is hidden but its text and missionCount_ stay. Going 3, 0, 3 therefore writes
  // nothing the second time, as the label still reads 3. The starting value -1 makes the first
  // positive count get written.
  if (count > 0 && count != missionCount_ && txtMissionTip) {
    txtMissionTip->SetText(std::to_string(count));
    missionCount_ = count;
  }
}

void BottomPanelProxy::RefreshAchievementTip() {
  const int32_t count = AchievementMgr::Instance().GetCanCompleteCount();
  Util::SetActiveExpand(achTipTR, count > 0);
  // achCount_ changes only together with the text; setting it elsewhere would leave an old number
  // on the badge.
  if (count > 0 && count != achCount_ && txtAchTip) {
    txtAchTip->SetText(std::to_string(count));
    achCount_ = count;
  }
}

void BottomPanelProxy::OnCollectClick() {
  // Sent on every press, even with an empty box, and ahead of CollectCoin.
  Send::SendMsg(SendType::FactoryCoinCollect);
  FactoryMgr& mgr = FactoryMgr::Instance();
  FactoryInfo* factory = mgr.GetCurrentFactory();
  // An empty box plays no effect and adds no click to the platform's count.
  if (factory && factory->Coin() > 0) {
    factory->CollectCoin();
    if (psCoin) psCoin->Play();
    PlatformManager::Instance().addClickTimes();
  }
  // The panel listens to this message itself, so its own label is refreshed through
  // OnFactoryCoinChange and needs no direct call here.
  Send::SendMsg(SendType::FactoryCoinChange, {mgr.CurFactoryID()});
}

void BottomPanelProxy::OnNextClick() { Send::SendMsg(SendType::NextFactory); }

void BottomPanelProxy::OnPreClick() {
  // OnPortalClick hides the top panel, so the way back asks for it again without relying on a
  // later FactoryChange.
  Send::SendMsg(SendType::ShowTopPanel);
  Send::SendMsg(SendType::PreFactory);
}

void BottomPanelProxy::OnPortalClick() {
  Send::SendMsg(SendType::ShowPortal);
  Send::SendMsg(SendType::HideTopPanel);
}

void BottomPanelProxy::OnFactoryChange(const Objs&) {
  RefreshCoin();
  RefreshWorldButtons();
  Send::SendMsg(SendType::ShowTopPanel);
}

// The next factory opens with the current one's first floor: the arrow
// must not wait for the next factory change to appear.
void BottomPanelProxy::OnFloorUnlock(const Objs&) { RefreshWorldButtons(); }

void BottomPanelProxy::OnFactoryCoinChange(const Objs&) { RefreshCoin(); }

void BottomPanelProxy::OnAchievementChange(const Objs&) { RefreshAchievementTip(); }

void BottomPanelProxy::OnUnlockAllView(const Objs&) {
  // ShowButtons covers only the five main buttons; RefreshAll then settles the navigation buttons,
  // badges and coin label.
  ShowButtons(true);
  RefreshAll();
}

void BottomPanelProxy::OnResetWorld(const Objs&) { RefreshAll(); }

}  // namespace game
