/*
 * Offers income for time away and pays it out through one of three answers. The static OpenWindow
 * stores the amount and then opens the window, and OnPreOpen resets the state of the last offer.
 * The close, advert and diamond buttons all end in Collect, which pays, sends the coin effect and
 * closes. The paid_ flag and the opening number keep late callbacks from paying again.
 */
#include "windows/offline_window.h"

#include <cmath>

#include "core/send.h"
#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/msg_tip_window.h"
#include "ui/util_ui.h"
#include "ui/confirm_window.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "OfflineWindow";
}  // namespace

double OfflineWindow::CountReward(int64_t off) {
  // An income of 12.5 per second over 600 seconds gives 7500.
  return FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(off);
}

void OfflineWindow::OpenWindow(int64_t off) {
  const double reward = CountReward(off);
  // Also false for NaN: there is nothing to offer.
  if (!(reward > 0)) return;
  OfflineWindow* window = Instance();
  if (!window) return;
  // Both values must be set before the window opens, because OnPreOpen draws them through Refresh.
  window->off_ = off;
  window->reward_ = reward;
  WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  txtReward = FindCtrl<eng::Text>(&root, kName, "Root/BG/txtReward");
  txtTime = FindCtrl<eng::Text>(&root, kName, "Root/BG/txtTime");
  txtPrice = FindCtrl<eng::Text>(&root, kName, "Root/BG/Buttons/btnDiamond/Price/Label");
  btnClose = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnClose");
  btnAD = FindCtrl<eng::Button>(&root, kName, "Root/BG/Buttons/btnAD");
  btnDiamond = FindCtrl<eng::Button>(&root, kName, "Root/BG/Buttons/btnDiamond");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose, [self] {
    if (OfflineWindow* w = self.Get()) w->OnCloseClick();
  });
  Util::AddListener(btnAD, [self] {
    if (OfflineWindow* w = self.Get()) w->OnADClick();
  });
  Util::AddListener(btnDiamond, [self] {
    if (OfflineWindow* w = self.Get()) w->OnDiamondClick();
  });
}

void OfflineWindow::OnPreOpen() {
  ++openSerial_;
  // Starts out true in a new window, so nothing can be collected before the first opening.
  paid_ = false;
  interAfterClose_ = false;
  Refresh();
}

void OfflineWindow::Refresh() {
  ToolMgr& tools = ToolMgr::Instance();
  Util::SetText(txtReward, tools.ACNum(reward_, false, 3));
  Util::SetText(txtTime, tools.GetTimeDesc(static_cast<float>(off_), false));
  Util::SetText(txtPrice, std::to_string(kDiamondPrice));
}

void OfflineWindow::OnCloseClick() {
  if (paid_) return;
  // Set before Collect, which closes the window; OnClose reads the flag.
  interAfterClose_ = true;
  Collect(1);
}

void OfflineWindow::OnADClick() {
  if (paid_ || !hasOpen) return;
  const uint32_t serial = openSerial_;
  MyAdManager::Instance().ShowRewardAD(eng::ToString(AdType::Offline), [self = eng::MakeWeak(*this), serial] {
    OfflineWindow* w = self.Get();
    if (!w || w->openSerial_ != serial || !w->hasOpen) return;
    // Collect checks paid_ itself, so a video ending after another answer has paid adds nothing.
    w->Collect(2);
  });
}

void OfflineWindow::OnDiamondClick() {
  if (paid_) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  if (currency.Diamond() < kDiamondPrice) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds", {});
    return;
  }
  const uint32_t serial = openSerial_;
  ConfirmDiamondSpend(kDiamondPrice, false, [self = eng::MakeWeak(*this), serial] {
    // Only for the opening that asked, and only while its balance holds.
    OfflineWindow* w = self.Get();
    // The confirmation may be answered later, so the opening, the payment state and, below, the
    // balance are checked again.
    if (!w || w->openSerial_ != serial || !w->hasOpen || w->paid_) return;
    CurrencyMgr& diamonds = CurrencyMgr::Instance();
    if (diamonds.Diamond() < kDiamondPrice) return;
    // The price is taken before the payout: 60 diamonds become 10, then the triple reward follows.
    diamonds.MinusDiamond(kDiamondPrice);
    w->Collect(3);
  });
}

void OfflineWindow::Collect(int32_t mul) {
  if (paid_) return;
  // Set before anything is paid or sent, so a repeated call returns at the top.
  paid_ = true;
  // For a reward of 1000, mul 1, 2 and 3 pay 1000, 2000 and 3000.
  CurrencyMgr::Instance().AddCoin(reward_ * mul);
  const glm::vec3 at = GetTransform().Position();
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3{at.x, at.y, at.z}, kFlyCoins});
  WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::OnClose() {
  // Only the plain collect sets this flag, so the advert and diamond answers bring no
  // interstitial.
  if (!interAfterClose_) return;
  interAfterClose_ = false;
  MyAdManager::Instance().ShowInterstitialAD();
}

}  // namespace game
