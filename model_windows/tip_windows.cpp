/*
 * Runs three tip windows: a cash gift, a golden product and a guide. Their static openers check
 * the tip's kind, give back a different tip still held by an open window, store the new one and
 * only then ask WindowMgr to open, because the opening reads those fields. The two paying windows
 * fix a rounded reward at that point and use paid_ to pay it once per opening. Closing recycles
 * the tip and clears the pointers, so whatever is needed from a tip has to be read before the
 * close.
 */
#include "model_windows/tip_windows.h"

#include <fmt/format.h>

#include <cmath>

#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_economy.h"
#include "refdata/tool_mgr.h"
#include "sdk/platform_manager.h"
#include "ui/util_ui.h"

namespace game {

namespace {

constexpr std::string_view kGift = "TipGiftWindow";
constexpr std::string_view kGold = "GoldItemWindow";
constexpr std::string_view kGuide = "TipGuideWindow";
// Width over height above which the gold window fits the screen by height.
constexpr float kWideScreen = 0.7f;

Vector3 PositionOf(const eng::Component* c) {
  // Without a component the flight starts from the origin instead of reading a null pointer.
  const glm::vec3 at = c ? c->GetTransform().Position() : glm::vec3(0.0f);
  return Vector3{at.x, at.y, at.z};
}

// A window about to show another tip hands the one it held back first, so
// its group does not count it on screen for ever.
void HandBack(TipInfo*& held, TipInfo* next) {
  // The same tip shown again is not recycled, as the window is about to use it. The caller's
  // pointer is cleared either way, so the caller has to store the new tip right after.
  if (held && held != next) held->Recycle();
  held = nullptr;
}

}  // namespace

// ---- cash gift ----

void TipGiftWindow::OpenWindow(TipInfo* tip) {
  // The cast gives null both for a null tip and for one of another kind, so a single check covers
  // the two.
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    eng::LogError("tipGiftInfo cant be null");
    return;
  }
  TipGiftWindow* window = Instance();
  if (!window) return;
  if (window->hasOpen) HandBack(window->tipInfo, tip);
  // Both fields name the same tip: the base class recycles it through tipInfo, and this class
  // reads the gift's data through tipGiftInfo. Set and clear them together.
  window->tipInfo = tip;
  window->tipGiftInfo = gift;
  // In whole cash, as it is paid, so the advert's amount reads ten times
  // the plain one.
  window->reward = std::nearbyint(gift->GetRewardCount());
  WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

void TipGiftWindow::InitCtrl() {
  // The base goes first because it finds btnOK, which is switched off further down.
  TipInfoWindow::InitCtrl();
  eng::GameObject* root = &Owner();
  imgRewardIcon = FindCtrl<eng::Image>(root, kGift, "Root/BG/imgRewardIcon");
  imgCountIcon = FindCtrl<eng::Image>(root, kGift, "Root/BG/txtCount/Iamge");
  txtDesc = FindCtrl<eng::Text>(root, kGift, "Root/BG/txtDesc");
  txtRewardCount = FindCtrl<eng::Text>(root, kGift, "Root/BG/txtCount");
  btnAD = FindCtrl<eng::Button>(root, kGift, "Root/BG/btnAD");
  imgAD = FindCtrl<eng::Image>(root, kGift, "Root/BG/btnAD/layout/icon");
  txtAdMul = FindCtrl<eng::Text>(root, kGift, "Root/BG/btnAD/layout/txtMul");
  txtADReward = FindCtrl<eng::Text>(root, kGift, "Root/BG/btnAD/txtCount");
  if (txtAdMul) txtAdMul->SetText(fmt::format("x{0}", adMul));
  // The collect button appears a moment after the first opening, so the
  // advertisement's offer is seen first.
  if (btnOK) btnOK->Owner().SetActive(false);
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnAD, [self] {
    if (self) self->OnADClick();
  });
}

void TipGiftWindow::OnPreOpen() {
  // A new number for each opening lets the video's callback tell whether it still belongs to the
  // gift on screen.
  ++openSerial_;
  paid_ = false;
  // The delay is armed only while the button is hidden. If the window closes before the button has
  // appeared, the next opening starts the full delay again.
  if (btnOK && !btnOK->Owner().ActiveSelf()) okDelay_ = kOKDelay;
  TipInfoWindow::OnPreOpen();
}

