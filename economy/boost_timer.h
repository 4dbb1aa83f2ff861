#pragma once
// Boosts: timed income multipliers bought in the shop. A BoostInfo counts
// the boosts of one table row owned but not started; a BoostTimer holds the
// wall-clock end of one boost kind, so boosts run on while the game is closed.
#include <cstdint>
#include <string>

#include "refdata/ref_upgrades.h"

namespace game {

class BoostInfo {
 public:
  explicit BoostInfo(const RefBoost* _refBoost);

  int32_t BoostBackpack() const { return m_boostBackpack; }
  // Stored under keys::BOOST_BACKPACK_KEY + index; sends
  // BoostBackpackChange [].
  void SetBoostBackpack(int32_t value);
  // Starts count boosts of this row from the backpack.
  void Use(int32_t count);

  const RefBoost* refBoost = nullptr;
  int32_t index = 0;

 private:
  std::string BackpackKey() const;
  int32_t m_boostBackpack = 0;
};

class BoostTimer {
 public:
  explicit BoostTimer(BoostType _type);

  // Unix second at which the boost ends; stored.
  int64_t TotalTime() const { return m_totalTime; }
  void SetTotalTime(int64_t value);
  // Unix second of the last save while the game ran; stored.
  int64_t LastTime() const { return m_lastTime; }
  void SetLastTime(int64_t value);

  // Extends a running boost, or starts it now.
  void AddTime(int64_t addTime);
  // Per frame: a running boost refreshes its state once a second (most
  // boosts are off: no call for them).
  void Update(float deltaTime) {
    if (!inUse) return;
    Tick(deltaTime);
  }
  // Running or not, seconds left; sends BoostTime [type, seconds left, multiple].
  void CountTime();

  BoostType type{};
  std::string iconStr;
  int64_t OffestTime = 0;
  float multiple = 1;
  float curTime = 0;
  float refreshTime = 1;
  bool inUse = false;

 private:
  // The running boost's once-a-second refresh.
  void Tick(float deltaTime);
  int64_t m_totalTime = 0;
  int64_t m_lastTime = 0;
  std::string totalKey_;
  std::string lastKey_;
};

}  // namespace game
