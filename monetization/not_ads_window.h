#pragma once
// The stand-alone ad-removal offer: the seven-day period and the permanent
// removal (Plus), each with its price text. Closing it in any way pays one
// second of the total income, once per closing. A granted removal closes it.
#include <optional>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "monetization/iap_data.h"
#include "ui/base_window_wrapper.h"

namespace game {

class NotAdsWindow : public BaseWindowWrapper<NotAdsWindow> {
 public:
  static constexpr int32_t kFlyCoins = 10;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  eng::Button* btnClose = nullptr;
  std::optional<IAPData> limitIAP;
  eng::Button* btnLimit = nullptr;
  eng::Text* txtLimitCost = nullptr;
  std::optional<IAPData> plusIAP;
  eng::Button* btnPlus = nullptr;
  eng::Text* txtPlusCost = nullptr;

 private:
  void OnRemoveAd(const Objs&) { CloseWindow(); }
  static void Buy(const std::optional<IAPData>& data);
};

}  // namespace game