void TipGiftWindow::OnPreClose() {
  // The base recycles the tip; the typed pointer to the same tip is then cleared so nothing reads
  // it afterwards.
  TipInfoWindow::OnPreClose();
  tipGiftInfo = nullptr;
}

void TipGiftWindow::Tick(float deltaTime) {
  if (okDelay_ < 0) return;
  // With steps of 0.5 the delay goes 1.5, 1.0, 0.5, 0, and the button shows on the fourth tick. A
  // step that overshoots to -0.4 also shows it at once, and -1 then keeps later ticks idle.
  okDelay_ -= deltaTime;
  if (okDelay_ > 0) return;
  okDelay_ = -1;
  if (btnOK) btnOK->Owner().SetActive(true);
}

void TipGiftWindow::Refresh() {
  const ToolMgr& tools = ToolMgr::Instance();
  Util::SetText(txtTitle, "Random Gift");
  if (!tipGiftInfo) return;
  Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(true, 0), "UI");
  if (tipGiftInfo->refTipGift) Util::SetText(txtDesc, tipGiftInfo->refTipGift->Desc);
  if (txtRewardCount) txtRewardCount->SetText(tools.ACNum(reward, false, 3));
  // A gift of 12.4 was rounded to 12 at opening, so the plain button pays 12 and this text reads
  // 120, not 124.
  if (txtADReward) txtADReward->SetText(tools.ACNum(reward * adMul, false, 3));
}

void TipGiftWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<TipGiftWindow>(); }

void TipGiftWindow::OnOKClick() { Collect(reward); }

void TipGiftWindow::OnADClick() {
  if (paid_ || !hasOpen) return;
  // If the video starts in opening 4 and the window is opened again as 5 before it ends, the
  // numbers differ and the callback pays nothing.
  const uint32_t serial = openSerial_;
  MyAdManager::Instance().ShowRewardAD(eng::ToString(AdType::TipGift), [self = eng::MakeWeak(*this), serial] {
    TipGiftWindow* w = self.Get();
    // A video that ends after its window closed (or showed another gift)
    // pays nothing.
    if (!w || w->openSerial_ != serial || !w->hasOpen) return;
    w->Collect(w->reward * w->adMul);
  });
}

void TipGiftWindow::Collect(double amount) {
  if (paid_ || !hasOpen) return;
  // Set before the payment and the close, so a second click or a late video finds it true and
  // returns.
  paid_ = true;
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, PositionOf(btnAD), kFlyCoins});
  CurrencyMgr::Instance().AddCoin(amount);
  WindowMgr::Instance().CloseWindow<TipGiftWindow>();
}

// ---- golden product ----

void GoldItemWindow::OpenWindow(TipInfo* tip, int32_t factoryID) {
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    eng::LogError("tipGiftInfo cant be null");
    return;
  }
  GoldItemWindow* window = Instance();
  if (!window) return;
  // HandBack cannot serve here: it takes a reference to a TipInfo pointer, and this window holds
  // its tip only as a TipGiftInfo pointer.
  if (window->hasOpen && window->tipGiftInfo && window->tipGiftInfo != gift) window->tipGiftInfo->Recycle();
  window->tipGiftInfo = gift;
  window->factoryID = factoryID;
  // Halves go to the even number in the default rounding mode: 12.5 becomes 12 and 13.5 becomes
  // 14. The text and the payment both use this field, so they agree.
  window->reward = std::nearbyint(gift->GetRewardCount());
  WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}

void GoldItemWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnSell = FindCtrl<eng::Button>(root, kGold, "Root/btnOK");
  txtTitle = FindCtrl<eng::Text>(root, kGold, "Root/title/txtTitle");
  txtDesc = FindCtrl<eng::Text>(root, kGold, "Root/txtTip");
  txtCount = FindCtrl<eng::Text>(root, kGold, "Root/txtCount");
  imgIcon = FindCtrl<eng::Image>(root, kGold, "Root/iconGold");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnSell, [self] {
    if (self) self->OnSellClick();
  });
}

void GoldItemWindow::OnPreOpen() {
  paid_ = false;
  const RefMap* map = RefMap::GetRef(factoryID);
  // The boss title needs a map row for the factory with a defined type; an id without a row falls
  // back to the gift title.
  Util::SetText(txtTitle, map && eng::IsDefined(map->FactoryType) ? "Boss's bonus!" : "Random Gift");
  if (txtCount) txtCount->SetText(ToolMgr::Instance().ACNum(reward, false, 3));
  if (tipGiftInfo && tipGiftInfo->refTipGift) Util::SetText(txtDesc, tipGiftInfo->refTipGift->Desc);
  MatchHeight(true);
}

