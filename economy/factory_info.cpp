/*
 * Runs one factory: restores its saved state, builds its floors and tanker, and on each frame
 * either walks them or only counts the frame. After a walk, TrySleep and Sleep work out how many
 * frames can pass before a floor is due, and Update then just raises slept_. WakeUp hands those
 * frames back to the floors, which has to happen before they are walked again, and WalkDue takes
 * the frame the sleep ended for. Income enters the cash box through AddCoin and leaves through
 * CollectCoin, both by way of SetCoin.
 */
#include "economy/factory_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/send.h"
#include "economy/amount.h"
#include "economy/boost_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "economy/factory_mgr.h"
#include "economy/offline_mgr.h"
#include "engine/core/log.h"

namespace game {

FactoryInfo::FactoryInfo(int32_t _factoryID, const std::vector<const RefFloor*>& refFloorList,
                         game::FactoryType type)
    : FactoryID(_factoryID),
      FactoryType(type),
      coinKey_(std::string(GetSaveKey(keys::FACTORY_COIN_KEY.name).View())),
      digProgressKey_(std::string(GetSaveKey(keys::DIG_PROGRESS_KEY.name).View())),
      digGroundCountKey_(std::string(GetSaveKey(keys::DIG_GROUND_COUNT_KEY.name).View())) {
  // The fields are filled directly, not through the setters, so loading neither writes the values
  // back nor sends a message.
  m_coin = Load(keys::FACTORY_COIN_KEY);
  m_add_dig_progress = Load(keys::ADD_DIG_PROGRESS_KEY);
  m_dig_progress = Load(keys::DIG_PROGRESS_KEY);
  m_dig_level = Load(keys::DIG_LEVEL_KEY);
  m_dig_complete_level = Load(keys::DIG_COMPLETE_LEVEL_KEY);
  m_dig_ground_count = Load(keys::DIG_GROUND_COUNT_KEY);
  // The dig level never starts below the completed one: a saved 20 with 30 completed becomes 30
  // and is stored.
  if (m_dig_level < m_dig_complete_level) SetDigLevel(m_dig_complete_level);

  floorDic.Reserve(refFloorList.size());
  for (const RefFloor* row : refFloorList) floorDic.Set(row->FloorID, std::make_unique<FloorInfo>(this, row));
  // A separate pass, so floorDic is complete before the first state is worked out.
  for (auto& [id, floor] : floorDic) floor->RefreshFloorState(false);
  tankerInfo = std::make_unique<TankerInfo>(this);
  RefreshSecondIncome();
}

ShortText FactoryInfo::GetSaveKey(std::string_view key) const {
  // Nothing separates name and number: factory 3 gets "Factory_", the key's name, then 3.
  return ShortText("Factory_{0}{1}", key, FactoryID);
}

template <class T>
T FactoryInfo::Load(const SaveKey<T>& key) const {
  return LoadKey(key, GetSaveKey(key.name));
}

template <class T>
void FactoryInfo::Store(const SaveKey<T>& key, T value) const {
  StoreKey(key, GetSaveKey(key.name), value);
}

void FactoryInfo::SetCoin(double value) {
  m_coin = RoundWhole(value);
  // A factory off screen changes its box silently, and without listeners no message is built.
  if (IsCurrntChooseFactory() && Send::HasListeners(SendType::FactoryCoinChange))
    Send::SendMsg(SendType::FactoryCoinChange, {FactoryID});
}

// The largest int32 becomes 0, so m_sid never holds it and the m_sid + 1 in GetProductInfo cannot
// overflow.
void FactoryInfo::SetSID(int32_t value) { m_sid = value == std::numeric_limits<int32_t>::max() ? 0 : value; }

void FactoryInfo::SetDigProgress(float value) {
  m_dig_progress = value;
  LocalSave::SetFloat(digProgressKey_, value);
}

void FactoryInfo::SetAddDigProgress(float value) {
  m_add_dig_progress = value;
  Store(keys::ADD_DIG_PROGRESS_KEY, value);
}

void FactoryInfo::SetDigLevel(int32_t value) {
  m_dig_level = value;
  Store(keys::DIG_LEVEL_KEY, value);
}

void FactoryInfo::SetDigCompleteLevel(int32_t value) {
  m_dig_complete_level = value;
  Store(keys::DIG_COMPLETE_LEVEL_KEY, value);
}

void FactoryInfo::SetDigGroundCount(int32_t value) {
  m_dig_ground_count = value;
  LocalSave::SetInt(digGroundCountKey_, value);
}

void FactoryInfo::Update(float speedMul, float deltaTime) {
  if (asleep_) {
    // sleepFor_ was counted for exactly this step, so any difference in either value ends the
    // sleep.
    if (speedMul == sleepMul_ && deltaTime == sleepDelta_) {
      // With sleepFor_ 3, two frames are only counted; the third finds 2 + 1 < 3 false and is
      // walked.
      if (slept_ + 1 < sleepFor_) {
        ++slept_;
        return;
      }
      WakeUp();
      WalkDue(speedMul, deltaTime);
      return;
    }
    // Under a new step the shortcut of WalkDue does not hold, so every floor is walked in full.
    WakeUp();
  }
  for (auto& [id, floor] : floorDic) floor->Walk(speedMul, deltaTime);
  tankerInfo->Update(speedMul, deltaTime);
  TrySleep(speedMul, deltaTime);
}

void FactoryInfo::WalkDue(float speedMul, float deltaTime) {
  // Nothing has changed since the factory fell asleep under this step: a
  // floor on its clock only counts the frame unless it is due (Walk's own
  // test, less what cannot have changed), and the floors tell when the
  // factory can sleep again unless something changes them meanwhile.
  touched_ = false;
  bool canSleep = true;
  int64_t frames = std::numeric_limits<int64_t>::max();
  for (auto& [id, floor] : floorDic) {
    FloorInfo& f = *floor;
    // A floor at walk 7 that is due at 10 moves to 8 without a walk and leaves 2 frames until it
    // is due.
    if (f.productionClock_.Running() && f.State == FloorState::Unlock && f.isViewFinish && f.walks_ + 1 < f.dueWalk_) {
      ++f.walks_;
      frames = std::min(frames, f.dueWalk_ - f.walks_);
      continue;
    }
    f.Walk(speedMul, deltaTime);
    if (f.State != FloorState::Unlock) continue;
    if (!f.isViewFinish || !f.productionClock_.Running()) canSleep = false;
    frames = std::min(frames, f.dueWalk_ - f.walks_);
  }
  tankerInfo->Update(speedMul, deltaTime);
  // A Wake during the walks may have changed a floor already counted in frames, so TrySleep counts
  // all of them afresh.
  if (touched_) {
    TrySleep(speedMul, deltaTime);
    return;
  }
  if (canSleep) Sleep(speedMul, deltaTime, frames);
}

void FactoryInfo::WakeUp() {
  asleep_ = false;
  const int64_t slept = slept_;
  // Cleared before the floors get their share, so SleptFrames does not report frames that walks_
  // already holds.
  slept_ = 0;
  for (auto& [id, floor] : floorDic)
    if (floor->productionClock_.Running()) floor->walks_ += slept;
}

void FactoryInfo::TrySleep(float speedMul, float deltaTime) {
  // With no unlocked floor this maximum stands, and the sleep lasts until a Wake, a CatchUp or
  // another step ends it.
  int64_t frames = std::numeric_limits<int64_t>::max();
  for (const auto& [id, floor] : floorDic) {
    if (floor->State != FloorState::Unlock) continue;
    // A floor that waits for its view, or one that has to be walked. A floor
    // on its clock after the walk runs under this frame's step (a new
    // production time or conveyor speed stops its clock).
    if (!floor->isViewFinish || !floor->productionClock_.Running()) return;
    frames = std::min(frames, floor->dueWalk_ - floor->walks_);
  }
  Sleep(speedMul, deltaTime, frames);
}

void FactoryInfo::Sleep(float speedMul, float deltaTime, int64_t frames) {
  const TankerInfo& tanker = *tankerInfo;
  // The tanker has to be at rest too, since a sleeping factory does not update it. The negated
  // comparison also refuses a step that is NaN, which a plain "< 0" would let through.
  if (tanker.tankerState != TankerState::Wait || tanker.curTime != tanker.tankerMoveTime || tanker.progress != 1 ||
      !(deltaTime * speedMul >= 0))
    return;
  // Due in the next frame: the sleep ends at once, with the walk of WalkDue.
  if (frames < 1) return;
  asleep_ = true;
  sleepMul_ = speedMul;
  sleepDelta_ = deltaTime;
  slept_ = 0;
  sleepFor_ = frames;
}

void FactoryInfo::AddCoin(double gain) {
  // A total multiple of 0 or less counts as 1, so a gain is never wiped out by it. With a box of
  // 100, a gain of 10 and a multiple of 2, the box becomes 120.
  const float total = BoostMgr::Instance().TotalMul;
  const double mul = total > 0 ? total : 1.0;
  SetCoin(m_coin + mul * gain);
}

void FactoryInfo::CollectCoin() {
  // Credited before the box is emptied, as SetCoin(0) overwrites the amount. The boost was applied
  // in AddCoin and is not applied again here.
  CurrencyMgr::Instance().AddCoin(m_coin);
  SetCoin(0);
}

void FactoryInfo::SaveData() { LocalSave::SetAmount(coinKey_, m_coin); }

bool FactoryInfo::IsCurrntChooseFactory() const { return FactoryMgr::Instance().CurFactoryID() == FactoryID; }

FloorInfo* FactoryInfo::GetFloorInfoFromID(int32_t floorID) const {
  const auto* floor = floorDic.Find(floorID);
  return floor != nullptr ? floor->get() : nullptr;
}

FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
  FloorInfo* found = nullptr;
  // Relies on the order of floorDic: the unlocked search runs to the end and keeps the last match,
  // the other stops at the first floor not yet unlocked. Either gives null when nothing matches.
  for (const auto& [id, floor] : floorDic) {
    if (isUnlock) {
      if (floor->State == FloorState::Unlock) found = floor.get();
    } else if (floor->State == FloorState::Lock || floor->State == FloorState::WaitUnlock) {
      return floor.get();
    }
  }
  return found;
}

