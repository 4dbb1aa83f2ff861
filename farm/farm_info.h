#pragma once
// One farm: its animals and decorations, the pending cash and diamonds, and
// the clock that pays the income every 2 s and a diamond per 120 s.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/send.h"
#include "engine/store/pref_store.h"
#include "farm/factory_machine_info.h"
#include "farm/farm_decoration_info.h"

namespace game {

class FarmInfo {
 public:
  static constexpr float kRewardDiamondTime = 120;
  // The income's growth per level: the single-precision 1.2, widened.
  static constexpr double kIncomeStep = static_cast<double>(1.2f);

  // Reads the saved rewards and income; one decoration per kind.
  explicit FarmInfo(int32_t id);

  // Adds the animal of that row; a repeated Index is skipped ("Repeat type").
  void InitMachine(const RefFactoryMachine* row);
  void m_Update(float deltaTime);

  FactoryMachineInfo* GetAnimalInfo(int32_t index) const;
  FarmDecorationInfo* GetDecorationInfo(FarmDecorationType kind) const;
  // Both saved; the farm scene passes the negated amounts it collected.
  void AddReward(double cash, double diamond);
  double GetTotalIncome() const { return m_income; }
  double RewardCash() const { return m_rewardCash; }
  double RewardDiamond() const { return m_rewardDiamond; }
  // Whole number (halves to even), never negative; saved with two decimals.
  void SetIncome(double value);
  bool CanUpgrade() const;
  void RefreshIncome();
  bool CheckAnimalLv(int32_t id, int32_t lv) const;
  bool CheckDecorationLv(FarmDecorationType kind, int32_t lv) const;
  void ResetAll();
  int32_t AnimalLv(int32_t index) const;

  int32_t farmID;
  std::map<int32_t, std::unique_ptr<FactoryMachineInfo>> animalDic;
  std::map<FarmDecorationType, std::unique_ptr<FarmDecorationInfo>> decorationDic;
  int32_t productTime = 2;
  float curTimer = 0;
  float rewardDiamondTime = kRewardDiamondTime;
  float curDiamondTime = 0;

 private:
  void SetRewardCash(double value);
  void SetRewardDiamond(double value);
  double ReadAmount(std::string_view what, const std::string& key) const;
  void WarnUnknownDecorations() const;

  // The stored rewards, written at every payout.
  eng::PrefKey rewardCashKey_;
  eng::PrefKey rewardDiamondKey_;
  double m_rewardCash = 0;
  double m_rewardDiamond = 0;
  double m_income = 0;
  Objs earnArgs_;
  // animalDic's machines in its order, walked every frame without stepping
  // through the tree; found again when the machines change in number.
  std::vector<FactoryMachineInfo*> animalWalk_;
};

}  // namespace game
