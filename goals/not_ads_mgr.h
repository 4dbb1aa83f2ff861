#pragma once
// Whether a rewarded action needs an advertisement: the time-limited no-ads
// period (bought for seven days) and one daily counter per rewarded action,
// some of them capped. While the period runs rewards are granted at once and
// interstitials and the banner stay away; a capped action at its cap is
// refused until the next day.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "goals/not_ads_keys.h"

namespace game {

class NotAdsMgr : public Singleton<NotAdsMgr> {
 public:
  static constexpr std::string_view LAST_REMOVE_AD_TIME_KEY = keys::LastRemoveADTime.name;
  static constexpr std::string_view REMOVE_AD_TIME_KEY = keys::RemoveADTime.name;
  static constexpr std::string_view NOT_ADS_PUSH_COUNT_KEY = keys::NotAdsPush.name;
  // The cap of a listed action without its own, and the cap shown for the
  // actions that have none.
  static constexpr int32_t MaxRewardPlusCount = 10;

  int64_t m_LastRemoveADTime = 0;
  int64_t m_RemoveADTime = 0;
  bool m_limitNotAds = false;
  int32_t m_notAdsPushCount = 0;
  const std::vector<std::string> limitRewardADList{"Spin", "FreeUpgrade", "FreeDiamond", "FreeCeoUpgrade"};
  const std::map<std::string, int32_t, std::less<>> adLimitCountDic{
      {"Spin", 10}, {"FreeUpgrade", 10}, {"FreeDiamond", 10}, {"FreeCeoUpgrade", 5}};
  float curCheckTime = 0.0f;
  float checkTime = 5.0f;

  int64_t LastRemoveADTime() const { return m_LastRemoveADTime; }
  void SetLastRemoveADTime(int64_t v);
  int64_t RemoveADTime() const { return m_RemoveADTime; }
  void SetRemoveADTime(int64_t v);
  int32_t NotAdsPushCount() const { return m_notAdsPushCount; }
  void SetNotAdsPushCount(int32_t v);
  // The period runs and the clock has not gone back before its purchase.
  bool limitNotAds() const;
  void SetlimitNotAds(bool v) { m_limitNotAds = v; }

  void Init();
  // Per frame, also outside play: notices the end of the period within
  // checkTime seconds.
  void m_Update(float deltaTime);
  // Starts a period of days days from now; an unexpired rest is not kept.
  void SetLimit(double days);
  void CheckLimitTime();
  bool CanSkipAD() const { return limitNotAds(); }
  bool CanUse() const;
  // Seconds left in the period (negative after its end).
  int64_t GetLimitTime() const;

  bool IsMaxRewardPlusCount(std::string_view name) const;
  int32_t GetRewardPlusCount(std::string_view name) const;
  void AddRewardPlusCount(std::string_view name, int32_t count);
  int32_t GetMaxRewardPlusCount(std::string_view name) const;
  // The daily reset of the capped actions' counters.
  void ResetRewardPlusCount();
  // Offers the no-ads purchase while pushes are left.
  void ShowPush();

  bool IsJsonEnable() const { return true; }
  bool IsPushJsonEnable() const { return true; }
  bool IsLimitRewardJsonEnable() const { return true; }
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

 private:
  bool IsLimited(std::string_view name) const;
};

}  // namespace game
