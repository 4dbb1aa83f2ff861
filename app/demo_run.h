#pragma once
// The headless demo: without a display, ./play shows the game working by
// letting the simulator's bot play the real game for a while on a
// temporary save, then printing what happened. The player's own save and
// the privacy gate are left alone.
#include <iosfwd>

#include "app/options.h"

namespace game {

// Minutes of game time the demo plays (unless --frames says otherwise).
inline constexpr int kDemoMinutes = 20;

int RunDemo(const GameOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace game
