/*
 * Keeps the mission slots filled and feeds them progress reports. An empty slot gets the next idle
 * table row, or a generated mission when that row's kind is already on show or no row is left. A
 * report updates the progress records first, then the slots, then the count of collectable
 * missions. Slots hold plain pointers to rows owned by missionDataList, so the two lists are
 * rebuilt together.
 */
#include "goals/mission_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/local_save.h"
#include "economy/amount.h"
#include "economy/bus_args.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "refdata/ref_economy.h"

namespace game {

namespace {

constexpr std::string_view kHandler = "MissionMgr.MissionValueAdd";
// A world row spanning more factory ids than this is damaged; its records
// are cleared up to this many ids (the shipped worlds have four factories).
constexpr int64_t kMaxWorldFactories = 1000;

}  // namespace

void MissionMgr::Init() {
  InitList();
  InitMsg();
}

void MissionMgr::InitList() {
  missionDataList.clear();
  CurMissionList.clear();
  CompleteCount = 0;
  for (const auto& [id, row] : RefMission::cacheMap) {
    auto data = std::make_unique<MissionData>(row.get());
    if (!data->IsUsable())
      LogOnce(row->MissionId, fmt::format("kind {0}, target {1}, reward {2}: never offered",
                                          eng::ToString(row->MissionType), row->Condition, row->RewardValue));
    missionDataList.push_back(std::move(data));
  }
  InitCurMission();
  RefreshMissionTip();
}

void MissionMgr::InitMsg() {
  Send::RegisterMsg(SendType::MissionValueAdd, BroadcastCallBack(this, &MissionMgr::MissionValueAdd));
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &MissionMgr::OnResetWorld));
}

void MissionMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::MissionValueAdd, BroadcastCallBack(this, &MissionMgr::MissionValueAdd));
  Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &MissionMgr::OnResetWorld));
}

void MissionMgr::LogOnce(int32_t missionID, std::string_view what) {
  // One line per mission id: a row logged at start as never offered is not logged again when a
  // slot names it.
  if (!logged_.insert(missionID).second) return;
  eng::LogWarning(fmt::format("Mission {0}: {1}", missionID, what));
}

// Slots must be restored in index order and appended afterwards: CurMissionList then holds just
// the earlier slots, which KindShowing and the held test rely on. A stored id of 0 means a
// generated mission or an empty slot.
std::unique_ptr<MissionInfo> MissionMgr::RestoreSlot(int32_t index) {
  const int32_t stored = LocalSave::GetInt(keys::MissionDataID.Name(index), keys::MissionDataID.absent);
  MissionData* data = GetMissionData(stored);
  bool drop = false;
  if (stored != 0 && !data) {
    LogOnce(stored, fmt::format("slot {0} names a row that no longer exists; the slot is refilled", index));
    drop = true;
  } else if (data && (data->State() == MissionState::Complete || !data->IsUsable() ||
                      KindShowing(data->refMission->MissionType))) {
    // Collected already, not offerable, or of a kind an earlier slot shows.
    LogOnce(stored, fmt::format("slot {0} holds a row that cannot be shown there; the slot is refilled", index));
    // A row no earlier slot holds is offered again later.
    const bool held = std::any_of(CurMissionList.begin(), CurMissionList.end(),
                                  [stored](const auto& s) { return s->DataID() == stored; });
    // SetMissionInfo offers Idle rows alone, so a row left Doing without a slot would not come up
    // again. If slots 0 and 1 both name row 7, slot 0 keeps it and the row stays Doing.
    if (data->State() == MissionState::Doing && data->IsUsable() && !held) data->Reset();
    // With no row attached, the Reset below clears the slot's keys but not the row's state, so a
    // collected row stays Complete.
    data = nullptr;
    drop = true;
  }
  auto slot = std::make_unique<MissionInfo>(index, data);
  if (drop) slot->Reset();
  else if (data && data->State() == MissionState::Idle) data->SetState(MissionState::Doing);
  return slot;
}

void MissionMgr::InitCurMission() {
  for (int32_t i = 0; i < maxSelectMission; ++i) {
    std::unique_ptr<MissionInfo> slot = RestoreSlot(i);
    if (slot->TargetValue() == 0) SetMissionInfo(slot.get());
    CurMissionList.push_back(std::move(slot));
  }
}

MissionInfo* MissionMgr::GetMissionInfo(int32_t index) const {
  for (const auto& slot : CurMissionList)
    if (slot->MissionIndex == index) return slot.get();
  return nullptr;
}

MissionData* MissionMgr::GetMissionData(int32_t missionID) const {
  if (missionID == 0) return nullptr;
  for (const auto& data : missionDataList)
    if (data->refMission->MissionId == missionID) return data.get();
  return nullptr;
}

bool MissionMgr::KindShowing(MissionType kind) const {
  return std::any_of(CurMissionList.begin(), CurMissionList.end(),
                     [kind](const auto& slot) { return slot->MissionType() == kind; });
}

