/*
 * Runs two windows over the same CEO list: one shows the cards and hires, the other shows a single
 * CEO and raises the level. A click on a hired card passes the CEO's key to OpenFor, and the
 * detail window finds the data again by that key on each refresh or action. Both redraw on
 * diamond, upgrade and notation messages, so the actions do not refresh by themselves. Paid
 * actions go through a confirmation whose callback repeats the checks, because the state can
 * change before the answer. spendConfirmed_ is kept per window and cleared on each opening.
 */
#include "model_windows/ceo_window.h"

#include <fmt/format.h>

#include "core/number_format.h"
#include "economy/ceo_info.h"
#include "economy/ceo_mgr.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "model_windows/price_button.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_language.h"
#include "refdata/tool_mgr.h"
#include "ui/confirm_window.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kList = "CEOWindow";
constexpr std::string_view kDetail = "CEOUpgradeWindow";
constexpr std::string_view kCard = "Root/BG/Grid/Card";

// Colours multiply the portrait, so white leaves a hired CEO's picture unchanged.
constexpr eng::Color kHired{1, 1, 1, 1};
// A locked CEO is a dark silhouette of the portrait.
constexpr eng::Color kLocked{0.17f, 0.18f, 0.26f, 1};
}  // namespace

// Returns only entries with a refCEO, which lets callers read it unchecked. The manager keeps
// ownership, and nullptr means that no entry has the key.
CEOInfo* FindCEO(int32_t index) {
  for (auto& info : CEOMgr::Instance().infoList)
    if (info && info->refCEO && info->refCEO->Index == index) return info.get();
  return nullptr;
}

std::string CEOSkillText(const CEOInfo& info) {
  std::string out;
  for (const RefCEOSkill* skill : info.skillList) {
    if (!skill) continue;
    float v = info.GetSkillAddition(*skill);
    // Skill values are fractions shown in hundredths, except AwayTime, which is shown as it is:
    // 0.25 becomes 25, while an AwayTime of 2 stays 2.
    if (skill->CEOSkillType != CEOSkillType::AwayTime) v *= 100;
    // Zero and positive values get a plus sign in front; negative ones get no prefix.
    std::string value = v >= 0 ? "+" : "";
    value += FormatDefault(v);
    // The break goes before each line but the first, so skipped skills leave no blank line and the
    // text has no trailing one.
    if (!out.empty()) out += '\n';
    out += RefLanguage::GetValueParam(skill->Desc, {value});
  }
  return out;
}

void ShowNotMuchDiamonds() {
  // The tip is a callback that may be unset, in which case the message is dropped.
  if (MyAdManager::Instance().showMsgTip) MyAdManager::Instance().showMsgTip("Not much diamonds");
}

// ---- CEOWindow ----

void CEOWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose_ = FindCtrl<eng::Button>(root, kList, "Root/BG/btnClose");
  btnHire_ = FindCtrl<eng::Button>(root, kList, "Root/BG/btnHire");
  hireLabel_ = FindCtrl<eng::Text>(root, kList, "Root/BG/btnHire/Label");
  hireIcon_ = FindCtrl<eng::Image>(root, kList, "Root/BG/btnHire/Icon");
  cardTemplate_ = FindCtrlObject(root, kList, kCard);
  if (cardTemplate_) {
    cardTemplate_->SetActive(false);
    CEOCardView card;
    card.go = cardTemplate_;
    card.button = cardTemplate_->GetComponent<eng::Button>();
    // The button sits on the card object itself, not on a child, so it is fetched directly and its
    // absence is logged here.
    if (!card.button) eng::LogWarning("CEOWindow Card: no control Button");
    card.icon = FindCtrl<eng::Image>(cardTemplate_, "CEOWindow Card", "Icon");
    card.txtName = FindCtrl<eng::Text>(cardTemplate_, "CEOWindow Card", "Name");
    card.txtLv = FindCtrl<eng::Text>(cardTemplate_, "CEOWindow Card", "Lv");
    // The template becomes card 0 of the pool; CardAt clones it only for later positions.
    pool_.push_back(card);
  }
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose_, [self] {
    if (!self) return;
    WindowMgr::Instance().CloseWindow<CEOWindow>();
    MyAdManager::Instance().ShowInterstitialAD();
  });
  Util::AddListener(btnHire_, [self] {
    if (self) self->OnHire();
  });
}

