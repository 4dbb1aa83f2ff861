#pragma once
// The states of the diggers (both kinds) and of the elevator cage.
#include <cstdint>

#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(WorkerState, Wait = 0, Idle = 1, Walk = 2, Dig = 3, Leave = 4, Enter = 5)
// Up: the cage at the top; Down: at the bottom; ToUp, ToDown: on its way.
FACTORY_ENUM(ElevatorState, Up = 0, ToUp = 1, Down = 2, ToDown = 3)

}  // namespace game

