#include "model_windows/shop_window.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "monetization/my_ad_manager.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "ShopWindow";
}  // namespace

void ShopWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  scroll_ = FindCtrl<eng::ScrollRect>(root, kName, "Root/Scroll");
  groupParent = FindCtrlObject(root, kName, "Root/Scroll/groups");
  timeWarpGO = FindCtrlObject(root, kName, "Root/Scroll/groups/TimeWarp");
  boostGO = FindCtrlObject(root, kName, "Root/Scroll/groups/Boost");
  timeWarpGroup.Init(timeWarpGO, kName);
  boostGroup.Init(boostGO, kName);
  noAdsPanel = FindCtrlObject(root, kName, "Root/Scroll/groups/NoAds");
  iapPanel = FindCtrlObject(root, kName, "Root/Scroll/groups/IAP");
  btnRestore = FindCtrl<eng::Button>(root, kName, "Root/Scroll/groups/Restore/btnRestore");
  // No purchase is sold in this build: the panels' places and the restore
  // button stay hidden.
  Util::SetActiveExpand(noAdsPanel, false);
  Util::SetActiveExpand(iapPanel, false);
  if (btnRestore) Util::SetActiveExpand(&btnRestore->Owner(), false);
  Util::SetActiveExpand(FindCtrlObject(root, kName, "Root/Scroll/groups/Restore"), false);
}

void ShopWindow::OnPreOpen() {
  if (groupParent) {
    if (auto* rect = groupParent->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (scroll_) scroll_->StopMovement();
  RefreshList();
  MyAdManager::Instance().HideBannerAD();
  // The purchase panels (built on iapPanel and noAdsPanel) will check the
  // store's state here when purchases are part of the game.
}

void ShopWindow::OnOpen() { Send::SendMsg(SendType::ShowTopClose, {std::string(kName)}); }

void ShopWindow::OnClose() { MyAdManager::Instance().ShowBannerAD(); }

void ShopWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, {this, &ShopWindow::OnCurrencyChange});
  Send::RegisterMsg(SendType::FloorUpgrade, {this, &ShopWindow::OnCurrencyChange});
}

void ShopWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, {this, &ShopWindow::OnCurrencyChange});
  Send::UnregisterMsg(SendType::FloorUpgrade, {this, &ShopWindow::OnCurrencyChange});
}

void ShopWindow::RefreshList() {
  timeWarpGroup.RefreshList();
  boostGroup.RefreshList();
}

}  // namespace game
