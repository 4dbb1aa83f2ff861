#pragma once
// Achievements: long-term production goals grouped by world. Each collected
// row adds its Profit to the world's bonus, which the floors of that world
// use as their achievement multiplier.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_reflect.h"
#include "goals/achievement_keys.h"
#include "refdata/ref_goals.h"

namespace game {

class AchievementInfo;

FACTORY_ENUM(AchievementState, Doing = 1, Skip = 2, Complete = 3)

// One row's run-time state.
class AchievementData {
 public:
  static constexpr std::string_view ACHIEVEMENT_CUR_VALUE_KEY = keys::AchievementCurValue.pattern;
  static constexpr std::string_view ACHIEVEMENT_STATE_KEY = keys::AchievementState.pattern;

  AchievementData(AchievementInfo* _achInfo, const RefAchievement* _refAchievement);

  int32_t CurValue() const { return m_curValue; }
  // Stored at once (the counting itself is stored on SaveGame).
  void SetCurValue(int32_t value);
  AchievementState State() const { return m_state; }
  void SetState(AchievementState value);

  // Counts one product report; AchievementCanComplete [] when the target is
  // reached.
  void AddValue(AchievementType type, int32_t productID, int32_t value);
  bool CanComplete() const;
  float GetProgress() const;
  // The target: Difficulty x Condition in single precision, truncated.
  int32_t GetCondition() const;
  // The world's number as shown (100 -> 1).
  int32_t GetWorldID() const { return refAchievement->WorldID - 99; }
  // Collects the row when it can be collected.
  void Complete();

  AchievementInfo* achInfo = nullptr;
  const RefAchievement* refAchievement = nullptr;

 private:
  // The stored name of the count, written on every save.
  std::string curValueKey_;
  int32_t m_curValue = 0;
  AchievementState m_state = AchievementState::Doing;
};

// All rows of one world and the world's bonus.
class AchievementInfo {
 public:
  explicit AchievementInfo(int32_t _worldID) : worldID(_worldID) {}

  void InitAchievement(const RefAchievement* row);
  // Sums the Profit of the collected rows; AchievementProfitChange [] when it
  // changed.
  void CheckProfit();
  // The rows a report of this kind and product can count (AddValue's kind
  // and product tests), in list order; kept per kind and product until the
  // list grows. A product report walks these instead of the whole list.
  const std::vector<AchievementData*>& RowsFor(AchievementType type, int32_t productID);

  int32_t worldID = 0;
  std::vector<std::unique_ptr<AchievementData>> dataList;
  float TotalProfit = 0;

 private:
  struct Rows {
    AchievementType type;
    int32_t productID;
    std::vector<AchievementData*> rows;
  };
  // Boxed, so a list handed out stays where it is while later ones are made.
  std::vector<std::unique_ptr<Rows>> rowsFor_;
  size_t rowsOfSize_ = 0;
};

}  // namespace game
