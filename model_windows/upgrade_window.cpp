/*
 * Fills a scrolling list with the upgrade lines of one kind and keeps its texts and buttons
 * current. ShowType picks the lines and leaves only a table key in each pooled row; refreshes and
 * clicks then find the UpgradeInfo again through FindUpgrade. RefreshRows redraws whole rows by
 * way of ShowRow, which ends in ShowAffordable, while balance messages go to ShowAffordable
 * directly. The flags stored there are what OnBuy and OnFree test first. Only the first shown_
 * entries of pool_ hold current lines.
 */
#include "model_windows/upgrade_window.h"

#include <fmt/format.h>

#include <cmath>

#include "economy/currency_mgr.h"
#include "economy/upgrade_info.h"
#include "economy/upgrade_mgr.h"
#include "engine/scene/template_library.h"
#include "model_windows/price_button.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_economy.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/confirm_window.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "UpgradeWindow";
constexpr std::string_view kRow = "Root/BG/Scroll View/Viewport/Content/Row";

// The tab faces: chosen and not.
constexpr eng::Color kTabOn = KitColor(0x3D8BFD);
constexpr eng::Color kTabOff = KitColor(0x8A919C);

// The template row is bound with logMissing on and its copies with it off, so a control absent
// from the template is not reported again for each copy.
template <class T>
T* RowCtrl(eng::GameObject* go, std::string_view path, bool logMissing) {
  return logMissing ? FindCtrl<T>(go, "UpgradeWindow Row", path) : Util::GetChildControl<T>(go, path);
}

}  // namespace

// Searches the lists of every kind in turn. Entries without a refUpgrade are passed over, so a
// non-null result can have its refUpgrade read unchecked, as ShowRow and OnBuy do. The object
// stays owned by the manager's list.
UpgradeInfo* FindUpgrade(int32_t index) {
  for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
    for (auto& info : list)
      if (info && info->refUpgrade && info->refUpgrade->Index == index) return info.get();
  return nullptr;
}

void UpgradeWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose_ = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  btnCommon_ = FindCtrl<eng::Button>(root, kName, "Root/BG/Tabs/btnCommon");
  btnEpic_ = FindCtrl<eng::Button>(root, kName, "Root/BG/Tabs/btnEpic");
  commonFace_ = Util::GetChildControl<eng::Image>(root, "Root/BG/Tabs/btnCommon/Face");
  epicFace_ = Util::GetChildControl<eng::Image>(root, "Root/BG/Tabs/btnEpic/Face");
  scroll_ = FindCtrl<eng::ScrollRect>(root, kName, "Root/BG/Scroll View");
  rowTemplate_ = FindCtrlObject(root, kName, kRow);
  if (rowTemplate_) {
    // The template row is the first pooled row; its controls are checked once.
    rowTemplate_->SetActive(false);
    pool_.push_back(BindRow(rowTemplate_, true));
  }
  // The listeners hold a weak reference, so a click that arrives after the window is gone finds
  // null and does nothing.
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose_, [self] {
    if (!self) return;
    WindowMgr::Instance().CloseWindow<UpgradeWindow>();
    MyAdManager::Instance().ShowInterstitialAD();
  });
  Util::AddListener(btnCommon_, [self] {
    if (self) self->ShowType(UpgradeType::Common);
  });
  Util::AddListener(btnEpic_, [self] {
    if (self) self->ShowType(UpgradeType::Epic);
  });
}

// A control that is not found stays null in the view. The returned row has wired false, which
// makes RowAt add the listeners on first use, the template's own row included.
UpgradeItemView UpgradeWindow::BindRow(eng::GameObject* go, bool logMissing) const {
  UpgradeItemView row;
  row.go = go;
  row.icon = RowCtrl<eng::Image>(go, "Icon", logMissing);
  row.txtName = RowCtrl<eng::Text>(go, "Name", logMissing);
  row.txtDesc = RowCtrl<eng::Text>(go, "Desc", logMissing);
  row.txtEffect = RowCtrl<eng::Text>(go, "Effect", logMissing);
  row.txtTotal = RowCtrl<eng::Text>(go, "Total", logMissing);
  row.barFill = RowCtrl<eng::Image>(go, "Bar/Fill", logMissing);
  row.barLabel = RowCtrl<eng::Text>(go, "Bar/Label", logMissing);
  row.btnBuy = RowCtrl<eng::Button>(go, "btnBuy", logMissing);
  row.buyIcon = RowCtrl<eng::Image>(go, "btnBuy/Icon", logMissing);
  row.buyLabel = RowCtrl<eng::Text>(go, "btnBuy/Label", logMissing);
  row.btnFree = RowCtrl<eng::Button>(go, "btnFree", logMissing);
  return row;
}

