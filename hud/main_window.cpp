/*
 * Ties the three HUD panels to the window's life cycle and the message bus. InitCtrl creates the
 * proxies, OnOpen and OnClose forward to them in pairs, and Tick drives the flying reward and the
 * top panel. ShowBtn holds the shared button state, which is checked before opening and after a
 * floor unlock until there is income.
 */
#include "hud/main_window.h"

#include "economy/factory_mgr.h"
#include "ui/window_ctrl.h"
#include "ui/util_ui.h"

namespace game {

namespace {
constexpr std::string_view kName = "MainWindow";
}  // namespace

void MainWindow::InitCtrl() {
  root = FindCtrlObject(&Owner(), kName, "Root");
  topPanelProxy = std::make_unique<TopPanelProxy>();
  topPanelProxy->Init(FindCtrlObject(&Owner(), kName, "Root/Top"));
  flyRewardProxy = std::make_unique<FlyRewardProxy>();
  flyRewardProxy->Init(FindCtrlObject(&Owner(), kName, "Root/FlyReward"));
  bottomPanelProxy = std::make_unique<BottomPanelProxy>();
  bottomPanelProxy->Init(FindCtrlObject(&Owner(), kName, "Root/Bottom"));
}

void MainWindow::OnPreOpen() { ShowBtn(); }

void MainWindow::OnOpen() {
  if (topPanelProxy) topPanelProxy->OpenPanel();
  if (flyRewardProxy) flyRewardProxy->OpenPanel();
  if (bottomPanelProxy) bottomPanelProxy->OpenPanel();
}

void MainWindow::OnClose() {
  if (topPanelProxy) topPanelProxy->ClosePanel();
  if (flyRewardProxy) flyRewardProxy->ClosePanel();
  if (bottomPanelProxy) bottomPanelProxy->ClosePanel();
}

void MainWindow::InitMsg() {
  // Each pair here has its counterpart in ClearMsg; a message added to one belongs in the other
  // too.
  Send::RegisterMsg(SendType::FloorUnlock, {this, &MainWindow::OnFloorUnlock});
  Send::RegisterMsg(SendType::ShowFarm, {this, &MainWindow::OnShowFarm});
  Send::RegisterMsg(SendType::ResetWorld, {this, &MainWindow::OnResetWorld});
}

void MainWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::FloorUnlock, {this, &MainWindow::OnFloorUnlock});
  Send::UnregisterMsg(SendType::ShowFarm, {this, &MainWindow::OnShowFarm});
  Send::UnregisterMsg(SendType::ResetWorld, {this, &MainWindow::OnResetWorld});
}

void MainWindow::ShowBtn() {
  // Once true, the flag ends the checks, so a later loss of income does not hide the buttons; a
  // false result leaves the next call free to ask again.
  if (isShowBtn) return;
  isShowBtn = FactoryMgr::Instance().HasIncome();
  if (topPanelProxy) {
    topPanelProxy->allowShow = isShowBtn;
    topPanelProxy->SetShow(isShowBtn);
  }
  if (bottomPanelProxy) bottomPanelProxy->ShowButtons(isShowBtn);
}

void MainWindow::Tick(float deltaTime) {
  if (!hasOpen) return;
  if (flyRewardProxy) flyRewardProxy->Update(deltaTime);
  if (topPanelProxy) topPanelProxy->Update(deltaTime);
}

void MainWindow::OnFloorUnlock(const Objs&) { ShowBtn(); }

void MainWindow::OnShowFarm(const Objs& objs) {
  const auto* show = Arg<bool>(objs, 0);
  // A missing or mistyped argument counts as false, which leaves the main root shown.
  Util::SetActiveExpand(root, !(show && *show));
}

void MainWindow::OnResetWorld(const Objs&) {
  // Without a visible reward nothing is sent, so the message goes out only for a reward that this
  // reset took away.
  if (!flyRewardProxy || !flyRewardProxy->Visible()) return;
  flyRewardProxy->Hide();
  // The boost manager waits for the hide before it sends the next one.
  Send::SendMsg(SendType::HideFlyReward);
}

}  // namespace game
