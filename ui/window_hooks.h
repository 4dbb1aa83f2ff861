#pragma once
namespace game {

// Fills the upward calls that reach the windows: the game-state switch's
// group closing and window opening (GameHooks), and the rating prompt the
// model opens (ModelHooks). The composition root calls it at start-up.
void WireWindowHooks();

}  // namespace game
