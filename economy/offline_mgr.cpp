/*
 * Measures how long the player was away and turns that time into earnings. Pausing stores the
 * current second. Resuming measures the gap to it, announces the capped seconds and, for a long
 * enough absence, opens the offer window. The reward multiplier and the boost-aware sum are
 * separate queries that leave the stored second alone.
 */
#include "economy/offline_mgr.h"

#include <algorithm>
#include <string>

#include "core/send.h"
#include "core/time_mgr.h"
#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/model_hooks.h"
#include "engine/core/log.h"

namespace game {

void OfflineMgr::Init() {
  m_offlineDate = LocalSave::Get(keys::OfflineDate);
  hasInit = true;
}

void OfflineMgr::SetOfflineDate(int64_t value) {
  m_offlineDate = value;
  LocalSave::Set(keys::OfflineDate, value);
}

int64_t OfflineMgr::CountOffTime() const {
  // A stored 0 means no leaving time is known, so it counts as no absence rather than as the whole
  // time stamp.
  const int64_t elapsed = m_offlineDate == 0 ? 0 : TimeMgr::GetTimeStamp(true) - m_offlineDate;
  const float away = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime);
  // The CEO addition is in minutes: 10 gives 10 * 60 + 300 = 900 seconds.
  const auto limit = static_cast<int64_t>(away * 60 + static_cast<float>(maxOffTime));
  return std::min(elapsed, limit);
}

float OfflineMgr::GetOffTimeRewardMul() const {
  return rewardMul * (1 + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

// Relies on the boosts being ordered by rising end time. With income 1, time 40 and boosts (2,
// until 10) and (3, until 30), the spans give 10 * 5, 20 * 3 and 10 * 1, together 120.
double OfflineMgr::CountBoostReward(double income, int64_t time) const {
  const auto boosts = BoostMgr::Instance().GetUseTimeDic();
  if (boosts.empty()) return income * static_cast<double>(time);
  // Between successive end times the boosts still running add up.
  double total = 0;
  int64_t t = time;
  int64_t prev = 0;
  for (size_t i = 0; i < boosts.size(); ++i) {
    float sum = 0;
    for (size_t j = i; j < boosts.size(); ++j) sum += boosts[j].first;
    const int64_t d = boosts[i].second - prev;
    if (t <= d) return total + sum * income * static_cast<double>(t);
    total += sum * income * static_cast<double>(d);
    t -= d;
    prev = boosts[i].second;
  }
  return total + income * static_cast<double>(t);
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit) return;
  const int64_t now = TimeMgr::GetTimeStamp(true);
  if (pause) {
    SetOfflineDate(now);
    return;
  }
  // Taken before the date is overwritten below; afterwards the absence would read as 0.
  const int64_t off = CountOffTime();
  eng::LogInfo("OffTime :" + std::to_string(off));
  SetOfflineDate(now);
  Send::SendMsg(SendType::OfflineTimeGain, {off});
  if (off >= showWindowTime) {
    if (auto& open = ModelHooks::Instance().openOfflineWindow) open(off);
  }
}

}  // namespace game