// The pointer goes into pool_, whose storage may move when a row is added, so use it before the
// next RowAt call and do not keep it. Null means that no row could be made.
UpgradeItemView* UpgradeWindow::RowAt(size_t i) {
  UpgradeItemView* made =
      GrowRows(pool_, rowTemplate_, i, "Row", [this](eng::GameObject* go) { return BindRow(go, false); });
  if (!made) return nullptr;
  UpgradeItemView& row = *made;
  if (!row.wired) {
    // Listeners are added once per made row; they read the row's current line.
    auto self = eng::MakeWeak(*this);
    // The row's position is captured, not its address, because pool_ may reallocate. The test
    // against shown_ covers rows left over from a longer list: after going from eight lines to
    // three, row 5 still holds an old index, but 5 < 3 fails and the click is dropped.
    Util::AddListener(row.btnBuy, [self, i] {
      if (self && i < self->shown_) self->OnBuy(self->pool_[i].index);
    });
    Util::AddListener(row.btnFree, [self, i] {
      if (self && i < self->shown_) self->OnFree(self->pool_[i].index);
    });
    row.wired = true;
  }
  return &row;
}

// A yes to spending diamonds lasts for one opening only. The list starts with the kind last held
// in curType, Common at first.
void UpgradeWindow::OnPreOpen() {
  spendConfirmed_ = false;
  ShowType(curType);
}

void UpgradeWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(this, &UpgradeWindow::GoldChange));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &UpgradeWindow::DiamondChange));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack(this, &UpgradeWindow::UpgradeRefresh));
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &UpgradeWindow::OnLangChange));
  // Shares the language handler because the reaction is the same: the texts of all shown rows are
  // built anew.
  Send::RegisterMsg(SendType::NotationChange, BroadcastCallBack(this, &UpgradeWindow::OnLangChange));
}

// Must mirror InitMsg entry for entry, with the same message, object and method; a message added
// there needs its counterpart here.
void UpgradeWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(this, &UpgradeWindow::GoldChange));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &UpgradeWindow::DiamondChange));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack(this, &UpgradeWindow::UpgradeRefresh));
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &UpgradeWindow::OnLangChange));
  Send::UnregisterMsg(SendType::NotationChange, BroadcastCallBack(this, &UpgradeWindow::OnLangChange));
}

void UpgradeWindow::GoldChange(const Objs&) { RefreshAffordable(); }
void UpgradeWindow::DiamondChange(const Objs&) { RefreshAffordable(); }
void UpgradeWindow::UpgradeRefresh(const Objs&) { RefreshRows(); }
// The effect texts carry the language's "min".
void UpgradeWindow::OnLangChange(const Objs&) { RefreshRows(); }

// n counts the accepted lines only, so a skipped line leaves no gap: if the second of three lines
// is left out, the first and third take rows 0 and 1.
void UpgradeWindow::ShowType(UpgradeType type) {
  curType = type;
  size_t n = 0;
  for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(type)) {
    if (!info || !info->refUpgrade) continue;
    // A common price needs its world's row; without one the line is left
    // out (GetRef logs the missing key).
    if (info->refUpgrade->UpgradeType == UpgradeType::Common && !RefWorld::GetRef(info->refUpgrade->WorldID)) continue;
    UpgradeItemView* row = RowAt(n);
    // Without a further row the rest of the list is dropped, while the rows already filled are
    // still shown.
    if (!row) break;
    row->index = info->refUpgrade->Index;
    Util::SetActiveExpand(row->go, true);
    ++n;
  }
  for (size_t i = n; i < pool_.size(); ++i) Util::SetActiveExpand(pool_[i].go, false);
  // Has to be set before RefreshRows, which draws only the rows below shown_; with the old count,
  // new rows would stay undrawn or hidden ones would be drawn.
  shown_ = n;
  ShowTabs();
  RefreshRows();
  if (scroll_) {
    // Movement is stopped first, since a scroll still running would carry the list away from the
    // top again. Position 1 is the top, 0 the bottom.
    scroll_->StopMovement();
    scroll_->SetVerticalNormalizedPosition(1);
  }
}

void UpgradeWindow::ShowTabs() const {
  if (commonFace_) Util::SetRGB(commonFace_, curType == UpgradeType::Common ? kTabOn : kTabOff);
  if (epicFace_) Util::SetRGB(epicFace_, curType == UpgradeType::Epic ? kTabOn : kTabOff);
}

// Redraws the rows but does not choose lines again; that takes ShowType. A row whose line is no
// longer found keeps its last content.
void UpgradeWindow::RefreshRows() {
  for (size_t i = 0; i < shown_; ++i) {
    UpgradeItemView& row = pool_[i];
    if (const UpgradeInfo* info = FindUpgrade(row.index)) ShowRow(row, *info);
  }
}

void UpgradeWindow::RefreshAffordable() {
  for (size_t i = 0; i < shown_; ++i) {
    UpgradeItemView& row = pool_[i];
    if (const UpgradeInfo* info = FindUpgrade(row.index)) ShowAffordable(row, *info);
  }
}

