#pragma once
// One farm animal (the station's class keeps the word machine) and its
// upgrade lines; the only line is its level. Levels are bought with
// diamonds; each level change recomputes the farm's income.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/send.h"
#include "farm/farm_types.h"
#include "refdata/ref_upgrades.h"

namespace game {

class FarmInfo;
class FactoryMachineInfo;

class FarmAnimalUpgradeInfo {
 public:
  FarmAnimalUpgradeInfo(FactoryMachineInfo* owner, FarmAnimalUpgradeType kind);

  int32_t Lv() const { return m_lv; }
  // Stored under "{farm}_FarmAnimal_{Index}_{kind}".
  void SetLv(int32_t value);
  // GrindRate x 2 + level, in diamonds.
  double GetCost() const;
  bool CanUpgrade() const;
  bool IsMax() const;
  // Pays (unless free), raises the level, recomputes the farm's income and
  // sends FactoryMachineUpgrade [farm id, Index]. At the top it does nothing.
  void Upgrade(bool isFree);
  std::string GetName() const;
  std::string GetDesc() const;
  std::string GetProfit() const;

  FactoryMachineInfo* animalInfo;
  FarmAnimalUpgradeType type;
  int32_t m_lv = 0;
};

class FactoryMachineInfo {
 public:
  FactoryMachineInfo(const RefFactoryMachine* row, FarmInfo* owner);

  int32_t Index() const { return refMachine->Index; }
  int32_t Lv() const { return lvUpgrade->Lv(); }
  bool IsMax() const { return lvUpgrade->IsMax(); }
  bool CanUpgrade() const { return lvUpgrade->CanUpgrade(); }
  double GetCost() const { return lvUpgrade->GetCost(); }
  void Upgrade(bool isFree) { lvUpgrade->Upgrade(isFree); }
  // Whether a level-0 animal may not be bought yet (the tube line and the
  // animal before it open it).
  bool IsLock() const;
  bool CanUnlock() const { return true; }
  int64_t LastTime() const { return m_lastTime; }
  // Stored as decimal text.
  void SetLastTime(int64_t value);
  // Counts the product pulse of a levelled animal; sends CreateFarmProduct.
  void Update(float deltaTime);
  // Level 0 on every line, the start mark cleared.
  void ResetAll();
  void RefreshProductTime();

  // The row's values after the load checks: MaxLv at least 1, GrindRate a
  // number of at least 0.
  int32_t MaxLv() const { return maxLv_; }
  float GrindRate() const { return grindRate_; }

  const RefFactoryMachine* refMachine;
  FarmInfo* farmInfo;
  std::map<FarmAnimalUpgradeType, std::unique_ptr<FarmAnimalUpgradeInfo>> upgradeDic;
  FarmAnimalUpgradeInfo* lvUpgrade = nullptr;
  int64_t m_lastTime = 0;
  float productTime = 2;
  float productTimer = 0;

 private:
  int32_t maxLv_ = 1;
  float grindRate_ = 0;
  Objs pulseArgs_;
};

}  // namespace game
