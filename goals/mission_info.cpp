/*
 * Keeps a mission slot's numbers in step with the save store and pays the slot out. A slot with a
 * table row takes its count from a progress record; a slot without one keeps everything under its
 * own keys. Filling a slot ends in RefreshData, so new and restored slots pass the same checks.
 * Collecting empties the slot, pays, and hands it to MissionMgr for a refill.
 */
#include "goals/mission_info.h"

#include <fmt/format.h>

#include <cmath>

#include "core/local_save.h"
#include "economy/amount.h"
#include "economy/currency_mgr.h"
#include "goals/mission_mgr.h"

namespace game {

namespace {

// A stored or computed amount: whole, finite and not negative.
double SoundAmount(double value) {
  // The isfinite test also catches NaN, which the comparison alone would let through.
  if (!std::isfinite(value) || value < 0) return 0;
  return RoundWhole(value);
}

bool IsGenerated(MissionType type) {
  return type == MissionType::PlayTime || type == MissionType::Earn || type == MissionType::Spend;
}

}  // namespace

MissionData::MissionData(const RefMission* row) : refMission(row) {
  const int32_t stored = LocalSave::GetInt(keys::MissionState.Name(row->MissionId), keys::MissionState.absent);
  m_state = static_cast<MissionState>(stored);
  // A stored number that names no state counts as not yet offered.
  if (!eng::IsDefined(m_state)) m_state = MissionState::Idle;
}

void MissionData::SetState(MissionState value) {
  m_state = value;
  LocalSave::SetInt(keys::MissionState.Name(refMission->MissionId), static_cast<int32_t>(value));
}

bool MissionData::IsUsable() const {
  return refMission && refMission->MissionType != MissionType::Null && refMission->Condition > 0 &&
         refMission->RewardValue >= 0;
}

// Reports and table rows meet through this name, so both must build it here: ReachFloor with scope
// 3 gives "ReachFloor_3", with scope 0 plain "ReachFloor". Another format would cut off progress
// already saved.
std::string MissionRecordKey(MissionType kind, int32_t scope) {
  if (kind == MissionType::UnlockFactory || scope == 0) return std::string(eng::ToString(kind));
  return fmt::format("{0}_{1}", eng::ToString(kind), scope);
}

MissionInfo::MissionInfo(int32_t index, MissionData* data) : MissionIndex(index), missionData(data) {
  m_dataID = LocalSave::GetInt(keys::MissionDataID.Name(index), keys::MissionDataID.absent);
  RefreshData();
}

void MissionInfo::SetDataID(int32_t value) {
  m_dataID = value;
  LocalSave::SetInt(keys::MissionDataID.Name(MissionIndex), value);
}

void MissionInfo::SetCurValue(double value) {
  m_curValue = RoundWhole(value);
  if (!missionData) LocalSave::SetAmount(keys::MissionCur.Name(MissionIndex), m_curValue);
}

void MissionInfo::SetTargetValue(double value) {
  m_targetValue = RoundWhole(value);
  LocalSave::SetAmount(keys::MissionTarget.Name(MissionIndex), m_targetValue);
}

void MissionInfo::SetReward(int32_t value) {
  m_reward = value;
  LocalSave::SetInt(keys::MissionReward.Name(MissionIndex), value);
}

void MissionInfo::SetMissionType(game::MissionType value) {
  m_type = value;
  LocalSave::SetInt(keys::MissionType.Name(MissionIndex), static_cast<int32_t>(value));
}

void MissionInfo::RefreshData() {
  if (!missionData) {
    m_targetValue = SoundAmount(LocalSave::GetAmount(keys::MissionTarget.Name(MissionIndex)));
    const int32_t reward = LocalSave::GetInt(keys::MissionReward.Name(MissionIndex), keys::MissionReward.absent);
    m_reward = reward > 0 ? reward : 0;
    m_type = static_cast<game::MissionType>(
        LocalSave::GetInt(keys::MissionType.Name(MissionIndex), keys::MissionType.absent));
    m_curValue = SoundAmount(LocalSave::GetAmount(keys::MissionCur.Name(MissionIndex)));
    // Without its row a slot can only hold a generated mission; anything
    // else stored here (a kind that is no member, a table kind) is no
    // mission, and the slot reads as empty until it is refilled.
    if (!IsGenerated(m_type)) {
      m_type = game::MissionType::Null;
      m_targetValue = 0;
    }
    // Kind and target must agree that a slot is empty: InitCurMission tests the target,
    // MissionComplete the kind.
    if (m_targetValue <= 0) m_type = game::MissionType::Null;
    return;
  }
  const RefMission& row = *missionData->refMission;
  m_targetValue = row.Condition;
  m_reward = row.RewardValue;
  m_type = row.MissionType;
  m_curValue = SoundAmount(LocalSave::GetAmount(MissionRecordKey(row.MissionType, row.FactorId)));
}

void MissionInfo::AddValue(double value) {
  if (missionData) {
    // MissionValueAdd updates the records before it calls this, so the slot re-reads its record;
    // adding the value here could count it twice.
    RefreshData();
    return;
  }
  SetCurValue(m_curValue + value);
}

// The test for a target above 0 keeps an empty slot (0 of 0) from counting as complete.
bool MissionInfo::CanComplete() const { return m_targetValue > 0 && m_curValue >= m_targetValue; }

void MissionInfo::CompleteMission() {
  if (!CanComplete()) return;
  // A row can be collected once: a slot that names a row already collected
  // (a damaged save) pays nothing and is refilled.
  const bool paid = !missionData || missionData->State() == MissionState::Doing;
  // With the target at 0, CanComplete is false, so a second call during the payment returns at
  // once. The kind must be Null before the refill, or KindShowing would still see the collected
  // mission.
  SetTargetValue(0);
  SetMissionType(game::MissionType::Null);
  if (missionData) {
    missionData->Complete();
    missionData = nullptr;
    SetDataID(0);
  }
  if (paid && m_reward > 0) {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() + m_reward);
  }
  // Cleared after the payment has read it and before the refill, which stores the next mission's
  // reward here.
  SetReward(0);
  MissionMgr::Instance().MissionComplete(this);
  Send::SendMsg(SendType::MissionComplete, {MissionIndex});
}

std::string MissionInfo::GetDesc() const {
  if (missionData) return missionData->refMission->Desc;
  switch (m_type) {
    case game::MissionType::PlayTime: return "Play for {0}m";
    case game::MissionType::Earn: return "Earn {0} cash";
    case game::MissionType::Spend: return "Spend {0} cash";
    default: return {};
  }
}

// Expects missionData to be null: with a row attached, RefreshData would replace these numbers
// with the row's.
void MissionInfo::SetData(game::MissionType type, double target, int32_t reward) {
  SetMissionType(type);
  SetTargetValue(target);
  SetReward(reward);
  SetCurValue(0);
  RefreshData();
}

void MissionInfo::SetData(MissionData* data) {
  // Set first, so that SetCurValue leaves the slot's stored count alone and RefreshData reads the
  // row and its record, including progress made before the offer.
  missionData = data;
  SetDataID(data->refMission->MissionId);
  SetCurValue(0);
  RefreshData();
}

void MissionInfo::Reset() {
  SetTargetValue(0);
  // Written directly because SetCurValue skips the store while a row is attached.
  m_curValue = 0;
  LocalSave::SetAmount(keys::MissionCur.Name(MissionIndex), 0);
  SetReward(0);
  SetMissionType(game::MissionType::Null);
  if (missionData) missionData->Reset();
  missionData = nullptr;
  SetDataID(0);
}

}  // namespace game