void UpgradeWindow::ShowRow(UpgradeItemView& row, const UpgradeInfo& info) const {
  const RefUpgrade& ref = *info.refUpgrade;
  const bool epic = ref.UpgradeType == UpgradeType::Epic;
  Util::SetSprite(row.icon, ref.Icon, "UI");
  Util::SetText(row.txtName, ref.Name);
  Util::SetText(row.txtDesc, ref.Desc);
  Util::SetTextFormat(row.txtEffect, "{0} per level", {info.GetProfitStr(1)});
  // A line at level 0 has no total yet, so the text is emptied, which also clears what a reused
  // row showed before.
  Util::SetText(row.txtTotal, info.Lv() > 0 ? info.GetProfitStr(0) : std::string());
  const float progress = info.GetLvProgress();
  const bool complete = !(progress < 1.0f);  // NaN counts as complete
  // Keeps the fill between 0 and 1: a progress of 0.4 is used as it is, -0.2 becomes 0, and 1.3
  // counts as complete and fills the bar.
  if (row.barFill) row.barFill->SetFillAmount(complete ? 1.0f : std::max(0.0f, progress));
  // The level pair is formatted beforehand because the language text has a single placeholder:
  // level 3 of 50 becomes "3/50" and then "Lv 3/50".
  if (complete)
    Util::SetText(row.barLabel, "MAX");
  else
    Util::SetTextFormat(row.barLabel, "Lv {0}", {fmt::format("{0}/{1}", info.Lv(), ref.Max)});

  Util::SetSprite(row.buyIcon, epic ? "diamond" : "coin_02", "UI");
  ShowPriceIcon(row.buyIcon, row.buyLabel, !complete);
  // The cost is asked for only while there is a next level to pay for.
  Util::SetText(row.buyLabel, complete ? std::string("MAX") : ToolMgr::Instance().ACNum(info.GetCost()));
  ShowAffordable(row, info);
}

// Stores its findings in the row as well as on the buttons, because OnBuy and OnFree check
// canUpgrade and canFree again. An epic line gets canFree false whatever its free count is.
void UpgradeWindow::ShowAffordable(UpgradeItemView& row, const UpgradeInfo& info) const {
  const bool complete = !(info.GetLvProgress() < 1.0f);  // NaN counts as complete
  const bool epic = info.refUpgrade->UpgradeType == UpgradeType::Epic;
  row.canUpgrade = !complete && info.CanUpgrade();
  row.canFree = !complete && !epic && info.CanFreeUpgradeCount() > 0;
  ShowPriceAffordable(row.btnBuy, row.canUpgrade);
  if (row.btnBuy) row.btnBuy->SetInteractable(row.canUpgrade);
  Util::SetActiveExpand(row.btnFree ? &row.btnFree->Owner() : nullptr, row.canFree);
}

// Refuses first by what the row last showed, then by the present state. An index that no shown row
// holds passes the loop and depends on CanUpgrade alone.
void UpgradeWindow::OnBuy(int32_t index) {
  UpgradeInfo* info = FindUpgrade(index);
  if (!info) return;
  for (size_t i = 0; i < shown_; ++i)
    if (pool_[i].index == index && !pool_[i].canUpgrade) return;
  // The balance may have changed since the refresh without a message.
  if (!info->CanUpgrade()) return;
  if (info->refUpgrade->UpgradeType != UpgradeType::Epic) {
    info->Upgrade(false);  // cash is the game's running currency: no question
    return;
  }
  // The answer may come much later, so the callback keeps the table key and a weak window
  // reference, not the pointers at hand.
  ConfirmDiamondSpend(info->GetCost(), spendConfirmed_, [self = eng::MakeWeak(*this), index] {
    UpgradeWindow* w = self.Get();
    UpgradeInfo* line = FindUpgrade(index);
    // Everything is tested again at the time of the answer: the window may have closed, the line
    // may be gone or the diamonds spent elsewhere.
    if (!w || !w->hasOpen || !line || !line->CanUpgrade()) return;
    w->spendConfirmed_ = true;
    line->Upgrade(false);
  });
}

// An index that is not among the shown rows leaves offered false, so no video starts for it.
void UpgradeWindow::OnFree(int32_t index) {
  bool offered = false;
  for (size_t i = 0; i < shown_; ++i)
    if (pool_[i].index == index) offered = pool_[i].canFree;
  if (!offered) return;
  // The name is also the daily counter that ShowRewardAD checks and raises. The callback does not
  // depend on the window, so a watched video still pays out after the window has closed.
  MyAdManager::Instance().ShowRewardAD("FreeUpgrade", [index] {
    // The line is looked up again: the answer may come after a reset.
    UpgradeInfo* info = FindUpgrade(index);
    // The line may have reached its last level while the video ran.
    if (info && !info->IsMax()) info->Upgrade(true);
  });  // a video that cannot load is told by the ad manager
}

}  // namespace game
