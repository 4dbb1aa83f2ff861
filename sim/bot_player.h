#pragma once
// A bot playing the running model frame by frame as a player who keeps the
// game open: collects every factory's cash box every few seconds, decides
// what to buy every second, collects achievements (and, when asked, plays
// the goals, the farm and the diamonds: GoalsPlayer), passes the portal at the
// end of a world and starts over after the last one; its diggers work in the
// factory on screen. It records what happened in a SimReport. Used by the
// simulator on a SimWorld and by the game's headless demo on the whole game.
#include <cstdint>
#include <memory>

#include "core/send.h"
#include "sim/bot.h"
#include "sim/goals_player.h"
#include "sim/sim_report.h"
#include "sim/sim_world.h"

namespace game {

struct BotPlayerTimes {
  double collectSeconds = 5;
  double decideSeconds = 1;
  double sampleSeconds = 60;
  bool resetAtEnd = true;
  // Count the products each world makes (the table generator's facts).
  bool countProducts = false;
  // Also play the goals, the farm and the diamonds (GoalsPlayer).
  bool goals = false;
  // Seconds of play before the player leaves (0: the player stays).
  double sessionSeconds = 0;
};

class BotPlayer : public BusReceiver {
 public:
  BotPlayer(Strategy strategy, BotPlayerTimes times, SimReport& report);
  // The first hire (free for every new game) and the first purchases.
  void Start(double now);
  // After a frame of dt seconds that ended at now.
  void Frame(float dt, double now);
  // An amount passed the largest unit of the number notation: stop.
  // Or the last world is done and the bot is not to start over.
  bool Stopped() const { return report_.overflowAt.has_value() || report_.finished; }
  // The game goes to the background (cash boxes collected first) and comes back.
  void Leaving(double now);
  void Back(const OfflineVisit& visit, double now);
  // The last sample and the open wait.
  void Finish(double now);

 private:
  void Collect();
  void Decide(double now);
  void CollectAchievements();
  void Count(const BotOption& o, int32_t levelBefore, double now);
  void FloorOpened(const FactoryInfo& factory, const FloorInfo& floor, double now);
  bool WorldEnd(double now);
  void EndWait(double now);
  bool CheckOverflow(const std::vector<BotOption>& options, double now);
  void Sample(double now);
  void OnAddAchievement(const Objs& objs);

  double PlayLeft(double now) const;
  void HireFreeCeo();

  Bot bot_;
  BotPlayerTimes times_;
  std::unique_ptr<GoalsPlayer> goals_;
  double sessionStart_ = 0;
  SimReport& report_;
  double largest_;
  double nextCollect_ = 0, nextDecide_ = 0, nextSample_ = 0;
  double waitStart_ = -1;
  int32_t waitWorld_ = 100;
};

}  // namespace game
