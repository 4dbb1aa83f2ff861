/*
 * Fills the rows behind the income modifiers, one LoadByLine per table. As in the other row types,
 * the base call comes first because the getters take only a column name. Values are stored as
 * read, with no range check or link to other tables at this point.
 */
#include "refdata/ref_upgrades.h"

namespace game {

void RefCEO::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  Name = GetString("Name");
  // Stays an unsplit string: RefCEO comes before RefCEOSkill in the start-up list, so during Init
  // the skill rows are not there yet to be looked up.
  Skills = GetString("Skills");
  Probability = GetInt("Probability");
  Cost = GetInt("Cost");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BuildingID = GetInt("BuildingID");
  BuildingName = GetString("BuildingName");
}

void RefCEOSkill::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  CEOSkillType = GetEnum<game::CEOSkillType>("CEOSkillType");
  Desc = GetString("Desc");
  Add = GetFloat("Add");
}

void RefBoost::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  BoostType = GetEnum<game::BoostType>("BoostType");
  // Read from its own column, not derived from BoostType, so the table has to keep the two in
  // step.
  Multiple = GetFloat("Multiple");
  Time = GetInt("Time");
  IconStr = GetString("IconStr");
}

void RefUpgrade::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  UpgradeType = GetEnum<game::UpgradeType>("UpgradeType");
  Name = GetString("Name");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BaseCost = GetInt("BaseCost");
  Profit = GetFloat("Profit");
  ProfitType = GetEnum<game::ProfitType>("ProfitType");
  Max = GetInt("Max");
  GrindRate = GetFloat("GrindRate");
}

void RefFactoryMachine::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  // The field is FarmID, but the table's column is FactoryID.
  FarmID = GetInt("FactoryID");
  GrindRate = GetFloat("GrindRate");
  MaxLv = GetInt("MaxLv");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
}

}  // namespace game
