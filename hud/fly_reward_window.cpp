/*
 * Shows one flying reward offer and pays it out after a rewarded advertisement. Open stores the
 * offer in the window's fields, and Refresh turns those fields into texts, an icon and visible
 * controls before the window appears. A press on the advertisement button copies the offer into a
 * callback that ends in Grant: coins are added directly, while the timed power-ups are only
 * announced on the message bus. Both Grant and the close button close the window.
 */
#include "hud/fly_reward_window.h"

#include <cmath>
#include <string>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "economy/upgrade_mgr.h"
#include "ui/window_ctrl.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {
constexpr std::string_view kName = "FlyRewardWindow";

// Whole minutes of a table profit plus the base minutes.
int32_t Minutes(ProfitType type, int32_t base) {
  // A profit that is not finite counts as none, so the base alone remains. The clamp keeps the
  // cast to int32_t in range, and the cast drops fractions: a profit of 2.5 with base 5 gives 7.5
  // and so 7 minutes.
  const float extra = UpgradeMgr::Instance().GetProfit(type);
  const float total = std::isfinite(extra) ? extra + static_cast<float>(base) : static_cast<float>(base);
  return static_cast<int32_t>(std::clamp(total, 0.0f, 100000.0f));
}
}  // namespace

void FlyRewardWindow::Open(FlyRewardType type, double reward) {
  FlyRewardWindow* window = Instance();
  if (!window) return;
  // The offer must be in place before OpenWindow, because OnPreOpen draws from these fields;
  // without an instance the offer is dropped.
  window->curType = type;
  window->reward = reward;
  WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  txtTitle = FindCtrl<eng::Text>(root, kName, "Root/BG/Title/Title");
  txtDes = FindCtrl<eng::Text>(root, kName, "Root/BG/txtDes");
  txtTime = FindCtrl<eng::Text>(root, kName, "Root/BG/txtTime");
  txtAmount = FindCtrl<eng::Text>(root, kName, "Root/BG/txtAmount");
  imgIcon = FindCtrl<eng::Image>(root, kName, "Root/BG/imgIcon");
  btnAD = FindCtrl<eng::Button>(root, kName, "Root/BG/btnAD");
  txtAD = FindCtrl<eng::Text>(root, kName, "Root/BG/btnAD/Label");
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  // The listeners hold a weak reference, so a press that arrives after the window is gone does
  // nothing.
  Util::AddListener(btnAD, [self = eng::MakeWeak(*this)] {
    if (FlyRewardWindow* w = self.Get()) w->OnADClick();
  });
  Util::AddListener(btnClose, [self = eng::MakeWeak(*this)] {
    if (FlyRewardWindow* w = self.Get()) w->OnCloseClick();
  });
}

void FlyRewardWindow::OnPreOpen() { Refresh(); }

void FlyRewardWindow::Refresh() {
  const bool coin = curType == FlyRewardType::Coin;
  if (txtAmount) {
    txtAmount->Owner().SetActive(coin);
    txtAmount->SetText(ToolMgr::Instance().ACNum(reward, false, 3));
  }
  if (txtDes) txtDes->Owner().SetActive(!coin);
  if (txtTime) txtTime->Owner().SetActive(curType == FlyRewardType::Boost);
  switch (curType) {
    case FlyRewardType::Coin:
      Util::SetText(txtTitle, "Free Cash");
      Util::SetText(txtAD, "Collect");
      Util::SetSprite(imgIcon, "coin_34", "UI");
      break;
    case FlyRewardType::Boost: {
      const int32_t minutes = Minutes(ProfitType::BoostTime, 5);
      Util::SetText(txtTitle, "Boost");
      Util::SetText(txtAD, "Boost");
      Util::SetTextFormat(txtDes, "SPEED UP YOUR PRODUCTION FOR {0} MIN!", {minutes});
      Util::SetTextFormat(txtTime, "{0}m", {minutes});
      Util::SetSprite(imgIcon, "energy", "UI");
      break;
    }
    case FlyRewardType::AutoCollect:
      Util::SetText(txtTitle, "Auto Collect");
      Util::SetText(txtAD, "Auto Collect");
      Util::SetTextFormat(txtDes, "AUTO COLLECT IN ALL FACTORIES FOR {0} MIN!",
                          {Minutes(ProfitType::AutoCollectTime, 10)});
      Util::SetSprite(imgIcon, "Bonus_5B", "UI");
      break;
  }
}

void FlyRewardWindow::OnADClick() {
  // The offer is copied by value and Grant is static, so the payout does not depend on the window
  // still existing or on a later Open changing its fields.
  const FlyRewardType type = curType;
  const double amount = reward;
  MyAdManager::Instance().ShowRewardAD(eng::ToString(type), [type, amount] { Grant(type, amount); });
}

void FlyRewardWindow::Grant(FlyRewardType type, double reward) {
  switch (type) {
    case FlyRewardType::Coin:
      // Only a real amount is paid: the offer was made from the income of its moment.
      if (std::isfinite(reward) && reward > 0) CurrencyMgr::Instance().AddCoin(std::floor(reward));
      break;
    case FlyRewardType::AutoCollect:
      // No minutes travel with the message; the count worked out in Refresh serves the text only.
      Send::SendMsg(SendType::OpenAutoCollect);
      break;
    case FlyRewardType::Boost:
      Send::SendMsg(SendType::OpenBoost);
      break;
  }
  WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnCloseClick() {
  WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
  MyAdManager::Instance().ShowInterstitialAD();
}

}  // namespace game
