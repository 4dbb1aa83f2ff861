#pragma once
// Offline earnings: the wall-clock second the player left, the capped
// absence when the game comes back, and the boost-aware income of that time.
#include <cstdint>

#include "core/singleton.h"
#include "economy/economy_keys.h"

namespace game {

class OfflineMgr : public Singleton<OfflineMgr> {
 public:
  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  // true when the game loses focus or quits; false when it comes back, and
  // once when play starts. Ignored before Init.
  void OnPause(bool pause);
  // The absence in seconds, at most 300 plus the CEOs' away-time minutes.
  int64_t CountOffTime() const;
  // 0.1 x (1 + the CEOs' away-profit sum).
  float GetOffTimeRewardMul() const;
  // income per second over time seconds, each boost that was running at the
  // last save counting for the seconds it had left.
  double CountBoostReward(double income, int64_t time) const;

  int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(int64_t value);

  bool hasInit = false;
  int32_t maxOffTime = 300;
  int32_t showWindowTime = 300;
  float rewardMul = 0.1f;

 private:
  int64_t m_offlineDate = 0;
};

}  // namespace game
