#pragma once
// Achievements: long-term production goals grouped by world. Each collected
// row adds its Profit to the world's bonus, which the floors of that world
// use as their achievement multiplier.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_reflect.h"
#include "engine/store/pref_store.h"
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

  int32_t CurValue() const;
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
  friend class AchievementInfo;
  // Doing and short of the target: a report can still count here.
  bool Open() const { return m_state == AchievementState::Doing && m_curValue < GetCondition(); }

  // The stored name of the count, written on every save.
  eng::PrefKey curValueKey_;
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
  // and product tests), in list order. Made once per kind and product the
  // rows name (a product no row names shares the list of the rows that
  // count every product) and refilled when the list changes size; a list
  // handed out stays where it is for the info's life.
  const std::vector<AchievementData*>& RowsFor(AchievementType type, int32_t productID);
  // Counts one product report on the rows it concerns, in list order: the
  // rows that were there when the report came. A report that brings no row
  // to its target is only added to a running total, handed to the rows
  // before anything reads or changes them (Settle): every count, message and
  // stored value is the same as if each report had been counted at once.
  void AddValue(AchievementType type, int32_t productID, int32_t value) {
    if (type == AchievementType::Product && QuickKeep(productID, value)) return;
    CountNow(type, productID, value);
  }
  // Hands the reports kept in the running total to the rows.
  void Settle();

  int32_t worldID = 0;
  std::vector<std::unique_ptr<AchievementData>> dataList;
  float TotalProfit = 0;

 private:
  friend class AchievementData;
  struct Rows {
    AchievementType type;
    int32_t productID;
    std::vector<AchievementData*> rows;
  };
  // Product ids up to this one are found by position (a table's products are
  // numbered by their place in a factory, a dozen or so).
  static constexpr int32_t kDirectIds = 256;
  const Rows* Find(AchievementType type, int32_t productID);
  // Keep while the room is known (the path of almost every report).
  bool QuickKeep(int32_t productID, int32_t value) {
    if (!roomKnown_ || value <= 0 || productID < 0 || productID >= kDirectIds || rowsOfSize_ != dataList.size())
      return Keep(productID, value);
    const auto slot = static_cast<size_t>(productID);
    if (!(value < roomAll_ - keptAll_)) return false;
    if (slot < roomBy_.size() && !(value < roomBy_[slot] - keptBy_[slot])) return false;
    keptAll_ += value;
    if (slot < keptBy_.size()) keptBy_[slot] += value;
    return true;
  }
  bool Keep(int32_t productID, int32_t value);
  void CountNow(AchievementType type, int32_t productID, int32_t value);
  void MeasureRoom();
  void Fill(Rows& box) const;
  void Refill();

  // Boxed and never freed, so a list being walked stays where it is while
  // later ones are made; at most one per kind and product the rows name.
  std::vector<std::unique_ptr<Rows>> rowsFor_;
  // Product reports by product id (below kDirectIds): their list, once asked for.
  std::vector<const Rows*> byProduct_;
  size_t rowsOfSize_ = 0;

  // The running total: reports not yet handed to the rows, in all and by
  // product id (below kDirectIds).
  int64_t keptAll_ = 0;
  std::vector<int64_t> keptBy_;
  // How many more reports fit in the total before a row would reach its
  // target: for the rows of every product and by product id; valid while
  // roomKnown_ (any change to the rows forgets it).
  static constexpr int64_t kNoLimit = INT64_MAX;
  int64_t roomAll_ = 0;
  std::vector<int64_t> roomBy_;
  bool roomKnown_ = false;
};

}  // namespace game
