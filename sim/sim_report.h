#pragma once
// What one simulated game did, and its three forms: a text report for the
// designer, a CSV of the samples and events, and an SVG chart of cash and
// income over game time with the milestones marked.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class MilestoneKind : int32_t { Floor, Factory, FactoryComplete, World, Reset, Offline, Diamonds };

struct Milestone {
  double time = 0;
  MilestoneKind kind = MilestoneKind::Floor;
  int32_t factory = 0;   // the factory (Floor, Factory, FactoryComplete)
  int32_t floor = 0;     // position 1..10 in the factory (Floor)
  int32_t world = 0;     // the world entered or completed
  std::string text;
};

struct Sample {
  double time = 0;
  double cash = 0;
  double income = 0;  // per second, current world
  int32_t floors = 0; // floors open in the current world
};

struct Wait {
  double start = 0;
  double seconds = 0;
};

struct SimReport {
  std::string strategy;
  uint64_t seed = 0;
  double hours = 0;
  double frameStep = 0;
  std::string content;
  double gameSeconds = 0;
  double wallSeconds = 0;
  int64_t frames = 0;

  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  // Purchases by kind.
  int64_t upgrades = 0, unlocks = 0, digs = 0, achievements = 0, ceoHires = 0, ceoLevels = 0, boosts = 0;
  std::map<std::string, int32_t> research;  // line name -> levels bought
  double earned = 0;                        // every cash collection and reward
  // Longest stretch with nothing the bot could afford.
  Wait longestWait;
  Wait longestWaitFirstWorld;
  // Goals, the farm and diamonds (when the bot played them).
  bool goals = false;
  int32_t missions = 0, signIns = 0, tips = 0, farmPieces = 0, farmLevels = 0, ceoPaidLevels = 0;
  double missionDiamonds = 0, signDiamonds = 0, tipCash = 0, farmCash = 0, farmDiamonds = 0, warpCash = 0;
  double diamondsEarned = 0, diamondsSpent = 0, diamondsLeft = 0;
  // What the diamonds bought besides the farm: shop items and CEOs, by name.
  std::map<std::string, int32_t> diamondBuys;
  // Absences (casual).
  int32_t visits = 0;
  double offlineBoxes = 0, offlineOffers = 0;
  // The game time at which an amount passed the largest unit of the number
  // notation (the run stops there).
  std::optional<double> overflowAt;
  // Products started per world: by floor position 1..10, and 0 for all.
  std::map<int32_t, std::map<int32_t, int64_t>> products;
  std::string overflowWhat;
  // The last world was completed and the run was asked not to start over.
  bool finished = false;

  const Milestone* First(MilestoneKind kind, int32_t factory = 0, int32_t floor = 0, int32_t world = 0) const;
};

// "1h 05m", "7m 40s", "25s".
std::string ClockText(double seconds);
std::string FormatReport(const SimReport& report);
std::string FormatCsv(const SimReport& report);
std::string FormatSvg(const SimReport& report);
// The figures the table generator builds missions and achievements from
// (tab-separated): "products <world> <position> <count>" and
// "unlock <seconds> <factory> <position> <floor id>" in the order they came.
std::string FormatFacts(const SimReport& report);

}  // namespace game
