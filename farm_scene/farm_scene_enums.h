#pragma once
// The farm scene's enumerations.
#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(AIState, Idle = 0, Walk = 1)
FACTORY_ENUM(RandomRewardType, Diamond = 0)
FACTORY_ENUM(RandomRewardState, Idle = 0, CoolDown = 1, Show = 2)

}  // namespace game
