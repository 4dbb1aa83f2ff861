/*
 * Fills the rows of the goal and retention tables from their cells. Each override passes the row
 * to RefBase::LoadByLine and then fetches its columns by name. The order of the getters after the
 * base call follows the field order, but no getter uses the result of another. The strings are
 * column names, so a renamed field leaves them as they are.
 */
#include "refdata/ref_goals.h"

namespace game {

void RefShop::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  ItemId = GetInt("ItemId");
  // Inside the class the field hides the enumeration of the same name, so the template argument
  // needs the game:: qualifier. The same holds for the other enum columns here.
  UnLockType = GetEnum<game::UnLockType>("UnLockType");
  ItemType = GetEnum<game::ItemType>("ItemType");
  // Param and Value are stored as plain numbers; their unit depends on UnLockType and ItemType,
  // which the reader has to look at first.
  Param = GetInt("Param");
  Value = GetInt("Value");
  Desc = GetString("Desc");
}

void RefMission::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  MissionId = GetInt("MissionId");
  MissionType = GetEnum<game::MissionType>("MissionType");
  MissionMethod = GetEnum<game::MissionMethod>("MissionMethod");
  FactorId = GetInt("FactorId");
  Condition = GetInt("Condition");
  Desc = GetString("Desc");
  RewardType = GetEnum<game::RewardType>("RewardType");
  RewardValue = GetInt("RewardValue");
}

void RefSpin::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  RewardType = GetEnum<game::RewardType>("RewardType");
  Value = GetInt("Value");
  // Kept as a raw weight; nothing is normalised while loading, because the sum is known only once
  // every row is in.
  Probability = GetInt("Probability");
}

void RefAchievement::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  AchievementType = GetEnum<game::AchievementType>("AchievementType");
  Desc = GetString("Desc");
  ProductID = GetInt("ProductID");
  Condition = GetInt("Condition");
  Profit = GetFloat("Profit");
  Difficulty = GetFloat("Difficulty");
}

void RefTipGift::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  TipGiftType = GetEnum<game::TipGiftType>("TipGiftType");
  Desc = GetString("Desc");
}

void RefTipGuide::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  TipGuideType = GetEnum<game::TipGuideType>("TipGuideType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
  // The column is spelled TipGuild, unlike TipGuideType above; the string has to match the table's
  // header, not the other name.
  TipGuildShowType = GetEnum<game::TipGuildShowType>("TipGuildShowType");
  Time = GetFloat("Time");
}

void RefTipNews::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  Title = GetString("Title");
  Desc = GetString("Desc");
}

void RefSign::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Day = GetInt("Day");
  // A cell of Diamond and a cell of 2 both stand for RewardType::Diamond.
  RewardType = GetEnum<game::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

void RefTask::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<game::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

}  // namespace game
