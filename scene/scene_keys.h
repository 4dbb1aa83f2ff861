#pragma once
// Save keys of the factory scene, each declared here once.
#include <cstdint>

#include "core/save_key.h"

namespace game::keys {

// One cube of a factory's dig heap: 1 present, 0 dug ({0} factory id, {1} cube).
inline constexpr SaveKeyPattern<int32_t> CubeState{"Factory_{0}_Cube_{1}", 1};

}  // namespace game::keys
