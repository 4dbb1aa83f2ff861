/*
 * Fills a scrolling list with achievement rows from the manager and handles collecting their
 * rewards. Refresh walks the manager's list, takes a pooled row for each usable entry through
 * RowAt, and lets ShowRow draw it. A click leads back by the achievement's key, not by a stored
 * pointer, so OnCollect looks the data up again before completing it and refreshing the list.
 * pool_ only grows, while shown_ says how many of its rows are in use; rows beyond that are hidden
 * and their clicks ignored.
 */
#include "model_windows/achievement_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "goals/achievement_info.h"
#include "goals/achievement_mgr.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_language.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "AchievementWindow";
constexpr std::string_view kRowName = "AchievementWindow Row";
constexpr std::string_view kRow = "Root/BG/Scroll View/Viewport/Content/Row";

// Reads refAchievement unchecked, so callers pass data whose reference was already tested, as
// Refresh and FindAchievement do.
Objs RewardArgs(const AchievementData& data) { return {RefLanguage::GetValue("Oil"), data.refAchievement->Profit}; }

template <class T>
T* RowCtrl(eng::GameObject* go, std::string_view path, bool log) {
  // With log set, the lookup goes through FindCtrl with the row's name; cloned rows use the plain
  // lookup so that a missing control is not reported once per row.
  return log ? FindCtrl<T>(go, kRowName, path) : Util::GetChildControl<T>(go, path);
}

eng::GameObject* RowObject(eng::GameObject* go, std::string_view path, bool log) {
  return log ? FindCtrlObject(go, kRowName, path) : go->Find(path);
}

// The row's controls; the template row's are checked (and logged) once.
AchievementItemView BindRow(eng::GameObject* go, bool log) {
  AchievementItemView row;
  row.go = go;
  row.txtReward = RowCtrl<eng::Text>(go, "Reward", log);
  row.txtDesc = RowCtrl<eng::Text>(go, "Desc", log);
  row.txtProgress = RowCtrl<eng::Text>(go, "Bar/Label", log);
  row.barFill = RowCtrl<eng::Image>(go, "Bar/Fill", log);
  row.btnCollect = RowCtrl<eng::Button>(go, "btnCollect", log);
  row.gray = RowObject(go, "btnCollect/Gray", log);
  row.done = RowObject(go, "Done", log);
  return row;
}

}  // namespace

// Searches the entries of all worlds and skips empty ones. The result still belongs to the
// manager, so it should be used at once and not kept.
AchievementData* FindAchievement(int32_t index) {
  for (const auto& [world, info] : AchievementMgr::Instance().infoDic) {
    if (!info) continue;
    for (const auto& data : info->dataList)
      if (data && data->refAchievement && data->refAchievement->Index == index) return data.get();
  }
  return nullptr;
}

void AchievementWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose_ = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  scroll_ = FindCtrl<eng::ScrollRect>(root, kName, "Root/BG/Scroll View");
  panel_ = FindCtrlObject(root, kName, "Root/Complete");
  panelTip_ = FindCtrl<eng::Text>(root, kName, "Root/Complete/Panel/Tip");
  btnOK_ = FindCtrl<eng::Button>(root, kName, "Root/Complete/Panel/btnOK");
  rowTemplate_ = FindCtrlObject(root, kName, kRow);
  if (rowTemplate_) {
    rowTemplate_->SetActive(false);
    // The template doubles as row 0 of the pool, so the first achievement needs no clone. It stays
    // hidden until Refresh uses it.
    pool_.push_back(BindRow(rowTemplate_, true));
  }
  Util::SetActiveExpand(panel_, false);
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose_, [self] {
    if (!self) return;
    WindowMgr::Instance().CloseWindow<AchievementWindow>();
    MyAdManager::Instance().ShowInterstitialAD();
  });
  Util::AddListener(btnOK_, [self] {
    if (self) self->OnOK();
  });
}

