#pragma once
// The game's model without views: the real economy managers, the goals
// (achievements, missions, sign-in, shop, tips), the farm and the play-minute
// clock on the tables of a content folder, an
// in-memory store and a fake clock that moves only with the frames. One
// exists at a time: the managers are the process's singletons.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "refdata/table_checker.h"

namespace eng {
class PrefStore;
class FakeClock;
}  // namespace eng

namespace game {

// What one return to the game paid.
struct OfflineVisit {
  int64_t awaySeconds = 0;
  // The absence the game counted (capped by OfflineMgr).
  int64_t countedSeconds = 0;
  // Into the factories' cash boxes (OfflineTimeGain).
  double boxes = 0;
  // The welcome-back offer taken as the player who closes it (reward x 1).
  double offer = 0;
};

class SimWorld {
 public:
  // Null when the tables have problems (listed in problems).
  static std::unique_ptr<SimWorld> Create(const std::filesystem::path& contentRoot, uint64_t seed,
                                          std::vector<TableProblem>& problems);
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  // One frame of play: the economy tick and the boost timers, then the clock.
  void Frame(float dt);
  // The game goes to the background for seconds and comes back: the real
  // pause and resume of the offline accounting.
  OfflineVisit Away(double seconds);
  // The periodic save of play: SaveGame, then the store's commit.
  void Save();
  // Seconds since the start, frames and absences together.
  double Elapsed() const { return elapsed_; }

 private:
  SimWorld() = default;
  void StartManagers();

  std::unique_ptr<eng::PrefStore> store_;
  std::shared_ptr<eng::FakeClock> clock_;
  eng::Time time_;
  double elapsed_ = 0;
  int64_t pendingOffer_ = 0;
};

}  // namespace game
