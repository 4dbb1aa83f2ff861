#pragma once
// Save keys of the ad manager.
#include "core/save_key.h"

namespace game::keys {

// The purchased ad removal, a RemoveADType value.
inline constexpr SaveKey<int32_t> RemoveAdKey{"REMOVE_AD_KEY", 0};

}  // namespace game::keys
