#include "goals/achievement_info.h"

#include <algorithm>

#include "core/local_save.h"
#include "core/send.h"

namespace game {

AchievementData::AchievementData(AchievementInfo* _achInfo, const RefAchievement* _refAchievement)
    : achInfo(_achInfo),
      refAchievement(_refAchievement),
      curValueKey_(keys::AchievementCurValue.Name(_refAchievement->Index)) {
  m_curValue = LocalSave::GetInt(curValueKey_.Name(), keys::AchievementCurValue.absent);
  const int32_t state =
      LocalSave::GetInt(keys::AchievementState.Name(refAchievement->Index), keys::AchievementState.absent);
  m_state = static_cast<AchievementState>(state);
  // A stored number that names no state counts as open.
  if (!eng::IsDefined(m_state)) m_state = AchievementState::Doing;
}

int32_t AchievementData::CurValue() const {
  if (achInfo != nullptr) achInfo->Settle();
  return m_curValue;
}

void AchievementData::SetCurValue(int32_t value) {
  if (achInfo != nullptr) achInfo->Settle();
  m_curValue = value;
  if (achInfo != nullptr) achInfo->roomKnown_ = false;
  LocalSave::SetInt(curValueKey_, value);
}

void AchievementData::SetState(AchievementState value) {
  if (achInfo != nullptr) achInfo->Settle();
  m_state = value;
  if (achInfo != nullptr) achInfo->roomKnown_ = false;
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
  return static_cast<float>(CurValue()) / static_cast<float>(target);
}

void AchievementData::AddValue(AchievementType type, int32_t productID, int32_t value) {
  if (achInfo != nullptr) achInfo->Settle();
  // Collected and skipped rows first: most rows of a long game are.
  if (m_state != AchievementState::Doing) return;
  if (refAchievement->AchievementType != type) return;
  if (refAchievement->ProductID != productID && refAchievement->ProductID != 0) return;
  if (CanComplete()) return;
  // Counted in memory; stored when the game saves.
  m_curValue += value;
  if (achInfo != nullptr) achInfo->roomKnown_ = false;
  if (CanComplete()) Send::SendMsg(SendType::AchievementCanComplete);
}

void AchievementData::Complete() {
  if (!CanComplete()) return;
  SetState(AchievementState::Complete);
  if (achInfo != nullptr) achInfo->CheckProfit();
  Send::SendMsg(SendType::RefreshAllFloorGain);
}

void AchievementInfo::InitAchievement(const RefAchievement* row) {
  // The reports so far count on the rows that were there.
  Settle();
  roomKnown_ = false;
  dataList.push_back(std::make_unique<AchievementData>(this, row));
  if (dataList.back()->State() == AchievementState::Complete) TotalProfit += row->Profit;
}

void AchievementInfo::Fill(Rows& box) const {
  box.rows.clear();
  for (const auto& data : dataList) {
    const RefAchievement* ref = data->refAchievement;
    if (ref->AchievementType == box.type && (ref->ProductID == box.productID || ref->ProductID == 0))
      box.rows.push_back(data.get());
  }
}

void AchievementInfo::Refill() {
  rowsOfSize_ = dataList.size();
  for (auto& box : rowsFor_) Fill(*box);
  // Which list a product id takes may have changed (a row naming it came).
  byProduct_.clear();
}

const AchievementInfo::Rows* AchievementInfo::Find(AchievementType type, int32_t productID) {
  if (rowsOfSize_ != dataList.size()) Refill();
  const bool direct = type == AchievementType::Product && productID >= 0 && productID < kDirectIds;
  const auto slot = static_cast<size_t>(productID);
  if (direct && slot < byProduct_.size() && byProduct_[slot] != nullptr) return byProduct_[slot];
  bool typed = false, named = false;
  for (const auto& data : dataList) {
    const RefAchievement* ref = data->refAchievement;
    if (ref->AchievementType != type) continue;
    typed = true;
    named = named || ref->ProductID == productID;
  }
  if (!typed) return nullptr;
  // A product no row names is counted by the rows of every product alone.
  const int32_t key = named ? productID : 0;
  const Rows* found = nullptr;
  for (const auto& box : rowsFor_)
    if (box->type == type && box->productID == key) found = box.get();
  if (found == nullptr) {
    rowsFor_.push_back(std::make_unique<Rows>(Rows{type, key, {}}));
    Fill(*rowsFor_.back());
    found = rowsFor_.back().get();
  }
  if (direct) {
    if (byProduct_.size() <= slot) byProduct_.resize(slot + 1, nullptr);
    byProduct_[slot] = found;
  }
  return found;
}

const std::vector<AchievementData*>& AchievementInfo::RowsFor(AchievementType type, int32_t productID) {
  static const std::vector<AchievementData*> none;
  const Rows* box = Find(type, productID);
  return box != nullptr ? box->rows : none;
}

void AchievementInfo::CountNow(AchievementType type, int32_t productID, int32_t value) {
  Settle();
  const Rows* box = Find(type, productID);
  if (box == nullptr) return;
  // By position: a handler of the row's message may add rows (they count
  // from the next report on).
  const std::vector<AchievementData*>& rows = box->rows;
  const size_t n = rows.size();
  for (size_t i = 0; i < n && i < rows.size(); ++i) rows[i]->AddValue(type, productID, value);
}

bool AchievementInfo::Keep(int32_t productID, int32_t value) {
  // Not a report to keep, or the room is to be measured first.
  if (value <= 0 || productID < 0 || productID >= kDirectIds || rowsOfSize_ != dataList.size()) return false;
  MeasureRoom();
  return QuickKeep(productID, value);
}

void AchievementInfo::MeasureRoom() {
  Settle();
  roomAll_ = kNoLimit;
  roomBy_.clear();
  roomKnown_ = true;
  for (const auto& data : dataList) {
    // A row that would not hand its reads to this info is counted at once.
    if (data->achInfo != this) {
      roomAll_ = 0;
      return;
    }
    const RefAchievement* ref = data->refAchievement;
    if (ref->AchievementType != AchievementType::Product || !data->Open()) continue;
    const int64_t room = static_cast<int64_t>(data->GetCondition()) - data->m_curValue;
    if (ref->ProductID == 0) {
      roomAll_ = std::min(roomAll_, room);
    } else if (ref->ProductID > 0 && ref->ProductID < kDirectIds) {
      const auto slot = static_cast<size_t>(ref->ProductID);
      if (roomBy_.size() <= slot) roomBy_.resize(slot + 1, kNoLimit);
      roomBy_[slot] = std::min(roomBy_[slot], room);
    }
  }
  keptBy_.assign(roomBy_.size(), 0);
}

void AchievementInfo::Settle() {
  if (keptAll_ == 0) return;
  const int64_t all = keptAll_;
  keptAll_ = 0;
  roomKnown_ = false;
  // The open rows were open for every report kept (any change to a row
  // settles first) and none reaches its target with them.
  const size_t n = std::min(rowsOfSize_, dataList.size());
  for (size_t i = 0; i < n; ++i) {
    AchievementData& data = *dataList[i];
    const RefAchievement* ref = data.refAchievement;
    if (ref->AchievementType != AchievementType::Product || !data.Open()) continue;
    int64_t add = 0;
    if (ref->ProductID == 0)
      add = all;
    else if (ref->ProductID > 0 && static_cast<size_t>(ref->ProductID) < keptBy_.size())
      add = keptBy_[static_cast<size_t>(ref->ProductID)];
    data.m_curValue = static_cast<int32_t>(data.m_curValue + add);
  }
  std::fill(keptBy_.begin(), keptBy_.end(), 0);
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
