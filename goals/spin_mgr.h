#pragma once
// The lucky wheel's sectors: one per spin row, in table order, each drawn
// with the chance of its weight among all weights.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "refdata/ref_goals.h"

namespace game {

class SpinInfo {
 public:
  explicit SpinInfo(const RefSpin* _refSpin) : refSpin(_refSpin) {}

  // Cash: that many seconds of the total income; diamonds: the amount;
  // an item: 1.
  double GetRewardValue() const;
  // Pays the sector (items pay nothing).
  void GetReward() const;
  // The chance as "12.50%".
  std::string GetRateString() const;

  const RefSpin* refSpin = nullptr;
  float rate = 0.0f;
  // The weight it is drawn with: the row's, or 0 when the row's cannot take
  // part (below 1, or beyond the draw's range).
  int32_t weight = 0;
};

class SpinMgr : public Singleton<SpinMgr> {
 public:
  // Builds the sectors. A row with a weight below 1 never comes up (it is
  // logged and left out of the draw, but keeps its place on the wheel).
  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  // The key of a sector drawn by weight; 0 when nothing can be drawn.
  int32_t GetSpinIndex() const;
  // The sector for a draw r in [1, totalProbability]; 0 outside.
  int32_t IndexForRoll(int64_t r) const;
  // The sector with that key, or nullptr.
  SpinInfo* GetSpinInfo(int32_t index);

  std::vector<SpinInfo> infoList;
  int32_t totalProbability = 0;
};

}  // namespace game