std::vector<FloorInfo*> FactoryInfo::GetAllFloor(bool isUnlock) const {
  std::vector<FloorInfo*> list;
  if (!isUnlock) {
    // At most one floor, the next to unlock, and not every locked one.
    if (FloorInfo* next = GetLastFloor(false)) list.push_back(next);
    return list;
  }
  for (const auto& [id, floor] : floorDic)
    if (floor->State == FloorState::Unlock) list.push_back(floor.get());
  return list;
}

ProductInfo* FactoryInfo::GetProductInfo() {
  // The first idle product in the pool; none before idleFrom_ is idle.
  for (size_t i = idleFrom_; i < totalProductList.size(); ++i) {
    if (totalProductList[i]->State != ItemState::None) continue;
    // The index stays on this product, as it is still idle: until the caller gives it another
    // state, the next call returns the same one.
    idleFrom_ = i;
    return totalProductList[i].get();
  }
  idleFrom_ = totalProductList.size();
  // Held by unique_ptr, so product pointers already handed out stay valid when the vector grows.
  totalProductList.push_back(std::make_unique<ProductInfo>("Product_" + std::to_string(m_sid)));
  totalProductList.back()->pool_ = this;
  totalProductList.back()->poolIndex_ = idleFrom_;
  SetSID(m_sid + 1);
  return totalProductList.back().get();
}

