/*
 * Owns the backpacks and timers, advances the timers every frame and adds up the multiples of the
 * running ones. Timers call back into SetTotalMul when they start or run out, so the total is kept
 * up to date by events and not recomputed per frame. A save message stamps every timer with the
 * current time, which GetUseTimeDic later uses to tell what was running then. A separate countdown
 * announces the flying reward and waits until it is hidden.
 */
#include "economy/boost_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/number_format.h"
#include "core/time_mgr.h"
#include "engine/core/log.h"

namespace game {

void BoostMgr::Init() {
  InitList();
  // Needed after InitList: a timer restored as running sets its own flag while it is constructed
  // but does not ask for a new total.
  SetTotalMul();
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack(this, &BoostMgr::OnSaveGame));
  Send::RegisterMsg(SendType::HideFlyReward, BroadcastCallBack(this, &BoostMgr::OnHideFlyReward));
}

void BoostMgr::InitList() {
  infoList.clear();
  timerList.clear();
  for (const auto& [key, row] : RefBoost::cacheMap) infoList.push_back(std::make_unique<BoostInfo>(row.get()));
  for (BoostType type : eng::Values<BoostType>()) timerList.push_back(std::make_unique<BoostTimer>(type));
}

void BoostMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack(this, &BoostMgr::OnSaveGame));
  Send::UnregisterMsg(SendType::HideFlyReward, BroadcastCallBack(this, &BoostMgr::OnHideFlyReward));
}

void BoostMgr::Update(float deltaTime) {
  for (auto& timer : timerList) timer->Update(deltaTime);
  UpdateFlyTime(deltaTime);
}

void BoostMgr::SetTotalMul() {
  float sum = 0;
  for (const auto& timer : timerList)
    if (timer->inUse) sum += timer->multiple;
  // Multiples are added, not multiplied: running kinds of 2 and 3 give 5. An empty sum becomes 1,
  // and since TotalMul starts at 0, the first call always sends the change message.
  if (sum == 0) sum = 1;
  if (sum == TotalMul) return;
  TotalMul = sum;
  Send::SendMsg(SendType::TotalBoostMulChange);
}

void BoostMgr::AddBoost(int32_t index, bool use, bool /*showTip*/) {
  BoostInfo* info = GetInfo(index);
  if (info == nullptr) {
    eng::LogError(fmt::format("AddBoost: no boost row {0}", index));
    return;
  }
  // The boost passes through the backpack even when it starts at once, so the count goes up by one
  // and Use takes it off again, storing and announcing both steps.
  info->SetBoostBackpack(info->BoostBackpack() + 1);
  if (use) info->Use(1);
}

BoostInfo* BoostMgr::GetInfo(int32_t index) const {
  for (const auto& info : infoList)
    if (info->index == index) return info.get();
  return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType _type) const {
  for (const auto& timer : timerList)
    if (timer->type == _type) return timer.get();
  return nullptr;
}

std::vector<std::pair<float, int64_t>> BoostMgr::GetUseTimeDic() const {
  // A list rather than a map keyed by the multiple: two kinds with the same
  // multiple both count instead of one replacing the other.
  std::vector<std::pair<float, int64_t>> running;
  for (const auto& timer : timerList) {
    const int64_t left = timer->TotalTime() - timer->LastTime();
    // A last time of 0 means no stamp was ever stored. With an end of 1500 and a stamp of 1200,
    // 300 seconds were left; a boost already over at the stamp gives 0 or less and is left out.
    if (timer->LastTime() != 0 && left > 0) running.emplace_back(timer->multiple, left);
  }
  std::stable_sort(running.begin(), running.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return running;
}

std::optional<std::string> BoostMgr::GetBoostMulDes() const {
  if (TotalMul <= 1) return std::nullopt;
  return fmt::format("x{0}", FormatDefault(TotalMul));
}

void BoostMgr::UpdateFlyTime(float deltaTime) {
  // The countdown stands still while the reward is showing, so the next full minute starts when it
  // is hidden.
  if (IsShowFly) return;
  curShowFlyTime += deltaTime;
  if (curShowFlyTime < MAX_SHOW_FLY_TIME) return;
  curShowFlyTime = 0;
  IsShowFly = true;
  Send::SendMsg(SendType::ShowFlyReward);
}

void BoostMgr::OnSaveGame(const Objs&) {
  const int64_t now = TimeMgr::GetTimeStamp(true);
  for (auto& timer : timerList) timer->SetLastTime(now);
}

void BoostMgr::OnHideFlyReward(const Objs&) { IsShowFly = false; }

}  // namespace game