void MissionMgr::SetMissionInfo(MissionInfo* info) {
  if (!info) return;
  for (const auto& data : missionDataList) {
    if (data->State() != MissionState::Idle || !data->IsUsable()) continue;
    // Stops instead of skipping ahead, so rows are offered in table order; until this kind is free
    // the slot gets a generated mission.
    if (KindShowing(data->refMission->MissionType)) break;
    data->SetState(MissionState::Doing);
    info->SetData(data.get());
    return;
  }
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  std::vector<MissionType> kinds;
  kinds.reserve(randomTypeList.size());
  for (MissionType kind : randomTypeList) {
    // Without income the target would not be above 0, and the slot would read as empty.
    if (income <= 0 && (kind == MissionType::Earn || kind == MissionType::Spend)) continue;
    if (!KindShowing(kind)) kinds.push_back(kind);
  }
  if (kinds.empty()) return;
  eng::Random& random = eng::GetRandom();
  const MissionType kind = kinds[static_cast<size_t>(random.RangeInclusive(0, static_cast<int32_t>(kinds.size()) - 1))];
  const int32_t r = random.RangeInclusive(1, 4);
  // With r = 3, PlayTime asks for 7 minutes, and an income of 200 makes Earn or Spend ask for 200
  // x 4 x 10 x 60 = 480000; either pays 5 diamonds.
  double target = kind == MissionType::PlayTime ? r + 4.0 : income * (r + 1) * 10 * 60;
  // An income so large that the target overflows still asks for a number.
  if (!std::isfinite(target)) target = std::numeric_limits<double>::max();
  info->SetData(kind, target, r + 2);
}

void MissionMgr::MissionComplete(MissionInfo* info) {
  SetMissionInfo(info);
  // A slot may have stayed empty because no kind was free for it; this collection may have freed
  // one.
  for (const auto& slot : CurMissionList)
    if (slot->MissionType() == MissionType::Null) SetMissionInfo(slot.get());
  RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
  int32_t count = 0;
  for (const auto& slot : CurMissionList)
    if (slot->CanComplete()) ++count;
  // If a collected mission's replacement is already complete, the count is unchanged and no
  // message goes out.
  if (count == CompleteCount) return;
  CompleteCount = count;
  Send::SendMsg(SendType::MissionTip);
}

void MissionMgr::MissionValueAdd(const Objs& objs) {
  MissionType kind{};
  double v = 0;
  int32_t scope = 0;
  if (!ReadArg(objs, 0, kind, kHandler) || !ReadArg(objs, 1, v, kHandler) || !ReadArg(objs, 2, scope, kHandler))
    return;
  if (!std::isfinite(v)) v = 0;
  // Records are kept even when no slot shows the kind, so a row offered later starts with the
  // progress already made.
  if (kind == MissionType::UnlockFactory) {
    const std::string key = MissionRecordKey(kind, 0);
    LocalSave::SetAmount(key, RoundWhole(LocalSave::GetAmount(key) + 1));
  } else if (kind == MissionType::ReachFloor || kind == MissionType::ReachFloorAny) {
    const std::string key = MissionRecordKey(kind, scope);
    // Keeps the highest value: after 12, a report of 9 leaves the record at 12.
    if (v > LocalSave::GetAmount(key)) {
      v = RoundWhole(v);
      LocalSave::SetAmount(key, v);
    }
  }
  // The scope needs no test here: a table slot re-reads the record of its own FactorId, whatever
  // scope was reported.
  for (const auto& slot : CurMissionList)
    if (slot->MissionType() == kind) slot->AddValue(v);
  Send::SendMsg(SendType::MissionValueChange);
  RefreshMissionTip();
}

void MissionMgr::OnResetWorld(const Objs&) {
  // Records are cleared before the refill, because a newly offered row reads its record at once.
  LocalSave::SetAmount(MissionRecordKey(MissionType::UnlockFactory, 0), 0);
  for (const auto& [key, world] : RefWorld::cacheMap) {
    const int64_t first = world->StartFactory;
    // Worked out in 64 bits so the sum cannot overflow: StartFactory 5 and EndFactory 2000000 give
    // 1004.
    const int64_t last = std::min<int64_t>(world->EndFactory, first + kMaxWorldFactories - 1);
    for (int64_t id = first; id <= last; ++id) {
      if (id == 0) continue;
      LocalSave::SetAmount(MissionRecordKey(MissionType::ReachFloor, static_cast<int32_t>(id)), 0);
      LocalSave::SetAmount(MissionRecordKey(MissionType::ReachFloorAny, static_cast<int32_t>(id)), 0);
    }
  }
  for (const auto& data : missionDataList) data->Reset();
  // Also clears the stored slot keys, from which InitCurMission would otherwise restore the old
  // missions.
  for (const auto& slot : CurMissionList) slot->Reset();
  CompleteCount = 0;
  CurMissionList.clear();
  InitCurMission();
}

}  // namespace game
