/*
 * Declares one class per goal table, each with its own registry inherited from RefTable.
 * GetFirstKeyName names the key column, and LoadByLine fills the fields from a row.
 * RefDataMgr::Init loads most of these with the start-up list and RefSign after them, while
 * RefTask is in neither list. The retention checks then walk the shop, spin and sign-in registries
 * in file order, so row order matters there.
 */
#pragma once
// Rows of the goal and retention tables: shop items, missions, the spin
// wheel, achievements, tips, and the sign-in and task tables.
#include <cstdint>
#include <string>

#include "refdata/ref_enums.h"
#include "refdata/ref_table.h"

namespace game {

class RefShop : public RefTable<RefShop> {
 public:
  int32_t ItemId = 0;
  game::UnLockType UnLockType{};
  game::ItemType ItemType{};
  // The price, in diamonds when UnLockType is Diamond. The table check wants at least 1.
  int32_t Param = 0;
  // For a time warp, the seconds of income it gives: Param 10 with Value 7200 costs 10 * 3600 /
  // 7200 = 5 diamonds an hour. Later warps must be longer and cost no more per hour.
  int32_t Value = 0;  // for a boost item: the RefBoost Index
  std::string Desc;

  std::string GetFirstKeyName() const override { return "ItemId"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefMission : public RefTable<RefMission> {
 public:
  int32_t MissionId = 0;
  game::MissionType MissionType{};
  game::MissionMethod MissionMethod{};
  int32_t FactorId = 0;
  int32_t Condition = 0;
  std::string Desc;
  game::RewardType RewardType{};
  int32_t RewardValue = 0;

  std::string GetFirstKeyName() const override { return "MissionId"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefSpin : public RefTable<RefSpin> {
 public:
  int32_t Index = 0;
  game::RewardType RewardType{};
  // Seconds of income for a Coin sector, a number of diamonds for a Diamond sector.
  int32_t Value = 0;
  // A weight relative to the sum over the wheel, not a percentage. A Coin sector with Value 600
  // and weight 20 out of 80 adds 600 * 20 / 80 = 150 seconds to the average worth of a spin.
  int32_t Probability = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefAchievement : public RefTable<RefAchievement> {
 public:
  int32_t Index = 0;
  int32_t WorldID = 0;
  game::AchievementType AchievementType{};
  std::string Desc;
  int32_t ProductID = 0;
  int32_t Condition = 0;
  float Profit = 0;
  float Difficulty = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefTipGift : public RefTable<RefTipGift> {
 public:
  int32_t Index = 0;
  game::TipGiftType TipGiftType{};
  std::string Desc;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefTipGuide : public RefTable<RefTipGuide> {
 public:
  int32_t Index = 0;
  game::TipGuideType TipGuideType{};
  std::string IconStr;
  std::string Desc;
  game::TipGuildShowType TipGuildShowType{};
  float Time = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefTipNews : public RefTable<RefTipNews> {
 public:
  int32_t Index = 0;
  std::string Title;
  std::string Desc;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// Not loaded at start-up: their registries stay empty unless a caller loads
// them itself.
class RefSign : public RefTable<RefSign> {
 public:
  // The check expects the days to count 1, 2, 3 and so on in file order, without gaps.
  int32_t Day = 0;
  game::RewardType RewardType{};
  // Must not fall below an earlier day of the same RewardType; days of another type in between do
  // not count.
  int32_t RewardNum = 0;

  std::string GetFirstKeyName() const override { return "Day"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// ClearAll empties this registry along with the loaded ones.
class RefTask : public RefTable<RefTask> {
 public:
  int32_t TaskId = 0;
  game::TaskType TaskType{};
  int32_t Condition = 0;

  std::string GetFirstKeyName() const override { return "TaskId"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

}  // namespace game
