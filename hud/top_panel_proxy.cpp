/*
 * Drives the top panel of the main window by mapping bus messages to small refresh methods. Init
 * binds the controls and click listeners and must come first; OpenPanel then subscribes and
 * redraws everything, and ClosePanel unsubscribes. The refresh methods read the managers afresh
 * and keep no copy of the game state, so they can run in any order. Visibility of the whole panel
 * is separate: it goes through SetShow and depends on allowShow.
 */
#include "hud/top_panel_proxy.h"

#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/factory_mgr.h"
#include "goals/sign_mgr.h"
#include "hud/hud_controls.h"
#include "hud/top_data_window.h"
#include "scene/camera_view_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {
constexpr std::string_view kName = "MainWindow/Root/Top";
}  // namespace

void TopPanelProxy::Init(eng::GameObject* item) {
  ItemGO = item;
  Trans = item ? &item->GetTransform() : nullptr;
  btnSpin = hud::Control<eng::Button>(item, kName, "btnSpin");
  btnSign = hud::Control<eng::Button>(item, kName, "btnSign");
  signTip = hud::Child(item, kName, "btnSign/tip");
  btnMultiple = hud::Control<eng::Button>(item, kName, "btnMultiple");
  txtMultiple = hud::Control<eng::Text>(item, kName, "btnMultiple/txtMultiple");
  btnNewFloor = hud::Control<eng::Button>(item, kName, "btnNewFloor");
  btnFactory = hud::Control<eng::Button>(item, kName, "LeftPanel/Btnfactory");
  factoryTip = hud::Child(item, kName, "LeftPanel/Btnfactory/bg");
  timePanelProxy.Init(hud::Child(item, kName, "LeftPanel/TimeProgress"));
  ceoPanelProxy.Init(hud::Child(item, kName, "LeftPanel/CEO"));
  Util::AddListener(btnSpin, [] { WindowMgr::Instance().OpenWindow("SpinWindow"); });
  Util::AddListener(btnMultiple, [] { WindowMgr::Instance().OpenWindow("ShopWindow"); });
  Util::AddListener(btnSign, [] { WindowMgr::Instance().OpenWindow("SignWindow"); });
  Util::AddListener(btnNewFloor, [] { Send::SendMsg(SendType::CameraToLastDig); });
  Util::AddListener(btnFactory, [] {
    // The bar is looked up at click time, so the button does nothing while there is none. The bar
    // also ignores the click if a farm switch is already running.
    if (TopDataWindow* bar = TopDataWindow::Instance()) bar->ShowFarm(true);
  });
}

void TopPanelProxy::OpenPanel() {
  Listen(true);
  timePanelProxy.OpenPanel();
  // Messages sent while the panel was closed were not received, so everything is read again here.
  RefreshAll();
}

void TopPanelProxy::ClosePanel() {
  Listen(false);
  timePanelProxy.ClosePanel();
}

void TopPanelProxy::Listen(bool on) {
  // One table serves both directions, so whatever OpenPanel registers, ClosePanel removes. A new
  // message needs just one more bind line.
  auto bind = [on](SendType type, const BroadcastCallBack& cb) {
    if (on) Send::RegisterMsg(type, cb);
    else Send::UnregisterMsg(type, cb);
  };
  bind(SendType::GoldChange, {this, &TopPanelProxy::OnNewFloorChange});
  bind(SendType::FactoryChange, {this, &TopPanelProxy::OnNewFloorChange});
  bind(SendType::CameraClosetChange, {this, &TopPanelProxy::OnNewFloorChange});
  bind(SendType::DiamondChange, {this, &TopPanelProxy::OnFarmTipChange});
  bind(SendType::FloorUnlock, {this, &TopPanelProxy::OnFloorUnlock});
  bind(SendType::FloorUpgrade, {this, &TopPanelProxy::OnFarmEntryChange});
  bind(SendType::TotalBoostMulChange, {this, &TopPanelProxy::OnMultipleChange});
  bind(SendType::HideTopPanel, {this, &TopPanelProxy::OnHide});
  bind(SendType::ShowTopPanel, {this, &TopPanelProxy::OnShow});
  bind(SendType::UnlockAllView, {this, &TopPanelProxy::OnShow});
  bind(SendType::ResetWorld, {this, &TopPanelProxy::OnFarmEntryChange});
  bind(SendType::SignDayChange, {this, &TopPanelProxy::OnSignChange});
  bind(SendType::RefreshDaily, {this, &TopPanelProxy::OnSignChange});
}

void TopPanelProxy::Update(float deltaTime) { timePanelProxy.Update(deltaTime); }

// allowShow blocks showing but not hiding. A show request made while it is false hides the panel
// and is not remembered, so SetShow must be called again after the flag is set.
void TopPanelProxy::SetShow(bool show) { Util::SetActiveExpand(ItemGO, show && allowShow); }

void TopPanelProxy::RefreshAll() {
  RefreshNewFloor();
  RefreshFarmEntry();
  RefreshMultiple();
  RefreshSignTip();
}

void TopPanelProxy::RefreshSignTip() { Util::SetActiveExpand(signTip, SignMgr::Instance().HasCanSign()); }

void TopPanelProxy::RefreshNewFloor() {
  if (!btnNewFloor) return;
  const FactoryMgr& mgr = FactoryMgr::Instance();
  // All three conditions must hold. Gold, factory, camera and floor unlock messages lead here, but
  // a change of InPortal alone does not redraw the button until one of them arrives.
  const bool show = mgr.CanDig() && CameraViewMgr::Instance().IsClosest() && !mgr.InPortal;
  Util::SetActiveExpand(&btnNewFloor->Owner(), show);
}

void TopPanelProxy::RefreshFarmEntry() {
  if (btnFactory) {
    // The entry appears once floor 2 of factory 1 has a level above 0. A missing factory or floor
    // counts as not reached and hides the button.
    const FactoryInfo* first = FactoryMgr::Instance().GetFacotryInfoFromID(1);
    const FloorInfo* floor = first ? first->GetFloorInfoFromID(2) : nullptr;
    Util::SetActiveExpand(&btnFactory->Owner(), floor && floor->Level() > 0);
  }
  // Stands outside the check above, so the dot is updated even when the button was not found.
  RefreshFarmTip();
}

void TopPanelProxy::RefreshFarmTip() {
  // The farm's own upgrades join the CEOs' when the farm lands.
  Util::SetActiveExpand(factoryTip, CEOMgr::Instance().CanUnlockOrUpgrade());
}

void TopPanelProxy::RefreshMultiple() {
  if (!txtMultiple) return;
  const std::optional<std::string> des = BoostMgr::Instance().GetBoostMulDes();
  // With no description to show, the label falls back to a neutral multiplier instead of keeping
  // stale text.
  txtMultiple->SetText(des ? *des : std::string("x1"));
}

void TopPanelProxy::OnFloorUnlock(const Objs&) {
  RefreshNewFloor();
  RefreshFarmEntry();
}

}  // namespace game
