/*
 * Connects an ad-removal offer to the product catalogue and the currency. Opening the window
 * copies the two products and shows their texts, a click sends the matching id to MyIAPManager,
 * and a RemoveAd message closes the window. The payout sits in OnClose, so it does not depend on a
 * purchase.
 */
#include "monetization/not_ads_window.h"

#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "monetization/my_iap_manager.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "NotAdsWindow";

std::optional<IAPData> ProductOf(std::string_view rewardType) {
  for (const IAPData& data : MyIAPManager::IAPList)
    if (data.rewardType == rewardType) return data;
  return std::nullopt;
}
}  // namespace

void NotAdsWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  btnLimit = FindCtrl<eng::Button>(root, kName, "Root/BG/plane/limitnotads/BG/btnBuy");
  txtLimitCost = FindCtrl<eng::Text>(root, kName, "Root/BG/plane/limitnotads/BG/btnBuy/txtCount");
  btnPlus = FindCtrl<eng::Button>(root, kName, "Root/BG/plane/noadsplus/BG/btnBuy");
  txtPlusCost = FindCtrl<eng::Text>(root, kName, "Root/BG/plane/noadsplus/BG/btnBuy/txtCount");
  // The handlers keep a weak handle, so a click after the window is gone does nothing.
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose, [self] {
    if (self) self->CloseWindow();
  });
  Util::AddListener(btnLimit, [self] {
    if (self) Buy(self->limitIAP);
  });
  Util::AddListener(btnPlus, [self] {
    if (self) Buy(self->plusIAP);
  });
}

// Without a product the click is ignored. No callback is passed, so a grant reaches the window
// through RemoveAd.
void NotAdsWindow::Buy(const std::optional<IAPData>& data) {
  if (data) MyIAPManager::Instance().Purchase(data->id);
}

void NotAdsWindow::OnPreOpen() {
  // Looked up again at each opening until both products are found; after that the copies are kept.
  if (!limitIAP || !plusIAP) {
    limitIAP = ProductOf("NoAdsLimit7");
    plusIAP = ProductOf("NoAdsPlus");
  }
  Util::SetText(txtLimitCost, limitIAP ? limitIAP->desc : "");
  Util::SetText(txtPlusCost, plusIAP ? plusIAP->desc : "");
}

void NotAdsWindow::OnClose() {
  CurrencyMgr::Instance().AddCoin(FactoryMgr::Instance().FactorysPerSecondIncome);
  const glm::vec3 at = Owner().GetTransform().Position();
  // The message carries kFlyCoins, not the income added above.
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3{at.x, at.y, at.z}, kFlyCoins});
}

void NotAdsWindow::InitMsg() { Send::RegisterMsg(SendType::RemoveAd, {this, &NotAdsWindow::OnRemoveAd}); }
void NotAdsWindow::ClearMsg() { Send::UnregisterMsg(SendType::RemoveAd, {this, &NotAdsWindow::OnRemoveAd}); }

}  // namespace game
