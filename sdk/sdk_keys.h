#pragma once
// Save keys of the platform layer.
#include "core/save_key.h"

namespace game::keys {

// 1 once the player accepted the privacy terms (or none were needed).
inline constexpr SaveKey<int32_t> AgreeUserAgreement{"agreeUserAgreement", 0};

}  // namespace game::keys
