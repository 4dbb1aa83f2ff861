#pragma once
// Save keys of the achievements, {0} the achievement row's Index.
#include "core/save_key.h"

namespace game::keys {

inline constexpr SaveKeyPattern<int32_t> AchievementCurValue{"AchievementCurValue_{0}", 0};
// An absent state reads as Doing (1).
inline constexpr SaveKeyPattern<int32_t> AchievementState{"AchievementState_{0}", 1};

}  // namespace game::keys
