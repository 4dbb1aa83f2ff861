#pragma once
// The research lines by kind, and the summed effect of every bought level
// that applies in the current world.
#include <map>
#include <memory>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "economy/upgrade_info.h"

namespace game {

class UpgradeMgr : public Singleton<UpgradeMgr> {
 public:
  void Init();
  void InitDic();
  // Epic: every epic line; Common: the lines of the current world and of the
  // later worlds up to 102. An unknown kind gives an empty list.
  std::vector<UpgradeInfo*> GetTypeList(UpgradeType type) const;
  // The same list into out (emptied first), for a caller that asks often
  // and keeps its buffer.
  void GetTypeList(UpgradeType type, std::vector<UpgradeInfo*>& out) const;
  // Sum of Profit x Lv over the applicable lines of that effect (float).
  float GetProfit(ProfitType type) const;
  int32_t GetCanUpgradeCount() const;
  void ResetAll();
  void Clear() { ClearMsg(); }
  void ClearMsg();

  std::map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;

 private:
  void OnResetWorld(const Objs& _objs);
};

}  // namespace game
