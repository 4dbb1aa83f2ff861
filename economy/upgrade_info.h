#pragma once
// One research line: a table row and the level bought. Common research is
// paid in cash with prices that grow per level and per world, epic research
// in diamonds with a linear price.
#include <cstdint>
#include <string>

#include "refdata/ref_upgrades.h"

namespace game {

class UpgradeInfo {
 public:
  explicit UpgradeInfo(const RefUpgrade* _refUpgrade);

  int32_t Lv() const { return m_Lv; }
  // Stored at once.
  void SetLv(int32_t value);
  void InitData();
  bool IsMax() const { return refUpgrade->Max <= m_Lv; }
  float GetLvProgress() const;
  bool CanUpgrade() const;
  double GetCost() const;
  // Profit x _lv, or x Lv when _lv is 0.
  float GetProfit(int32_t _lv) const;
  std::string GetProfitStr(int32_t _lv) const;
  // Buys one level; the callers check the limit and the balance.
  void Upgrade(bool isFree);
  // Applies in the current world (or in every world).
  bool IsUnLock() const;
  int32_t CanFreeUpgradeCount() const;
  void ResetAll() { SetLv(0); }

  const RefUpgrade* refUpgrade = nullptr;

 private:
  double GetCommonCost() const;

  int32_t m_Lv = 0;
};

}  // namespace game
