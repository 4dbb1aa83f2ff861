#pragma once
// The boosts: one backpack per boost row, one timer per boost kind, and the
// total income multiplier (the sum over running kinds, 1 when none runs).
// Also the one-minute rhythm of the flying bonus reward on the main screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "economy/boost_timer.h"

namespace game {

class BoostMgr : public Singleton<BoostMgr> {
 public:
  static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

  void Init();
  void InitList();
  void Update(float deltaTime);
  float GetTotalMul() const { return TotalMul > 0 ? TotalMul : 1.0f; }
  // Sum of the running kinds' multiples; TotalBoostMulChange [] on change.
  void SetTotalMul();
  // One more boost of the row with that index; started at once when use.
  void AddBoost(int32_t index, bool use, bool showTip);
  BoostInfo* GetInfo(int32_t index) const;
  BoostTimer* GetTimer(BoostType _type) const;
  // The boosts that were running at the last save, as (multiple, seconds
  // left then), fewest seconds first.
  std::vector<std::pair<float, int64_t>> GetUseTimeDic() const;
  // "x" and the total multiple, or nothing while no boost runs.
  std::optional<std::string> GetBoostMulDes() const;
  void Clear() { ClearMsg(); }
  void ClearMsg();

  std::vector<std::unique_ptr<BoostInfo>> infoList;
  std::vector<std::unique_ptr<BoostTimer>> timerList;
  bool IsShowFly = false;
  float TotalMul = 0;
  float curShowFlyTime = 0;

 private:
  void UpdateFlyTime(float deltaTime);
  void OnSaveGame(const Objs& _objs);
  void OnHideFlyReward(const Objs& _objs);
};

}  // namespace game
