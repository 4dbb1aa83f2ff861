#pragma once
// The states of the diggers (both kinds) and of the elevator cage.
#include <cstdint>

#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(WorkerState, Wait = 0, Idle = 1, Walk = 2, Dig = 3, Leave = 4, Enter = 5)
// Up: the cage at the top; Down: at the bottom; ToUp, ToDown: on its way.
FACTORY_ENUM(ElevatorState, Up = 0, ToUp = 1, Down = 2, ToDown = 3)

}  // namespace game

namespace game {

// How many diggers a factory's dig progress p (0 ... 1) calls for: one per
// started fifth, none at 0 (0.19 gives 1, 0.2 gives 2, 0.8 and more 5).
inline int32_t WorkerCountFor(float digProgress) {
  if (!(digProgress > 0)) return 0;
  // In double: the single-precision fifths (0.2f, 0.4f, ...) lie just above
  // the true ones, so each counts as reached.
  const double fifths = static_cast<double>(digProgress) / 0.2;
  const int32_t n = (fifths >= 5 ? 5 : static_cast<int32_t>(fifths)) + 1;
  return n > 5 ? 5 : n;
}

}  // namespace game
