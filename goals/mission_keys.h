#pragma once
// Save keys of the missions: a row's state by MissionId, a slot's mission by
// slot number (0 to 2). The progress records are keyed by the MissionType
// member's name (with "_" and the scope for floor kinds).
#include "core/save_key.h"

namespace game::keys {

inline constexpr SaveKeyPattern<int32_t> MissionState{"MissionState_{0}", 0};
inline constexpr SaveKeyPattern<int32_t> MissionDataID{"MissionDataID_{0}", 0};
inline constexpr SaveKeyPattern<double> MissionCur{"MissionCur_{0}", 0};
inline constexpr SaveKeyPattern<double> MissionTarget{"MissionTarget_{0}", 0};
inline constexpr SaveKeyPattern<int32_t> MissionReward{"MissionReward_{0}", 0};
inline constexpr SaveKeyPattern<int32_t> MissionType{"MissionType_{0}", 0};

}  // namespace game::keys
