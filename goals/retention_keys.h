#pragma once
// Save keys of the daily sign-in and the shop.
#include "core/save_key.h"

namespace game::keys {

// Days signed in so far (also the task value of TaskType::SignInDay).
inline constexpr SaveKey<int32_t> SignInDay{"SignInDay", 0};
// The local date of the last sign-in, at midnight; absent: yesterday.
inline constexpr DateKey LastSignedTime{"LastSignedTime"};
// The shop item in use, and each item's unlock and "new" marks, {0} its id.
inline constexpr SaveKey<int32_t> UseItemID{"UseItemID", 0};
inline constexpr SaveKeyPattern<bool> UnLockItemId{"UnLockItemId{0}", false};
inline constexpr SaveKeyPattern<bool> NewItemId{"NewItemId{0}", true};

}  // namespace game::keys
