#pragma once
// Save keys of the farm. {0} is the farm id; the animal keys add the
// animal's Index and the upgrade kind's name, the decoration key the
// decoration kind's name.
#include "core/save_key.h"

namespace game::keys {

inline constexpr SaveKeyPattern<std::string_view> FarmRewardCash{"Farm_{0}_Reward_Cash", "0"};
inline constexpr SaveKeyPattern<std::string_view> FarmRewardDiamond{"Farm_{0}_Reward_Diamond", "0"};
inline constexpr SaveKeyPattern<std::string_view> FarmIncomeCash{"Farm_{0}_Income_Cash", "0"};
inline constexpr SaveKeyPattern<int32_t> FarmAnimalLv{"{0}_FarmAnimal_{1}_{2}", 0};
inline constexpr SaveKeyPattern<int64_t> FarmAnimalLastTime{"{0}_FarmAnimal_{1}_LastTime", 0};
inline constexpr SaveKeyPattern<int32_t> FarmDecorationLv{"Farm_{0}_Decoration_{1}", 0};

}  // namespace game::keys
