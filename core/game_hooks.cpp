/*
 * Holds the one hooks table, built on first use.
 */
#include "core/game_hooks.h"

namespace game {

GameHooks& GameHooks::Get() {
  static GameHooks hooks;
  return hooks;
}

}  // namespace game
