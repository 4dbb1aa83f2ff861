#pragma once
// The shop: a scrolled column of groups — time warps and boosts bought with
// diamonds, then the places of the purchase panels (diamond packs, ad
// removal) and the restore button. Opening hides the banner and tells the
// top bar to show its close button (the shop's way out); closing shows the
// banner again.
#include <memory>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "model_windows/iap_panel.h"
#include "model_windows/shop_group_view.h"
#include "ui/base_window_wrapper.h"

namespace game {

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Tick(float deltaTime) override;

  void RefreshList();

  eng::GameObject* groupParent = nullptr;
  TimeWarpGroup timeWarpGroup;
  BoostGroup boostGroup;
  eng::GameObject* timeWarpGO = nullptr;
  eng::GameObject* boostGO = nullptr;
  // Hosts of the purchase panels (the diamond packs "IAP", the ad removal
  // "NoAds") and the panels built on them; shown as the purchase mode says.
  eng::GameObject* noAdsPanel = nullptr;
  eng::GameObject* iapPanel = nullptr;
  IAPPanel iapGroup;
  NoAdsPanel noAdsGroup;
  // Shown only in the purchase mode that sells through a store.
  eng::Button* btnRestore = nullptr;

 private:
  // The cash a time warp pays follows the income, which changes as the
  // floors grow: refreshed with the balances.
  void OnCurrencyChange(const Objs&) { timeWarpGroup.RefreshRows(); }
  void OnRemoveAd(const Objs&) { noAdsGroup.Refresh(); }
  void OnLimitNotAd(const Objs&) { noAdsGroup.RefreshLimit(); }
  void OnRestoreClick();

  eng::ScrollRect* scroll_ = nullptr;
};

}  // namespace game
