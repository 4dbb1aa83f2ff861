/*
 * Presents one floor's next prestige stage and performs the upgrade after a reward video. The
 * static OpenWindow hands over the floor, SetFloor stores and draws it, and OnClose drops it
 * again. Opening numbers tie a video to the offer that started it. While the window is registered
 * for messages, a prestige or language change redraws the texts through Refresh.
 */
#include "windows/reset_floor_window.h"

#include <string>

#include "core/number_format.h"
#include "economy/floor_info.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_language.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "ResetFloorWindow";
}  // namespace

void ResetFloorWindow::OpenWindow(FloorInfo* floor) {
  if (!floor) return;
  ResetFloorWindow* window = Instance();
  if (!window) return;
  // The floor goes in first, so the texts are already drawn for it when the window opens.
  window->SetFloor(floor);
  WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
}

void ResetFloorWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  txtCurStage = FindCtrl<eng::Text>(&root, kName, "Root/BG/txtCurStage");
  txtNextStage = FindCtrl<eng::Text>(&root, kName, "Root/BG/BG/txtNextStage");
  txtProfit = FindCtrl<eng::Text>(&root, kName, "Root/BG/BG/txtProfit");
  imgIcon = FindCtrl<eng::Image>(&root, kName, "Root/BG/BG/imgIcon");
  btnAD = FindCtrl<eng::Button>(&root, kName, "Root/BG/Buttons/btnAD");
  btnClose = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnClose");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnAD, [self] {
    if (ResetFloorWindow* w = self.Get()) w->OnADClick();
  });
  Util::AddListener(btnClose, [self] {
    if (self) WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
  });
}

void ResetFloorWindow::SetFloor(FloorInfo* floor) {
  // A plain pointer: the window borrows the floor and does not delete it.
  floor_ = floor;
  ++openSerial_;
  Refresh();
}

void ResetFloorWindow::Refresh() {
  // Covers a message that arrives while no floor is set.
  if (!floor_) return;
  const int32_t p = floor_->PrestigeLv();
  // At prestige level 0 this picks "ranking1", the current stage reads 0 and the next one 1.
  Util::SetSprite(imgIcon, "ranking" + std::to_string(p + 1), "UI");
  Util::SetTextFormat(txtCurStage, "Stage {0} - {1}", {p, RefLanguage::GetValue("MAX")});
  Util::SetTextFormat(txtNextStage, "Stage {0}", {p + 1});
  // The value less 1 is the gain alone: a result of 4 passes 3 to the formatter.
  Util::SetTextFormat(txtProfit, "Profit + {0}", {FormatNumber(floor_->GetPrestigeProfit(p + 1) - 1, "0%")});
  // A floor prestiged as often as its position allows has no next stage.
  if (btnAD) btnAD->SetInteractable(!floor_->IsPrestigeMax());
}

void ResetFloorWindow::OnADClick() {
  if (!floor_ || floor_->IsPrestigeMax() || !hasOpen) return;
  const uint32_t serial = openSerial_;
  MyAdManager::Instance().ShowRewardAD(std::string(eng::ToString(AdType::Prestige)), [self = eng::MakeWeak(*this), serial] {
    ResetFloorWindow* w = self.Get();
    // The weak reference covers a destroyed window, the number a changed offer, and floor_ a
    // cleared one.
    if (!w || w->openSerial_ != serial || !w->hasOpen || !w->floor_) return;
    w->floor_->PrestigeUpgrade();
    WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
  });
}

void ResetFloorWindow::InitMsg() {
  Send::RegisterMsg(SendType::FloorPrestigeUpgrade, BroadcastCallBack(this, &ResetFloorWindow::OnPrestige));
  // "MAX" is an argument of the stage text: a new language rewrites it.
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &ResetFloorWindow::OnPrestige));
}

// Has to mirror InitMsg pair by pair; a message added there needs its line here.
void ResetFloorWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::FloorPrestigeUpgrade, BroadcastCallBack(this, &ResetFloorWindow::OnPrestige));
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &ResetFloorWindow::OnPrestige));
}

void ResetFloorWindow::OnClose() {
  floor_ = nullptr;
  // Counted on closing as well as in SetFloor: a video begun at 5 finds 6 after closing and 7
  // after reopening, and so upgrades nothing.
  ++openSerial_;
}

}  // namespace game
