/*
 * Lists the current missions in pooled rows and animates the change when one is collected. Refresh
 * fills the first rows from CurMissionList and notes in each the mission's slot, which ties clicks
 * and messages back to the right mission. OnCollect completes the mission, and the MissionComplete
 * message starts the slide-out; its end rebuilds the list and slides the slot's new row in. During
 * the slide-out blocked_ holds off collecting, closing and value refreshes, and StopSlides clears
 * it at opening and closing.
 */
#include "model_windows/mission_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "engine/motion/component_tweens.h"
#include "goals/mission_mgr.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "MissionWindow";
constexpr std::string_view kRowName = "MissionWindow Row";
constexpr std::string_view kRow = "Root/BG/List/Row";

// The template is bound with log set and the clones without it, so a path missing in the template
// is not reported again for each clone.
template <class T>
T* RowCtrl(eng::GameObject* go, std::string_view path, bool log) {
  return log ? FindCtrl<T>(go, kRowName, path) : Util::GetChildControl<T>(go, path);
}

MissionItemView BindRow(eng::GameObject* go, bool log) {
  MissionItemView row;
  row.go = go;
  row.bg = RowCtrl<eng::RectTransform>(go, "BG", log);
  row.txtDesc = RowCtrl<eng::Text>(go, "BG/Desc", log);
  row.txtReward = RowCtrl<eng::Text>(go, "BG/Reward/txtReward", log);
  row.txtProgress = RowCtrl<eng::Text>(go, "BG/Bar/Label", log);
  row.barFill = RowCtrl<eng::Image>(go, "BG/Bar/Fill", log);
  row.btnCollect = RowCtrl<eng::Button>(go, "BG/btnCollect", log);
  row.lock = log ? FindCtrlObject(go, kRowName, "BG/btnCollect/Lock") : go->Find("BG/btnCollect/Lock");
  return row;
}

// Only x changes: 0 is the resting place, and y stays as it is.
void SetBgX(MissionItemView& row, float x) {
  if (row.bg) row.bg->SetAnchoredPosition(glm::vec2(x, row.bg->AnchoredPosition().y));
}

}  // namespace

void MissionWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose_ = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  rowTemplate_ = FindCtrlObject(root, kName, kRow);
  if (rowTemplate_) {
    rowTemplate_->SetActive(false);
    // The template is itself entry 0 of the pool and serves as a row, so it stays hidden until
    // Refresh needs it.
    pool_.push_back(BindRow(rowTemplate_, true));
  }
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose_, [self] {
    if (self) self->OnCloseClick();
  });
}

MissionItemView* MissionWindow::RowAt(size_t i) {
  MissionItemView* row = GrowRows(pool_, rowTemplate_, i, "Row", [](eng::GameObject* go) { return BindRow(go, false); });
  if (!row) return nullptr;
  // Wired once per row; a listener added at each refresh would make one tap collect several times.
  // It captures the index, since a growing pool may move its rows in memory.
  if (!row->wired) {
    auto self = eng::MakeWeak(*this);
    Util::AddListener(row->btnCollect, [self, i] {
      if (self) self->OnCollect(i);
    });
    row->wired = true;
  }
  return row;
}

void MissionWindow::OnPreOpen() {
  StopSlides();
  Refresh();
}

void MissionWindow::OnPreClose() { StopSlides(); }

void MissionWindow::InitMsg() {
  Send::RegisterMsg(SendType::MissionComplete, {this, &MissionWindow::OnMissionComplete});
  Send::RegisterMsg(SendType::MissionValueChange, {this, &MissionWindow::OnMissionValueChange});
}

// Each receiver and method pair must match the one in InitMsg, or that registration would remain.
void MissionWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::MissionComplete, {this, &MissionWindow::OnMissionComplete});
  Send::UnregisterMsg(SendType::MissionValueChange, {this, &MissionWindow::OnMissionValueChange});
}

void MissionWindow::Refresh() {
  // Counts rows, not list places: if the first entry is empty and the second holds a mission, that
  // mission goes to row 0 but keeps its own MissionIndex as slot.
  size_t n = 0;
  for (const auto& info : MissionMgr::Instance().CurMissionList) {
    if (!info || info->MissionType() == MissionType::Null) continue;
    MissionItemView* row = RowAt(n);
    if (!row) break;
    row->slot = info->MissionIndex;
    Util::SetActiveExpand(row->go, true);
    ShowRow(*row, *info);
    ++n;
  }
  for (size_t i = n; i < pool_.size(); ++i) {
    pool_[i].slot = -1;
    Util::SetActiveExpand(pool_[i].go, false);
  }
  shown_ = n;
}