AchievementItemView* AchievementWindow::RowAt(size_t i) {
  AchievementItemView* made =
      GrowRows(pool_, rowTemplate_, i, "Row", [](eng::GameObject* go) { return BindRow(go, false); });
  if (!made) return nullptr;
  AchievementItemView& row = *made;
  // Wiring happens on first use, which covers the template row as well as clones and keeps a
  // reused row from getting a second listener.
  if (!row.wired) {
    auto self = eng::MakeWeak(*this);
    // Captures the position, not a row pointer, because pool_ may move its elements when it grows.
    // The key is read at click time, since Refresh can give the row to another achievement.
    Util::AddListener(row.btnCollect, [self, i] {
      if (self && i < self->shown_) self->OnCollect(self->pool_[i].index);
    });
    row.wired = true;
  }
  return &row;
}

void AchievementWindow::OnPreOpen() {
  Util::SetActiveExpand(panel_, false);
  Refresh();
  // Asks for one delayed scroll: the next Tick counts 1 down to 0 and moves the list to the top,
  // and later ticks return at once.
  scrollTopIn_ = 1;
}

void AchievementWindow::Tick(float) {
  if (scrollTopIn_ <= 0 || --scrollTopIn_ > 0 || !scroll_) return;
  scroll_->StopMovement();
  scroll_->SetVerticalNormalizedPosition(1);
}

void AchievementWindow::Refresh() {
  size_t n = 0;
  for (AchievementData* data : AchievementMgr::Instance().GetDataList()) {
    // Skipped entries do not advance n, so the visible rows stay gapless.
    if (!data || !data->refAchievement) continue;
    AchievementItemView* row = RowAt(n);
    if (!row) break;
    row->index = data->refAchievement->Index;
    Util::SetActiveExpand(row->go, true);
    ShowRow(*row, *data);
    ++n;
  }
  // Hides leftovers from a longer list: with 5 pooled rows and 3 entries, rows 3 and 4 are
  // switched off but kept for reuse.
  for (size_t i = n; i < pool_.size(); ++i) Util::SetActiveExpand(pool_[i].go, false);
  shown_ = n;
}

void AchievementWindow::ShowRow(AchievementItemView& row, const AchievementData& data) const {
  const RefAchievement& ref = *data.refAchievement;
  const int32_t target = data.GetCondition();
  Util::SetTextFormat(row.txtReward, "Reward: {0} profit X{1}", RewardArgs(data));
  Util::SetTextFormat(row.txtDesc, ref.Desc, {target, data.GetWorldID(), ref.ProductID});
  Util::SetText(row.txtProgress, fmt::format("{0}/{1}", data.CurValue(), target));
  // Progress of 0.25 fills a quarter, 1.3 is capped at 1 and a negative value gives 0. NaN fails
  // the comparison below and so ends up as 1.
  const float progress = data.GetProgress();
  // A target of 0 gives no number: shown full, as the row is collectable.
  const float fill = progress < 1.0f ? std::max(0.0f, progress) : 1.0f;
  if (row.barFill) row.barFill->SetFillAmount(fill);
  const AchievementState state = data.State();
  // The state picks the completed mark or the collect button; any other state shows neither. The
  // grey cover is a child of the button, so it is seen only together with it.
  Util::SetActiveExpand(row.done, state == AchievementState::Complete);
  Util::SetActiveExpand(row.btnCollect ? &row.btnCollect->Owner() : nullptr, state == AchievementState::Doing);
  Util::SetActiveExpand(row.gray, !data.CanComplete());
}

void AchievementWindow::OnCollect(int32_t index) {
  AchievementData* data = FindAchievement(index);
  // Checked here as well because the grey cover does not itself disable the button. An unknown key
  // or an unreached goal does nothing.
  if (!data || !data->CanComplete()) return;
  data->Complete();
  Util::SetTextFormat(panelTip_, "Reward: {0} profit X{1}", RewardArgs(*data));
  Util::SetActiveExpand(panel_, true);
  // Comes after Complete so that the row is redrawn from the new state.
  Refresh();
}

void AchievementWindow::OnOK() {
  Util::SetActiveExpand(panel_, false);
  MyAdManager::Instance().ShowInterstitialAD();
}

bool AchievementWindow::PanelShown() const { return panel_ && panel_->ActiveSelf(); }

}  // namespace game
