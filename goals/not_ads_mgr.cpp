/*
 * Keeps the no-ads period and the reward counters in step with the save. The setters write a
 * member and its save key together, while the counters live in the save alone, under one key per
 * action name. CheckLimitTime derives m_limitNotAds from the end time and sends LimitNotAdMsg when
 * the state changes. Init has to run first, since the period's getters answer from the members.
 */
#include "goals/not_ads_mgr.h"

#include <algorithm>

#include "core/local_save.h"
#include "core/send.h"
#include "core/time_mgr.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "goals/goals_hooks.h"

namespace game {
namespace {

int64_t Now() { return TimeMgr::GetTimeStamp(true); }

std::string CounterKey(std::string_view name) { return keys::RewardPlus.Name(name); }

}  // namespace

void NotAdsMgr::SetLastRemoveADTime(int64_t v) {
  m_LastRemoveADTime = v;
  LocalSave::Set(keys::LastRemoveADTime, v);
}

void NotAdsMgr::SetRemoveADTime(int64_t v) {
  m_RemoveADTime = v;
  LocalSave::Set(keys::RemoveADTime, v);
}

void NotAdsMgr::SetNotAdsPushCount(int32_t v) {
  m_notAdsPushCount = v;
  LocalSave::Set(keys::NotAdsPush, v);
}

bool NotAdsMgr::limitNotAds() const { return m_limitNotAds && m_LastRemoveADTime <= Now(); }

void NotAdsMgr::Init() {
  // Text that does not parse counts as no period.
  m_LastRemoveADTime = LocalSave::Get(keys::LastRemoveADTime);
  m_RemoveADTime = LocalSave::Get(keys::RemoveADTime);
  m_notAdsPushCount = LocalSave::Get(keys::NotAdsPush);
  // m_limitNotAds is not saved: it is worked out again here from the end time, so a period still
  // running after a restart is announced now.
  CheckLimitTime();
}

void NotAdsMgr::m_Update(float deltaTime) {
  // The flag outlasts the end time until CheckLimitTime clears it, so polling goes on until the
  // expiry has been announced.
  if (!limitNotAds()) return;
  curCheckTime += deltaTime;
  if (curCheckTime < checkTime) return;
  curCheckTime = 0.0f;
  CheckLimitTime();
}

void NotAdsMgr::SetLimit(double days) {
  // Both times are set before the check, which reads them. Seven days add 7 * 86400 = 604800
  // seconds.
  SetLastRemoveADTime(Now());
  SetRemoveADTime(TimeMgr::GetTimeStamp(eng::GetClock().UtcNow().AddSeconds(days * 86400.0), true));
  CheckLimitTime();
}

void NotAdsMgr::CheckLimitTime() {
  const bool running = m_RemoveADTime - Now() > 0;
  if (running == limitNotAds()) return;
  m_limitNotAds = running;
  Send::SendMsg(SendType::LimitNotAdMsg);
}

bool NotAdsMgr::CanUse() const { return m_LastRemoveADTime <= Now(); }

int64_t NotAdsMgr::GetLimitTime() const { return m_RemoveADTime - Now(); }

bool NotAdsMgr::IsLimited(std::string_view name) const {
  return std::find(limitRewardADList.begin(), limitRewardADList.end(), name) != limitRewardADList.end();
}

bool NotAdsMgr::IsMaxRewardPlusCount(std::string_view name) const {
  if (!IsLimited(name)) return false;
  // With FreeCeoUpgrade capped at 5, a count of 4 is still open and a count of 5 is at the cap.
  return GetMaxRewardPlusCount(name) <= GetRewardPlusCount(name);
}

int32_t NotAdsMgr::GetRewardPlusCount(std::string_view name) const {
  return LocalSave::GetInt(CounterKey(name), keys::RewardPlus.absent);
}

void NotAdsMgr::AddRewardPlusCount(std::string_view name, int32_t count) {
  LocalSave::SetInt(CounterKey(name), GetRewardPlusCount(name) + count);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

int32_t NotAdsMgr::GetMaxRewardPlusCount(std::string_view name) const {
  if (!IsLimited(name)) return MaxRewardPlusCount;
  auto it = adLimitCountDic.find(name);
  return it != adLimitCountDic.end() ? it->second : MaxRewardPlusCount;
}

void NotAdsMgr::ResetRewardPlusCount() {
  eng::LogInfo("ResetDay");
  // Counters of unlisted actions are left alone and go on adding up.
  for (const auto& name : limitRewardADList) LocalSave::SetInt(CounterKey(name), 0);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

void NotAdsMgr::ShowPush() {
  if (CanSkipAD()) return;
  auto& hooks = GoalsHooks::Instance();
  if (hooks.isRemoveADPlus && hooks.isRemoveADPlus()) return;
  if (NotAdsPushCount() < 1) return;
  // The push is used up and stored before the window opens.
  SetNotAdsPushCount(NotAdsPushCount() - 1);
  if (hooks.openNotAdsWindow) hooks.openNotAdsWindow();
}

}  // namespace game
