/*
 * Shows one floor's numbers and buttons and turns presses into purchases on its FloorInfo. The
 * constructor binds the children and listeners, SetData attaches a floor, and Refresh and
 * RefreshUnlock then redraw from the model until ClearData detaches it. The buy amount sets the
 * cap for a press, which the price preview and the purchase loop both use. Buying sends messages
 * that can refresh or clear this same panel, so the click code must not rely on FloorInfo staying
 * set.
 */
#include "scene/floor_ui.h"

#include <algorithm>
#include <string>

#include "economy/currency_mgr.h"
#include "economy/floor_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "refdata/tool_mgr.h"
#include "scene/base_floor_view.h"
#include "sdk/platform_manager.h"
#include "ui/msg_tip_window.h"
#include "ui/util_ui.h"
#include "windows/reset_floor_window.h"

namespace game {

namespace {

constexpr const char* UNLOCK_PLACEMENT = "unlockMachine";
constexpr const char* MEDAL_ATLAS = "UI";

void ShowNoCash() {
  // The tip window may not exist, in which case the press simply gives no message.
  if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much cash", {});
}

// Lets a child that was not found pass through as a null object instead of being dereferenced.
eng::GameObject* ObjectOf(eng::Component* c) { return c != nullptr ? &c->Owner() : nullptr; }

}  // namespace

FloorUI::FloorUI(eng::GameObject& go) : ItemGO(&go), self_(eng::MakeWeak(go)) {
  root = go.Find("bg");
  txtLevel = Util::GetChildControl<eng::Text>(&go, "bg/txtLV");
  fillBG = go.Find("bg/fillbg");
  imgFill = Util::GetChildControl<eng::Image>(&go, "bg/fillbg/fill");
  // Several components sit on one object: the upgrade button's image, shadow and button share a
  // path, and so do the parts of the unlock button.
  imgMedal = Util::GetChildControl<eng::Image>(&go, "bg/txtLV/IconMedal");
  imgBtn = Util::GetChildControl<eng::Image>(&go, "bg/btnupgrade");
  imgShadow = Util::GetChildControl<eng::Shadow>(&go, "bg/btnupgrade");
  btnUpgrade = Util::GetChildControl<eng::Button>(&go, "bg/btnupgrade");
  txtCost = Util::GetChildControl<eng::Text>(&go, "bg/btnupgrade/txtCost");
  txtIncome = Util::GetChildControl<eng::Text>(&go, "bg/txtmoney");
  btnReset = Util::GetChildControl<eng::Button>(&go, "bg/btnReset");
  btnUnlock = Util::GetChildControl<eng::Button>(&go, "btnUnlock");
  animUnlock = Util::GetChildControl<eng::Animator>(&go, "btnUnlock");
  imgUnlock = Util::GetChildControl<eng::Image>(&go, "btnUnlock");
  shadowUnlock = Util::GetChildControl<eng::Shadow>(&go, "btnUnlock");
  txtUnlockCost = Util::GetChildControl<eng::Text>(&go, "btnUnlock/txtCost");
  psCoin = Util::GetChildControl<eng::ParticleSystem>(&go, "bg/FX-money");
  startsTR = go.Find("bg/fillbg/star");
  // What gets switched is the first child of each star, so the star itself stays visible. A star
  // without children is skipped and does not count in SetStar's index.
  if (startsTR != nullptr)
    for (eng::GameObject* star : startsTR->Children())
      if (!star->Children().empty()) starList.push_back(star->Children().front());
  btnAmount = Util::GetChildControl<eng::Button>(&go, "bg/btnAmount");
  txtAmount = Util::GetChildControl<eng::Text>(&go, "bg/btnAmount/txtAmount");

  const ToolMgr& tool = ToolMgr::Instance();
  // The colours are parsed once here because Refresh picks between them on each call.
  colorUnlock_ = tool.HexToColor(COLOR_UNLOCK);
  colorLock_ = tool.HexToColor(COLOR_LOCK);
  shadowUnlock_ = tool.HexToColor(SHADOW_COLOR_UNLOCK);
  shadowLock_ = tool.HexToColor(SHADOW_COLOR_LOCK);

  // The listeners capture this panel, so their ids are kept for the destructor to remove them
  // while the buttons still exist.
  listeners_.push_back({btnUpgrade, Util::AddListener(btnUpgrade, [this] { OnUpgradeClick(); })});
  listeners_.push_back({btnUnlock, Util::AddListener(btnUnlock, [this] { OnUnlockClick(); })});
  listeners_.push_back({btnReset, Util::AddListener(btnReset, [this] { OnResetClick(); })});
  listeners_.push_back({btnAmount, Util::AddListener(btnAmount, [this] { OnAmountClick(); })});
  RefreshAmountText();
}

FloorUI::~FloorUI() {
  // The buttons go with the panel's object; only a living panel still holds them.
  if (self_.Get() == nullptr) return;
  for (const auto& [button, id] : listeners_) Util::RemoveListener(button, id);
}

void FloorUI::SetData(BaseFloorView* _floorView) {
  floorView = _floorView;
  FloorInfo = _floorView != nullptr ? _floorView->FloorInfo : nullptr;
  // Without floor data the panel keeps whatever visibility it had. Only the error is logged.
  if (FloorInfo == nullptr) {
    eng::LogError("FloorInfo is null!");
    return;
  }
  // The contents are written before the panel is switched on, so the previous floor's values do
  // not show.
  Refresh();
  RefreshUnlock();
  ItemGO->SetActive(true);
}

void FloorUI::ClearData() {
  floorView = nullptr;
  // With FloorInfo null the refreshes and clicks return early. The chosen buy amount is kept for
  // the next floor.
  FloorInfo = nullptr;
  ItemGO->SetActive(false);
}

void FloorUI::Refresh() {
  if (FloorInfo == nullptr) return;
  RefreshIncome();
  Util::SetTextFormat(txtLevel, "Lv {0}", {FloorInfo->Level()});
  RefreshCost();
  const bool canUpgrade = FloorInfo->CanUpgrade();
  // The colour is only a hint. The button stays clickable, and OnUpgradeClick checks CanUpgrade
  // itself.
  if (imgBtn) imgBtn->SetColor(canUpgrade ? colorUnlock_ : colorLock_);
  if (imgShadow) imgShadow->effectColor = canUpgrade ? shadowUnlock_ : shadowLock_;
  const bool canUnlock = FloorInfo->CanUnlock();
  if (imgUnlock) imgUnlock->SetColor(canUnlock ? colorUnlock_ : colorLock_);
  if (shadowUnlock) shadowUnlock->effectColor = canUnlock ? shadowUnlock_ : shadowLock_;
  if (animUnlock) animUnlock->SetEnabled(canUnlock);
  SetStar();
  if (imgFill) imgFill->SetFillAmount(FloorInfo->GetStepProgress());

  // Three cases follow. Below the top level, the upgrade button and amount toggle show. At the top
  // with prestige left, the reset button replaces them, the stars and the bar. At the top with
  // prestige used up, the upgrade button is back, reading "Max", without the toggle.
  const bool showReset = FloorInfo->IsMax() && !FloorInfo->IsPrestigeMax();
  Util::SetActiveExpand(startsTR, !showReset);
  Util::SetActiveExpand(fillBG, !showReset);
  Util::SetActiveExpand(ObjectOf(btnUpgrade), !showReset);
  Util::SetActiveExpand(ObjectOf(btnReset), showReset);
  Util::SetActiveExpand(ObjectOf(btnAmount), !showReset && !FloorInfo->IsMax());

  const int32_t prestige = FloorInfo->PrestigeLv();
  Util::SetActiveExpand(ObjectOf(imgMedal), prestige > 0);
  // The sprite name is built from the prestige level, so level 2 uses "ranking2". Level 0 has no
  // medal, hence the check.
  if (prestige > 0) Util::SetSprite(imgMedal, "ranking" + std::to_string(prestige), MEDAL_ATLAS);
}

void FloorUI::RefreshIncome() {
  if (FloorInfo == nullptr) return;
  Util::SetText(txtIncome, ToolMgr::Instance().ACNum(FloorInfo->GetPerSecondIncome(), false, 3) + "/s");
}

void FloorUI::RefreshUnlock() {
  if (FloorInfo == nullptr) return;
  // The unlock button and the main panel belong to different states, and a floor in any other
  // state shows neither.
  Util::SetActiveExpand(ObjectOf(btnUnlock), FloorInfo->State == FloorState::WaitUnlock);
  Util::SetActiveExpand(root, FloorInfo->State == FloorState::Unlock);
  const double cost = FloorInfo->GetUnlockCost();
  Util::SetText(txtUnlockCost, cost <= 0 ? std::string("Free") : ToolMgr::Instance().ACNum(cost, false, 3));
}

void FloorUI::SetStar() {
  if (FloorInfo == nullptr) return;
  const int32_t step = FloorInfo->GetShowStep();
  // Lights the first stars up to the step: with step 2, indexes 0 and 1 are on and the rest off.
  for (size_t i = 0; i < starList.size(); ++i) starList[i]->SetActive(static_cast<int32_t>(i) < step);
}

void FloorUI::RefreshCost() {
  // Has no null check of its own, so callers must make sure that FloorInfo is set, as Refresh and
  // SetBuyAmount do.
  if (FloorInfo->IsMax()) {
    Util::SetText(txtCost, "Max");
    return;
  }
  // The price covers what the cash can buy now, not the full amount chosen. If not even one level
  // is affordable, CostOfLevels turns the 0 into the price of the next level.
  Util::SetText(txtCost, ToolMgr::Instance().ACNum(CostOfLevels(LevelsToBuy()), false, 3));
}

int32_t FloorUI::AmountCap() const {
  switch (buyAmount_) {
    case BuyAmount::Ten:
      return TEN_LEVELS;
    case BuyAmount::Max:
      // The levels left to the top, held at 0 or more: level 93 of 100 gives 7. The x10 cap is not
      // shortened this way, so LevelsToBuy checks the top level separately.
      return FloorInfo != nullptr ? std::max(FloorInfo->GetMaxLevel() - FloorInfo->Level(), 0) : 0;
    case BuyAmount::One:
      break;
  }
  return 1;
}

int32_t FloorUI::LevelsToBuy() const {
  if (FloorInfo == nullptr || FloorInfo->State != FloorState::Unlock) return 0;
  const double cash = CurrencyMgr::Instance().Gold();
  const int32_t cap = AmountCap();
  const int32_t maxLevel = FloorInfo->GetMaxLevel();
  double sum = 0;
  int32_t n = 0;
  // Adds up prices level by level without spending anything. With 100 cash and prices 30, 33, 36
  // and 40, the sums are 30, 63 and 99, and the fourth would make 139, so the result is 3. A sum
  // exactly equal to the cash is still affordable.
  for (int32_t level = FloorInfo->Level(); n < cap && level < maxLevel; ++level, ++n) {
    const double cost = FloorInfo->GetUpgradeCostAt(level);
    if (sum + cost > cash) break;
    sum += cost;
  }
  return n;
}

double FloorUI::CostOfLevels(int32_t levels) const {
  if (FloorInfo == nullptr) return 0;
  const int32_t level = FloorInfo->Level();
  // Keeps the count between 1 and the levels left. At level 98 of 100, a request for 10 sums 2
  // prices and a request for 0 sums 1.
  const int32_t count = std::min(std::max(levels, 1), std::max(FloorInfo->GetMaxLevel() - level, 1));
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += FloorInfo->GetUpgradeCostAt(level + i);
  return sum;
}

void FloorUI::SetBuyAmount(BuyAmount amount) {
  buyAmount_ = amount;
  RefreshAmountText();
  // Only the price depends on the amount, so the rest of the panel is not redrawn. The mode can be
  // changed with no floor attached.
  if (FloorInfo != nullptr) RefreshCost();
}

void FloorUI::OnAmountClick() {
  switch (buyAmount_) {
    case BuyAmount::One:
      SetBuyAmount(BuyAmount::Ten);
      break;
    case BuyAmount::Ten:
      SetBuyAmount(BuyAmount::Max);
      break;
    case BuyAmount::Max:
      SetBuyAmount(BuyAmount::One);
      break;
  }
}

void FloorUI::RefreshAmountText() {
  switch (buyAmount_) {
    case BuyAmount::One:
      Util::SetText(txtAmount, "x1");
      break;
    case BuyAmount::Ten:
      Util::SetText(txtAmount, "x10");
      break;
    case BuyAmount::Max:
      Util::SetText(txtAmount, "Max");
      break;
  }
}

void FloorUI::OnUpgradeClick() {
  // The floor is held locally: each level's messages refresh (and may even
  // clear) this panel while the press is still buying.
  game::FloorInfo* floor = FloorInfo;
  // These cases end silently. The cash tip below is only for a floor that can be upgraded but
  // whose first purchase fails.
  if (floor == nullptr || !floor->isViewFinish || !floor->CanUpgrade()) return;
  // Read once before buying, because in Max mode it shrinks as the level rises. With 10 levels
  // left, a cap read anew each round would meet the count at 5 and stop halfway.
  const int32_t cap = AmountCap();
  int32_t bought = 0;
  while (bought < cap && floor->TryUpgrade()) ++bought;
  if (bought == 0) {
    ShowNoCash();
    return;
  }
  if (psCoin) psCoin->Play();
  // One press counts as one click, however many levels it bought.
  PlatformManager::Instance().addClickTimes();
  // Returns at once if the purchase messages have cleared the panel in the meantime.
  Refresh();
}

void FloorUI::OnUnlockClick() {
  if (FloorInfo == nullptr) return;
  // The ad follows a successful unlock and is not a condition for it. A failed unlock gets the
  // cash tip.
  if (FloorInfo->TryUnlock(false, false))
    PlatformManager::Instance().showAd(UNLOCK_PLACEMENT);
  else
    ShowNoCash();
}

void FloorUI::OnResetClick() {
  if (FloorInfo == nullptr) return;
  // Nothing is reset here. The press only opens the window for this floor.
  ResetFloorWindow::OpenWindow(FloorInfo);
}

}  // namespace game