void GoldItemWindow::OnSellClick() {
  if (paid_ || !hasOpen) return;
  // Marks this opening as paid first, so another click cannot add the reward again.
  paid_ = true;
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, PositionOf(this), kFlyCoins});
  CurrencyMgr::Instance().AddCoin(reward);
  WindowMgr::Instance().CloseWindow<GoldItemWindow>();
  MyAdManager::Instance().ShowInterstitialAD();
}

void GoldItemWindow::OnPreClose() {
  if (tipGiftInfo) tipGiftInfo->Recycle();
  tipGiftInfo = nullptr;
}

void GoldItemWindow::OnClose() {
  // The scaler may be shared with other windows under the same canvas, so the change made at
  // opening is undone here.
  MatchHeight(false);
  PlatformManager::Instance().showAd("sellItem");
}

void GoldItemWindow::MatchHeight(bool on) {
  auto* scaler = Owner().GetComponentInParent<eng::CanvasScaler>();
  if (!scaler) return;
  if (!on) {
    // Writes 0 rather than a remembered value, so any other setting the scaler had before is not
    // brought back.
    scaler->matchWidthOrHeight = 0;
    return;
  }
  const glm::vec2 screen(eng::GetInput().ScreenSize());
  // A screen of 1536 x 2048 gives 0.75 and is matched by height; 1080 x 1920 gives about 0.56 and
  // leaves the scaler alone. The first test avoids dividing by a zero height.
  if (screen.y > 0 && screen.x / screen.y > kWideScreen) scaler->matchWidthOrHeight = 1;
}

// ---- guide ----

void TipGuideWindow::SetData(TipInfo* tip) {
  auto* guide = dynamic_cast<TipGuideInfo*>(tip);
  if (!guide) {
    eng::LogError("tipGuideInfo cant be null");
    return;
  }
  TipGuideWindow* window = Instance();
  if (!window) return;
  // The tip held so far is given back before its pointer is overwritten; after this line it could
  // no longer be reached from here.
  if (window->hasOpen) HandBack(window->tipInfo, tip);
  window->tipInfo = tip;
  window->tipGuideInfo = guide;
  WindowMgr::Instance().OpenWindow<TipGuideWindow>();
}

void TipGuideWindow::InitCtrl() {
  TipInfoWindow::InitCtrl();
  txtDesc = FindCtrl<eng::Text>(&Owner(), kGuide, "Root/BG/txtDesc");
}

void TipGuideWindow::OnPreClose() {
  TipInfoWindow::OnPreClose();
  tipGuideInfo = nullptr;
}

void TipGuideWindow::Refresh() {
  if (!tipGuideInfo || !tipGuideInfo->refTipGuide) {
    eng::LogError("TipGuideInfo is null!");
    return;
  }
  const RefTipGuide& row = *tipGuideInfo->refTipGuide;
  Util::SetText(txtDesc, row.Desc);
  Util::SetSprite(imgIcon, row.IconStr, "UI");
  const TipGuideType type = row.TipGuideType;
  // These are the three types for which OnOKClick opens a window. Keep the two lists in step, or
  // the button's text will not match what it does.
  const bool go = type == TipGuideType::Research || type == TipGuideType::Shop || type == TipGuideType::Spin;
  Util::SetText(txtBtn, go ? "GO" : "OK");
}

void TipGuideWindow::OnOKClick() {
  // Read before the close, which clears tipGuideInfo. A missing tip counts as Upgrade, which opens
  // no other window, so OK then simply closes this one.
  const TipGuideType type = tipGuideInfo ? tipGuideInfo->GuideType() : TipGuideType::Upgrade;
  WindowMgr& windows = WindowMgr::Instance();
  if (type == TipGuideType::Spin) windows.OpenWindow("SpinWindow");
  else if (type == TipGuideType::Shop) windows.OpenWindow("ShopWindow");
  else if (type == TipGuideType::Research) windows.OpenWindow("UpgradeWindow");
  windows.CloseWindow<TipGuideWindow>();
  MyAdManager::Instance().ShowInterstitialAD();
}

void TipGuideWindow::OnCloseClick() {
  // Dismissing the guide asks for the same interstitial as OK does, but opens no feature.
  WindowMgr::Instance().CloseWindow<TipGuideWindow>();
  MyAdManager::Instance().ShowInterstitialAD();
}

}  // namespace game
