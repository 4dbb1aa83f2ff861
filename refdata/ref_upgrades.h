/*
 * Declares the row types for CEOs, CEO skills, boosts, upgrades and machines, each keyed by its
 * integer Index column. Rows refer to one another by id rather than by pointer, so a reader
 * resolves a link through GetRef, which logs and returns null for an unknown id. All five tables
 * belong to the start-up list.
 */
#pragma once
// Rows of the tables behind the income modifiers: CEOs and their skills,
// boosts, research upgrades and the farm's machines.
#include <cstdint>
#include <string>

#include "refdata/ref_enums.h"
#include "refdata/ref_table.h"

namespace game {

class RefCEO : public RefTable<RefCEO> {
 public:
  int32_t Index = 0;
  std::string Name;
  // A value of "1,4" names the skills with Index 1 and 4; the reader does the splitting.
  std::string Skills;  // comma-separated RefCEOSkill ids
  int32_t Probability = 0;
  int32_t Cost = 0;
  std::string Icon;
  std::string Desc;
  int32_t BuildingID = 0;
  std::string BuildingName;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefCEOSkill : public RefTable<RefCEOSkill> {
 public:
  int32_t Index = 0;
  game::CEOSkillType CEOSkillType{};
  std::string Desc;
  float Add = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefBoost : public RefTable<RefBoost> {
 public:
  // A shop item of type Boost points here through its Value.
  int32_t Index = 0;
  // Value-initialised to Boost_x2, the member numbered 0, while Multiple starts at 0; a row that
  // has not been loaded is therefore not a usable boost.
  game::BoostType BoostType{};
  float Multiple = 0;
  int32_t Time = 0;
  std::string IconStr;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefUpgrade : public RefTable<RefUpgrade> {
 public:
  int32_t Index = 0;
  int32_t WorldID = 0;  // 0: every world
  game::UpgradeType UpgradeType{};
  std::string Name;
  std::string Icon;
  std::string Desc;
  int32_t BaseCost = 0;
  float Profit = 0;
  game::ProfitType ProfitType{};
  int32_t Max = 0;
  // Fractional here and in RefFactoryMachine, whereas RefFloor's GrindRate is a whole number.
  float GrindRate = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

class RefFactoryMachine : public RefTable<RefFactoryMachine> {
 public:
  int32_t Index = 0;
  int32_t FarmID = 0;  // column FactoryID
  float GrindRate = 0;
  int32_t MaxLv = 0;
  std::string IconStr;
  std::string Desc;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

}  // namespace game