CEOCardView* CEOWindow::CardAt(size_t i) {
  // The clones bind their controls without the named lookup used for the template, whose missing
  // parts have already been reported.
  CEOCardView* made = GrowRows(pool_, cardTemplate_, i, "Card", [](eng::GameObject* go) {
    CEOCardView card;
    card.go = go;
    card.button = go->GetComponent<eng::Button>();
    card.icon = Util::GetChildControl<eng::Image>(go, "Icon");
    card.txtName = Util::GetChildControl<eng::Text>(go, "Name");
    card.txtLv = Util::GetChildControl<eng::Text>(go, "Lv");
    return card;
  });
  if (!made) return nullptr;
  CEOCardView& card = *made;
  if (!card.wired) {
    auto self = eng::MakeWeak(*this);
    // Holds the position instead of a card pointer, which pool growth could invalidate. The CEO's
    // key is read when the click comes, and positions past shown_ are ignored.
    Util::AddListener(card.button, [self, i] {
      if (self && i < self->shown_) self->OnCard(self->pool_[i].index);
    });
    card.wired = true;
  }
  return &card;
}

void CEOWindow::OnPreOpen() {
  // An approval to spend lasts for one opening of the window; the next opening starts without it.
  spendConfirmed_ = false;
  Refresh();
}

// A notation change changes how costs are written, so it shares the full redraw of an upgrade. A
// diamond change touches only the hire button. ClearMsg must mirror these registrations.
void CEOWindow::InitMsg() {
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &CEOWindow::OnDiamondChange));
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOWindow::OnCEOUpgrade));
  Send::RegisterMsg(SendType::NotationChange, BroadcastCallBack(this, &CEOWindow::OnCEOUpgrade));
}

void CEOWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &CEOWindow::OnDiamondChange));
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOWindow::OnCEOUpgrade));
  Send::UnregisterMsg(SendType::NotationChange, BroadcastCallBack(this, &CEOWindow::OnCEOUpgrade));
}

void CEOWindow::OnDiamondChange(const Objs&) { RefreshHire(); }
void CEOWindow::OnCEOUpgrade(const Objs&) { Refresh(); }

void CEOWindow::Refresh() {
  size_t n = 0;
  for (auto& info : CEOMgr::Instance().infoList) {
    // Entries without reference data take no card, because n advances only after a card has been
    // drawn.
    if (!info || !info->refCEO) continue;
    CEOCardView* card = CardAt(n);
    if (!card) break;
    card->index = info->refCEO->Index;
    Util::SetActiveExpand(card->go, true);
    // Level 0 means not hired. Such a CEO is still listed, but without a level label and with a
    // button that cannot be pressed.
    const bool hired = info->Lv() >= 1;
    Util::SetSprite(card->icon, info->GetCEOIcon(), "UI");
    // Set on both paths, since a pooled card may still carry the colour of the CEO it showed
    // before.
    if (card->icon) Util::SetRGB(card->icon, hired ? kHired : kLocked);
    Util::SetText(card->txtName, info->GetName());
    Util::SetActiveExpand(card->txtLv ? &card->txtLv->Owner() : nullptr, hired);
    if (hired) Util::SetTextFormat(card->txtLv, "Lv {0}", {info->Lv()});
    if (card->button) card->button->SetInteractable(hired);
    ++n;
  }
  for (size_t i = n; i < pool_.size(); ++i) Util::SetActiveExpand(pool_[i].go, false);
  shown_ = n;
  // Hiring changes both the cards and the button, so a full refresh ends with the button as well.
  RefreshHire();
}

void CEOWindow::RefreshHire() {
  const CEOMgr& mgr = CEOMgr::Instance();
  // The hire button goes away once no locked CEO is left to hire.
  Util::SetActiveExpand(btnHire_ ? &btnHire_->Owner() : nullptr, mgr.HasCEOLock());
  const double cost = mgr.GetHireCost(0);
  ShowPriceIcon(hireIcon_, hireLabel_, cost != 0);
  // A cost of exactly 0 marks the free hire, which shows a word instead of a number; the same test
  // in OnHire skips the confirmation.
  if (cost == 0)
    Util::SetText(hireLabel_, "Free");
  else
    Util::SetText(hireLabel_, ToolMgr::Instance().ACNum(cost));
  ShowPriceAffordable(btnHire_, mgr.CanHire(0));
}

