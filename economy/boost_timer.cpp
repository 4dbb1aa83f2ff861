/*
 * Keeps the stored count of unstarted boosts and the stored end time of each kind. Using a boost
 * lowers the count and passes its seconds to the timer of that kind, which moves the end time and
 * has BoostMgr recompute the total. From then on the timer compares the end with the clock about
 * once a second until it has passed.
 */
#include "economy/boost_timer.h"

#include <fmt/format.h>

#include "core/send.h"
#include "core/time_mgr.h"
#include "economy/boost_mgr.h"
#include "economy/economy_keys.h"
#include "engine/core/log.h"

namespace game {

BoostInfo::BoostInfo(const RefBoost* _refBoost) : refBoost(_refBoost), index(_refBoost->Index) {
  // The key is built from index, so index has to be set before this load, as the initializer list
  // does.
  m_boostBackpack = LoadKey(keys::BOOST_BACKPACK_KEY, BackpackKey());
}

std::string BoostInfo::BackpackKey() const { return fmt::format("{0}{1}", keys::BOOST_BACKPACK_KEY.name, index); }

void BoostInfo::SetBoostBackpack(int32_t value) {
  m_boostBackpack = value;
  StoreKey(keys::BOOST_BACKPACK_KEY, BackpackKey(), value);
  Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Use(int32_t count) {
  if (count > m_boostBackpack) {
    eng::LogError(fmt::format("Not much boost_{0}", index));
    return;
  }
  SetBoostBackpack(m_boostBackpack - count);
  BoostTimer* timer = BoostMgr::Instance().GetTimer(refBoost->BoostType);
  if (timer == nullptr) return;
  // Widened before multiplying so that the product is formed in 64 bits: a Time of 3600 used 3
  // times adds 10800 seconds.
  timer->AddTime(static_cast<int64_t>(refBoost->Time) * count);
}

BoostTimer::BoostTimer(BoostType _type) : type(_type) {
  for (const auto& [key, row] : RefBoost::cacheMap) {
    if (row->BoostType != type) continue;
    multiple = row->Multiple;
    iconStr = row->IconStr;
    // The first row of this kind supplies the multiple and icon for the whole timer; later rows of
    // the same kind do not change them.
    break;
  }
  const std::string name = eng::ToString(type);
  totalKey_ = keys::BoostTotalTime.Name(name);
  lastKey_ = keys::BoostLastTime.Name(name);
  m_totalTime = LocalSave::GetLong(totalKey_, "0");
  m_lastTime = LocalSave::GetLong(lastKey_, "0");
  CountTime();
}

void BoostTimer::SetTotalTime(int64_t value) {
  m_totalTime = value;
  LocalSave::SetLong(totalKey_, value);
}

void BoostTimer::SetLastTime(int64_t value) {
  m_lastTime = value;
  LocalSave::SetLong(lastKey_, value);
}

void BoostTimer::AddTime(int64_t addTime) {
  const int64_t now = TimeMgr::GetTimeStamp(true);
  // An ended boost restarts from now, otherwise the time already past would eat into the purchase.
  // At now = 1000, adding 60 to an end of 900 gives 1060, while an end of 1200 becomes 1260.
  if (m_totalTime <= now) {
    SetTotalTime(now);
    SetLastTime(now);
  }
  SetTotalTime(m_totalTime + addTime);
  // Must be set before SetTotalMul, which sums only the timers flagged as in use.
  inUse = true;
  BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::Tick(float deltaTime) {
  curTime += deltaTime;
  if (curTime < refreshTime) return;
  curTime = 0;
  CountTime();
}

void BoostTimer::CountTime() {
  const int64_t now = TimeMgr::GetTimeStamp(true);
  if (now < m_totalTime) {
    inUse = true;
  } else if (inUse) {
    inUse = false;
    BoostMgr::Instance().SetTotalMul();
  }
  OffestTime = m_totalTime - now;
  Send::SendMsg(SendType::BoostTime, {type, OffestTime, multiple});
}

}  // namespace game
