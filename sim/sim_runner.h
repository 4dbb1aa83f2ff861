#pragma once
// Plays one game on a SimWorld with a bot: frames of a fixed step, a
// collection every few seconds and a decision every second, as a player who
// keeps the game open; the casual player plays a while, leaves for hours and
// comes back through the real offline path.
#include <functional>

#include "sim/bot.h"
#include "sim/sim_report.h"
#include "sim/sim_world.h"

namespace game {

struct SimConfig {
  Strategy strategy = Strategy::Greedy;
  double hours = 8;
  float frameStep = 1.0f / 60;
  uint64_t seed = 1;
  double collectSeconds = 5;
  double decideSeconds = 1;
  double sampleSeconds = 60;
  // Casual: minutes played per session and hours away between sessions.
  double playMinutes = 10;
  double awayHours = 4;
  // After the last world the bot starts over (the game's reset).
  bool resetAtEnd = true;
  // The bot also plays the goals, the farm and the diamonds.
  bool goals = true;
  // Count the products per world (for FormatFacts).
  bool countProducts = false;
  // Called now and then with the share of the game time done (0..1).
  std::function<void(double)> progress;
};

SimReport RunSim(SimWorld& world, const SimConfig& config);

}  // namespace game
