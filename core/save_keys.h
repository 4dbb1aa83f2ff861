#pragma once
// The catalogue of save keys owned by the core runtime. Subsystems declare
// theirs the same way beside their owners; no key text is written twice.
#include "core/save_key.h"

namespace game::keys {

// Clock and play time.
inline constexpr SaveKey<int32_t> CountDay{"CountDay", 0};
inline constexpr SaveKey<int32_t> CountMinute{"CountMinute", 0};
inline constexpr DateKey LastDateTime{"LAST_DATE_TIME"};
inline constexpr SaveKey<bool> IsNewPlayer{"IS_NEW_PLAYER", true};

// Settings record.
inline constexpr SaveKey<bool> OpenSound{"OpenSound", true};
inline constexpr SaveKey<bool> OpenMusic{"OpenMusic", true};
inline constexpr SaveKey<bool> OpenVibrate{"OpenVibrate", true};
// Amounts on screen in scientific notation ("1.23e15") instead of letter units.
inline constexpr SaveKey<bool> ScientificNotation{"ScientificNotation", false};

// Grade counter.
inline constexpr SaveKey<int32_t> Grade{"Grade", 1};

}  // namespace game::keys
