#pragma once
// Save keys of the free-reward counters and the time-limited no-ads period.
#include "core/save_key.h"

namespace game::keys {

// The moment the current no-ads period was bought and its end, Unix seconds.
inline constexpr SaveKey<int64_t> LastRemoveADTime{"Last_Remove_AD_Time", 0};
inline constexpr SaveKey<int64_t> RemoveADTime{"Remove_AD_Time", 0};
// How many more times the no-ads offer may be pushed.
inline constexpr SaveKey<int32_t> NotAdsPush{"NotAdsPush", 0};
// Today's count of one rewarded action, {0} the action's name.
inline constexpr SaveKeyPattern<int32_t> RewardPlus{"Reward_Plus_{0}", 0};

}  // namespace game::keys