void FactoryInfo::ProductIdle(size_t poolIndex) {
  // The index only moves down here: at 5, product 2 going idle sets it to 2, while product 7
  // leaves it, as the search from 5 reaches 7 anyway.
  if (poolIndex < idleFrom_) idleFrom_ = poolIndex;
}

void FactoryInfo::RefreshSecondIncome() {
  double sum = 0;
  for (const auto& [id, floor] : floorDic)
    if (floor->Level() >= 1) sum += floor->GetPerSecondIncome();
  // The manager's total is not touched; it follows at its next RefreshTotalPerSecondIncome.
  FloorsPerSecondIncome = sum;
}

void FactoryInfo::RefreshProfit() {
  for (auto& [id, floor] : floorDic) floor->RefreshProfit();
}

void FactoryInfo::RefreshFloorData() {
  for (auto& [id, floor] : floorDic) floor->RefreshData();
}

void FactoryInfo::RefreshFloorState() {
  for (auto& [id, floor] : floorDic) floor->RefreshFloorState(true);
}

void FactoryInfo::OffTimeGain(int64_t offTime) {
  if (offTime <= 0 || FloorsPerSecondIncome <= 0) return;
  auto& offline = OfflineMgr::Instance();
  // The reward lands in this factory's cash box, and AddCoin puts the total boost multiple on top
  // of the offline one.
  AddCoin(offline.CountBoostReward(FloorsPerSecondIncome, offTime) * offline.GetOffTimeRewardMul());
}

bool FactoryInfo::IsUnlock() const {
  if (floorDic.empty()) {
    eng::LogError("floorDic count is Error!");
    return false;
  }
  // The first floor in table order stands for the whole factory.
  return floorDic.at_index(0).second->Level() > 0;
}

bool FactoryInfo::IsCompleted() const {
  for (const auto& [id, floor] : floorDic)
    if (floor->Level() <= 0) return false;
  return true;
}

void FactoryInfo::ResetAll() {
  for (auto& [id, floor] : floorDic)
    if (floor->Level() > 0) floor->Reset();
  SetAddDigProgress(0);
  SetDigProgress(0);
  // 10 is one whole floor in tenths, the same value the fields start with.
  SetDigLevel(10);
  SetDigCompleteLevel(10);
  SetDigGroundCount(0);
  RefreshSecondIncome();
  SetCoin(0);
  // Last, once the floor levels and dig values are back at their start.
  RefreshFloorState();
}

int32_t FactoryInfo::GetCanUpgradeCount() const {
  // Only what the player can really do now: level an unlocked floor, or
  // unlock the floor the digging has reached. (A locked floor's level price
  // is 0, so asking CanUpgrade of it would count every locked floor.)
  int32_t count = 0;
  for (const auto& [id, floor] : floorDic) {
    if (floor->IsMax()) continue;
    if (floor->State == FloorState::Unlock ? floor->CanUpgrade()
                                           : floor->State == FloorState::WaitUnlock && floor->CanUnlock())
      ++count;
  }
  return count;
}

}  // namespace game