void MissionWindow::ShowRow(MissionItemView& row, const MissionInfo& info) const {
  const ToolMgr& tools = ToolMgr::Instance();
  const std::string target = tools.ACNum(info.TargetValue());
  // With a factor the description takes it as {0} and the target as {1}; without one the target is
  // {0}.
  const int32_t factor = info.missionData ? info.missionData->refMission->FactorId : 0;
  if (factor != 0) Util::SetTextFormat(row.txtDesc, info.GetDesc(), {factor, target});
  else Util::SetTextFormat(row.txtDesc, info.GetDesc(), {target});
  if (row.txtReward) row.txtReward->SetText(std::to_string(info.Reward()));
  // Progress past the target is capped, so 12 of 10 reads "10/10".
  const double shownCur = std::min(info.CurValue(), info.TargetValue());
  if (row.txtProgress) row.txtProgress->SetText(fmt::format("{0}/{1}", tools.ACNum(shownCur), target));
  // A target of zero gives an empty bar instead of a division by zero.
  const float fill =
      info.TargetValue() > 0 ? static_cast<float>(info.CurValue()) / static_cast<float>(info.TargetValue()) : 0.0f;
  if (row.barFill) row.barFill->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
  Util::SetActiveExpand(row.lock, !info.CanComplete());
}

void MissionWindow::OnCollect(size_t i) {
  if (blocked_ || i >= shown_) return;
  MissionItemView& row = pool_[i];
  // A row still sliding in is not covered by blocked_, so its own tween is checked to ignore taps
  // until it rests.
  if (row.slide.IsActive()) return;
  MissionInfo* info = MissionMgr::Instance().GetMissionInfo(row.slot);
  if (!info || !info->CanComplete()) return;
  // Position and reward are taken before CompleteMission, while info still describes the finished
  // mission.
  const glm::vec3 at = row.btnCollect ? row.btnCollect->GetTransform().Position() : glm::vec3(0.0f);
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3{at.x, at.y, at.z}, info->Reward()});
  info->CompleteMission();
}

void MissionWindow::OnCloseClick() {
  if (blocked_) return;
  WindowMgr::Instance().CloseWindow<MissionWindow>();
  MyAdManager::Instance().ShowInterstitialAD();
}

void MissionWindow::OnMissionComplete(const Objs& objs) {
  // The pointer form of any_cast yields null for a wrong type instead of throwing, so such a
  // message is ignored.
  const auto* slot = objs.empty() ? nullptr : std::any_cast<int32_t>(&objs[0]);
  if (!slot) return;
  MissionItemView* row = nullptr;
  for (size_t i = 0; i < shown_; ++i)
    if (pool_[i].slot == *slot) row = &pool_[i];
  // With no row to slide, the list is rebuilt at once.
  if (!row || !row->bg) {
    Refresh();
    return;
  }
  // Set before the slide starts, so that a value change cannot rebuild the list under the moving
  // row.
  blocked_ = true;
  const int32_t collected = *slot;
  auto self = eng::MakeWeak(*this);
  row->slide = eng::DoAnchorPos(*row->bg, glm::vec2(kSlide, row->bg->AnchoredPosition().y), kSlideTime)
                   .OnComplete([self, collected] {
                     if (!self) return;
                     self->blocked_ = false;
                     for (MissionItemView& r : self->pool_) SetBgX(r, 0);
                     self->Refresh();
                     self->SlideIn(collected);
                   });
}

// The row jumps to x = -750 and moves to 0 in half a second. If the slot holds no new mission, no
// row matches and nothing moves.
void MissionWindow::SlideIn(int32_t slot) {
  for (size_t i = 0; i < shown_; ++i) {
    MissionItemView& row = pool_[i];
    if (row.slot != slot || !row.bg) continue;
    SetBgX(row, -kSlide);
    row.slide = eng::DoAnchorPos(*row.bg, glm::vec2(0.0f, row.bg->AnchoredPosition().y), kSlideTime);
  }
}

void MissionWindow::StopSlides() {
  for (MissionItemView& row : pool_) {
    row.slide.Kill();
    SetBgX(row, 0);
  }
  blocked_ = false;
}

void MissionWindow::OnMissionValueChange(const Objs&) {
  // A change skipped here is not lost: the Refresh at the end of the slide reads the current
  // values.
  if (!blocked_) Refresh();
}

}  // namespace game
