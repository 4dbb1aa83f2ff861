/*
 * Turns the counters and the no-ads state of NotAdsMgr into the text and look of a free-reward
 * display, changing neither.
 */
#include "goals/reward_plus_logic.h"

#include <fmt/format.h>

#include "goals/not_ads_mgr.h"

namespace game {

RewardPlusText RewardPlusTextFor(std::string_view name, bool removePlus) {
  const NotAdsMgr& mgr = NotAdsMgr::Instance();
  const bool free = removePlus || mgr.CanSkipAD();
  const int32_t max = mgr.GetMaxRewardPlusCount(name);
  const int32_t count = mgr.GetRewardPlusCount(name);
  // With 2 of 5 used this gives 3/5.
  return {free ? "Number of free {0}" : "Number of ads {0}", fmt::format("{0}/{1}", max - count, max)};
}

RewardPlusLook RewardPlusLookFor(std::string_view name, bool hasCountdown, bool removePlus) {
  const NotAdsMgr& mgr = NotAdsMgr::Instance();
  // Tested first, so a capped action shows its countdown even while advertisements are skipped.
  if (hasCountdown && mgr.IsMaxRewardPlusCount(name)) return RewardPlusLook::Countdown;
  if (!removePlus && !mgr.CanSkipAD()) return RewardPlusLook::Ad;
  return RewardPlusLook::Free;
}

}  // namespace game
