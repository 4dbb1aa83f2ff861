/*
 * Drives a bot through one game until the game time runs out or the bot stops. A pass of the loop
 * either advances the world one fixed frame and then lets the bot act, or, for the casual
 * strategy, spends a whole absence. Both move the world's elapsed time, which also paces saves and
 * progress calls.
 */
#include "sim/sim_runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "sim/bot_player.h"

namespace game {

SimReport RunSim(SimWorld& world, const SimConfig& config) {
  SimReport report;
  report.strategy = std::string(StrategyName(config.strategy));
  // Only recorded here: the random generator was seeded in SimWorld::Create, so the caller must
  // pass both the same seed.
  report.seed = config.seed;
  report.hours = config.hours;
  report.frameStep = config.frameStep;
  report.goals = config.goals;
  const auto start = std::chrono::steady_clock::now();
  BotPlayerTimes times;
  times.collectSeconds = config.collectSeconds;
  times.decideSeconds = config.decideSeconds;
  times.sampleSeconds = config.sampleSeconds;
  times.resetAtEnd = config.resetAtEnd;
  times.countProducts = config.countProducts;
  times.goals = config.goals;
  if (config.strategy == Strategy::Casual) times.sessionSeconds = config.playMinutes * 60;
  BotPlayer player(config.strategy, times, report);
  player.Start(world.Elapsed());
  const double end = config.hours * 3600;
  const float dt = config.frameStep;
  double nextSave = 5, nextProgress = 0;
  double sessionEnd = config.playMinutes * 60;
  while (world.Elapsed() < end && !player.Stopped()) {
    if (config.strategy == Strategy::Casual && world.Elapsed() >= sessionEnd) {
      player.Leaving(world.Elapsed());
      // The last absence is cut to end with the run: with the defaults the second starts near
      // 15600 s and lasts 13200 s, not 14400.
      const OfflineVisit visit = world.Away(std::min(config.awayHours * 3600, end - world.Elapsed()));
      player.Back(visit, world.Elapsed());
      sessionEnd = world.Elapsed() + config.playMinutes * 60;
      continue;
    }
    world.Frame(dt);
    ++report.frames;
    const double now = world.Elapsed();
    player.Frame(dt, now);
    if (now >= nextSave) {
      world.Save();
      nextSave = now + 5;
    }
    if (config.progress && now >= nextProgress) {
      config.progress(now / end);
      // About 200 calls per run: every 144 s of game time for 8 hours.
      nextProgress = now + end / 200;
    }
  }
  player.Finish(world.Elapsed());
  if (config.progress) config.progress(1);
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.gameSeconds = world.Elapsed();
  return report;
}

}  // namespace game