void CEOWindow::OnHire() {
  CEOMgr& mgr = CEOMgr::Instance();
  // With nobody left to hire, the click ends silently. The diamond tip is kept for the case where
  // a CEO is available but the hire cannot be paid.
  if (!mgr.HasCEOLock()) return;
  if (!mgr.CanHire(0)) {
    ShowNotMuchDiamonds();
    return;
  }
  const double cost = mgr.GetHireCost(0);
  if (cost == 0) {
    mgr.RandomHire(false);  // the free first hire asks nothing
    return;
  }
  // The callback owns no window, only a weak reference, because the window may be closed or
  // destroyed while the question is open.
  ConfirmDiamondSpend(cost, spendConfirmed_, [self = eng::MakeWeak(*this)] {
    // Asked again: the answer may come after the balance or the lock changed.
    CEOWindow* w = self.Get();
    CEOMgr& ceos = CEOMgr::Instance();
    // A closed window cancels the hire even after a yes, as does a balance that no longer
    // suffices.
    if (!w || !w->hasOpen || !ceos.HasCEOLock() || !ceos.CanHire(0)) return;
    // Set only once the checks have passed, so an answer that leads to no hire does not count as
    // approval for later spending.
    w->spendConfirmed_ = true;
    ceos.RandomHire(false);
  });
}

void CEOWindow::OnCard(int32_t index) {
  const CEOInfo* info = FindCEO(index);
  // Repeats the level check of the card's button, because the key is the only thing handed over
  // and its CEO may be gone or not hired.
  if (info && info->Lv() >= 1) CEOUpgradeWindow::OpenFor(index);
}

// ---- CEOUpgradeWindow ----

void CEOUpgradeWindow::OpenFor(int32_t index) {
  CEOUpgradeWindow* window = Instance();
  if (!window) return;
  // The key is stored before either branch, since Refresh reads it both when an open window
  // switches CEO and when a closed one is opened.
  window->ceoIndex = index;
  if (window->hasOpen)
    window->Refresh();
  else
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose_ = FindCtrl<eng::Button>(root, kDetail, "Root/BG/btnClose");
  btnLevel_ = FindCtrl<eng::Button>(root, kDetail, "Root/BG/btnLevel");
  levelIcon_ = FindCtrl<eng::Image>(root, kDetail, "Root/BG/btnLevel/Icon");
  levelLabel_ = FindCtrl<eng::Text>(root, kDetail, "Root/BG/btnLevel/Label");
  btnFree_ = FindCtrl<eng::Button>(root, kDetail, "Root/BG/btnFree");
  icon_ = FindCtrl<eng::Image>(root, kDetail, "Root/BG/Icon");
  txtName_ = FindCtrl<eng::Text>(root, kDetail, "Root/BG/Title/Title");
  txtDesc_ = FindCtrl<eng::Text>(root, kDetail, "Root/BG/Desc");
  txtLv_ = FindCtrl<eng::Text>(root, kDetail, "Root/BG/Lv");
  txtSkills_ = FindCtrl<eng::Text>(root, kDetail, "Root/BG/Skills");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose_, [self] {
    if (self) WindowMgr::Instance().CloseWindow<CEOUpgradeWindow>();
  });
  Util::AddListener(btnLevel_, [self] {
    if (self) self->OnLevel();
  });
  Util::AddListener(btnFree_, [self] {
    if (self) self->OnFree();
  });
}

void CEOUpgradeWindow::OnPreOpen() {
  // Cleared on opening only; switching to another CEO through OpenFor while the window is open
  // keeps an approval already given.
  spendConfirmed_ = false;
  Refresh();
}

void CEOUpgradeWindow::InitMsg() {
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &CEOUpgradeWindow::OnDiamondChange));
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOUpgradeWindow::OnCEOUpgrade));
  Send::RegisterMsg(SendType::NotationChange, BroadcastCallBack(this, &CEOUpgradeWindow::OnCEOUpgrade));
}

void CEOUpgradeWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &CEOUpgradeWindow::OnDiamondChange));
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOUpgradeWindow::OnCEOUpgrade));
  Send::UnregisterMsg(SendType::NotationChange, BroadcastCallBack(this, &CEOUpgradeWindow::OnCEOUpgrade));
}

// Unlike the list window, a diamond change redraws everything here, because affordability decides
// both the level button and the free button.
void CEOUpgradeWindow::OnDiamondChange(const Objs&) { Refresh(); }
void CEOUpgradeWindow::OnCEOUpgrade(const Objs&) { Refresh(); }

void CEOUpgradeWindow::Refresh() {
  const CEOInfo* info = FindCEO(ceoIndex);
  // Reset before the lookup, so an unknown key cannot leave an earlier CEO's permission in place.
  // The early return keeps the old texts on screen.
  canLevel_ = false;
  if (!info) return;
  Util::SetSprite(icon_, info->GetCEOIcon(), "UI");
  Util::SetText(txtName_, info->GetName());
  Util::SetText(txtDesc_, info->refCEO->Desc);
  Util::SetTextFormat(txtLv_, "Lv {0}", {info->Lv()});
  Util::SetText(txtSkills_, CEOSkillText(*info));
  const bool hired = info->Lv() >= 1;
  const bool max = info->IsMax();
  // Needs a hired CEO below the maximum and an affordable upgrade. At the maximum the label reads
  // Max and no cost is asked for.
  canLevel_ = hired && !max && info->CanUpgrade();
  ShowPriceIcon(levelIcon_, levelLabel_, !max);
  Util::SetText(levelLabel_, max ? std::string("Max") : ToolMgr::Instance().ACNum(info->GetCost()));
  ShowPriceAffordable(btnLevel_, canLevel_);
  // The free offer complements the paid one: a hired CEO below the maximum shows it only while
  // CanUpgrade is false. Once the upgrade becomes possible, the offer disappears.
  Util::SetActiveExpand(btnFree_ ? &btnFree_->Owner() : nullptr, hired && !max && !info->CanUpgrade());
}

void CEOUpgradeWindow::OnLevel() {
  CEOInfo* info = FindCEO(ceoIndex);
  // Not hired or already at the maximum ends silently; only an upgrade that fails CanUpgrade gets
  // the diamond tip.
  if (!info || info->Lv() < 1 || info->IsMax()) return;
  if (!info->CanUpgrade()) {
    ShowNotMuchDiamonds();
    return;
  }
  // Copied so that the callback can tell whether the window has switched to another CEO since the
  // question was asked.
  const int32_t index = ceoIndex;
  ConfirmDiamondSpend(info->GetCost(), spendConfirmed_, [self = eng::MakeWeak(*this), index] {
    CEOUpgradeWindow* w = self.Get();
    CEOInfo* ceo = FindCEO(index);
    // If the question was asked for CEO 3 and the window now shows CEO 5, the answer is dropped,
    // so neither CEO is upgraded. The remaining tests repeat those made before asking.
    if (!w || !w->hasOpen || w->ceoIndex != index || !ceo || ceo->Lv() < 1 || ceo->IsMax() || !ceo->CanUpgrade())
      return;
    w->spendConfirmed_ = true;
    ceo->Upgrade(false);
  });
}

void CEOUpgradeWindow::OnFree() {
  const CEOInfo* info = FindCEO(ceoIndex);
  // The same conditions as for showing the button, tested again because the balance may have
  // changed since the last redraw.
  if (!info || info->Lv() < 1 || info->IsMax() || info->CanUpgrade()) return;
  const int32_t index = ceoIndex;
  // Captures just the key and no window, so the reward is still granted if the window was closed
  // during the video.
  MyAdManager::Instance().ShowRewardAD("FreeCeoUpgrade", [index] {
    // Looked up again: the answer may come after a reset or another level.
    CEOInfo* ceo = FindCEO(index);
    // CanUpgrade is left out on purpose here: the level was paid for by the video, so the balance
    // does not matter. A CEO that is reset or at the maximum by then gets nothing.
    if (ceo && ceo->Lv() >= 1 && !ceo->IsMax()) ceo->Upgrade(true);
  });  // a video that cannot load is told by the ad manager
}

}  // namespace game
