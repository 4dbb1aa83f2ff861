#include "goals/achievement_info.h"

#include "core/local_save.h"
#include "core/send.h"

namespace game {

AchievementData::AchievementData(AchievementInfo* _achInfo, const RefAchievement* _refAchievement)
    : achInfo(_achInfo),
      refAchievement(_refAchievement),
      curValueKey_(keys::AchievementCurValue.Name(_refAchievement->Index)) {
  m_curValue = LocalSave::GetInt(curValueKey_, keys::AchievementCurValue.absent);
  const int32_t state =
      LocalSave::GetInt(keys::AchievementState.Name(refAchievement->Index), keys::AchievementState.absent);
  m_state = static_cast<AchievementState>(state);
  // A stored number that names no state counts as open.
  if (!eng::IsDefined(m_state)) m_state = AchievementState::Doing;
}

void AchievementData::SetCurValue(int32_t value) {
  m_curValue = value;
  LocalSave::SetInt(curValueKey_, value);
}

void AchievementData::SetState(AchievementState value) {
  m_state = value;
  LocalSave::SetInt(keys::AchievementState.Fill(refAchievement->Index), static_cast<int32_t>(value));
}

int32_t AchievementData::GetCondition() const {
  return static_cast<int32_t>(refAchievement->Difficulty * static_cast<float>(refAchievement->Condition));
}

bool AchievementData::CanComplete() const { return m_state == AchievementState::Doing && m_curValue >= GetCondition(); }

float AchievementData::GetProgress() const {
  const int32_t target = GetCondition();
  // A target of 0 is reached from the start.
  if (target <= 0) return 1;
  return static_cast<float>(m_curValue) / static_cast<float>(target);
}

void AchievementData::AddValue(AchievementType type, int32_t productID, int32_t value) {
  if (refAchievement->AchievementType != type) return;
  if (refAchievement->ProductID != productID && refAchievement->ProductID != 0) return;
  if (m_state != AchievementState::Doing || CanComplete()) return;
  // Counted in memory; stored when the game saves.
  m_curValue += value;
  if (CanComplete()) Send::SendMsg(SendType::AchievementCanComplete);
}

void AchievementData::Complete() {
  if (!CanComplete()) return;
  SetState(AchievementState::Complete);
  if (achInfo != nullptr) achInfo->CheckProfit();
  Send::SendMsg(SendType::RefreshAllFloorGain);
}

void AchievementInfo::InitAchievement(const RefAchievement* row) {
  dataList.push_back(std::make_unique<AchievementData>(this, row));
  if (dataList.back()->State() == AchievementState::Complete) TotalProfit += row->Profit;
}

const std::vector<AchievementData*>& AchievementInfo::RowsFor(AchievementType type, int32_t productID) {
  if (rowsOfSize_ != dataList.size()) {
    rowsFor_.clear();
    rowsOfSize_ = dataList.size();
  }
  for (const auto& r : rowsFor_)
    if (r->type == type && r->productID == productID) return r->rows;
  auto made = std::make_unique<Rows>(Rows{type, productID, {}});
  for (const auto& data : dataList) {
    const RefAchievement* ref = data->refAchievement;
    if (ref->AchievementType == type && (ref->ProductID == productID || ref->ProductID == 0))
      made->rows.push_back(data.get());
  }
  rowsFor_.push_back(std::move(made));
  return rowsFor_.back()->rows;
}

void AchievementInfo::CheckProfit() {
  float sum = 0;
  for (const auto& data : dataList)
    if (data->State() == AchievementState::Complete) sum += data->refAchievement->Profit;
  if (sum == TotalProfit) return;
  TotalProfit = sum;
  Send::SendMsg(SendType::AchievementProfitChange);
}

}  // namespace game
