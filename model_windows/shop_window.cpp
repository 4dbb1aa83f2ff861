/*
 * Binds the shop's groups to nodes of the window's hierarchy and keeps their rows current.
 * InitCtrl has to come first, since the refresh methods work on groups it has initialised. Opening
 * refreshes the whole list, while the messages registered in InitMsg refresh only the group they
 * concern.
 */
#include "model_windows/shop_window.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "monetization/iap_wait_window.h"
#include "monetization/my_ad_manager.h"
#include "monetization/my_iap_manager.h"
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
  iapGroup.Init(iapPanel, kName);
  noAdsGroup.Init(noAdsPanel, kName);
  // The listener holds a weak reference, so a click arriving after the window is gone does
  // nothing.
  Util::AddListener(btnRestore, [self = eng::MakeWeak(*this)] {
    if (self) self->OnRestoreClick();
  });
  // Both hosts start hidden. This class does not show them itself: RefreshList only calls the
  // panels built on them.
  Util::SetActiveExpand(noAdsPanel, false);
  Util::SetActiveExpand(iapPanel, false);
}

void ShopWindow::OnRestoreClick() {
  // The wait window goes up before the request, so it is already there if the answer comes at
  // once.
  IAPWaitWindow::ShowWindow();
  MyIAPManager::Instance().RestorePurchase();
}

void ShopWindow::Tick(float deltaTime) { noAdsGroup.m_Update(deltaTime); }

void ShopWindow::OnPreOpen() {
  // The list returns to its top, and the scroll is stopped so movement left from the last visit
  // cannot carry it away again.
  if (groupParent) {
    if (auto* rect = groupParent->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (scroll_) scroll_->StopMovement();
  RefreshList();
  MyAdManager::Instance().HideBannerAD();
  MyIAPManager::Instance().CheckIAPInit();
}

void ShopWindow::OnOpen() { Send::SendMsg(SendType::ShowTopClose, {std::string(kName)}); }

void ShopWindow::OnClose() { MyAdManager::Instance().ShowBannerAD(); }

void ShopWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, {this, &ShopWindow::OnCurrencyChange});
  Send::RegisterMsg(SendType::FloorUpgrade, {this, &ShopWindow::OnCurrencyChange});
  Send::RegisterMsg(SendType::RemoveAd, {this, &ShopWindow::OnRemoveAd});
  Send::RegisterMsg(SendType::RefreshPurchView, {this, &ShopWindow::OnRemoveAd});
  Send::RegisterMsg(SendType::LimitNotAdMsg, {this, &ShopWindow::OnLimitNotAd});
}

// Mirrors InitMsg pair by pair, type and handler alike. A message added there needs its line here
// too, or its registration would still point at this window.
void ShopWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, {this, &ShopWindow::OnCurrencyChange});
  Send::UnregisterMsg(SendType::FloorUpgrade, {this, &ShopWindow::OnCurrencyChange});
  Send::UnregisterMsg(SendType::RemoveAd, {this, &ShopWindow::OnRemoveAd});
  Send::UnregisterMsg(SendType::RefreshPurchView, {this, &ShopWindow::OnRemoveAd});
  Send::UnregisterMsg(SendType::LimitNotAdMsg, {this, &ShopWindow::OnLimitNotAd});
}

void ShopWindow::RefreshList() {
  timeWarpGroup.RefreshList();
  boostGroup.RefreshList();
  iapGroup.RefreshList();
  noAdsGroup.Refresh();
  // Restoring is a store's service: only the Purchase mode offers it.
  Util::SetActiveExpand(FindCtrlObject(&Owner(), kName, "Root/Scroll/groups/Restore"),
                        MyIAPManager::iapType == IAPType::Purchase);
}

}  // namespace game
