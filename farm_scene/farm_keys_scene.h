#pragma once
// Save keys of the farm scene.
#include "core/save_key.h"

namespace game::keys {

// Whether the player has ever collected farm cash (the finger stops then).
inline constexpr SaveKey<bool> HaveCollect{"HaveCollect", false};

}  // namespace game::keys
