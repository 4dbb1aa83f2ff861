#pragma once
// The achievements of every world, counted from the products the floors
// start while that world is the current one.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "goals/achievement_info.h"
#include "refdata/ordered_map.h"

namespace game {

class AchievementMgr : public Singleton<AchievementMgr> {
 public:
  // Builds the worlds from the table; before the factories, whose floors
  // read the bonus.
  void InitDic();
  void InitMsg();
  void ClearMsg();
  // The world's bonus, 0 for a world without achievements.
  float GetProfit(int32_t worldID) const;
  // Rows of the current world that can be collected now.
  int32_t GetCanCompleteCount() const;
  // The rows to show: the current world's and those of later worlds up to
  // 102, in table order.
  std::vector<AchievementData*> GetDataList() const;
  AchievementInfo* GetInfo(int32_t worldID) const;

  OrderedMap<int32_t, std::unique_ptr<AchievementInfo>> infoDic;

 private:
  void OnSaveGame(const Objs& _objs);
  void OnWorldChange(const Objs& _objs);
  void OnAddAchievement(const Objs& _objs);
  void OnResetWorld(const Objs& _objs);
};

}  // namespace game
