#pragma once
// Missions: three slots, each holding a row of the mission table or a
// generated filler mission (play time, earning, spending). A slot counts its
// kind of progress up to its target and pays its reward in diamonds.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/send_type.h"
#include "engine/core/enum_reflect.h"
#include "goals/mission_keys.h"
#include "refdata/ref_goals.h"

namespace game {

FACTORY_ENUM(MissionState, Idle = 0, Doing = 1, Complete = 2)

// The run-time state of one table row.
class MissionData {
 public:
  static constexpr std::string_view MISSION_STATE = keys::MissionState.pattern;

  explicit MissionData(const RefMission* row);

  MissionState State() const { return m_state; }
  // Stored at once.
  void SetState(MissionState value);
  void Complete() { SetState(MissionState::Complete); }
  void Reset() { SetState(MissionState::Idle); }
  // A row that can be offered: a known kind, a target above 0 and a reward
  // that is not negative. Other rows are skipped (logged once at start).
  bool IsUsable() const;

  const RefMission* refMission = nullptr;

 private:
  MissionState m_state = MissionState::Idle;
};

// The progress record a table mission reads: the kind's name, plus "_" and
// the scope when the scope is not 0 (UnlockFactory never takes a scope).
std::string MissionRecordKey(MissionType kind, int32_t scope);

// One mission slot.
class MissionInfo {
 public:
  static constexpr std::string_view MISSION_DATA_ID_KEY = "MissionDataID_";
  static constexpr std::string_view MISSION_CUR_KEY = "MissionCur_";
  static constexpr std::string_view MISSION_TARGET_KEY = "MissionTarget_";
  static constexpr std::string_view MISSION_REWARD_KEY = "MissionReward_";
  static constexpr std::string_view MISSION_TYPE_KEY = "MissionType_";

  // Restores slot `index` from the store (its table row through data, or
  // nullptr when the slot holds none).
  MissionInfo(int32_t index, MissionData* data);

  int32_t MissionIndex = 0;
  MissionData* missionData = nullptr;

  int32_t DataID() const { return m_dataID; }
  void SetDataID(int32_t value);
  double CurValue() const { return m_curValue; }
  // Rounded to a whole number; stored only for a generated mission.
  void SetCurValue(double value);
  double TargetValue() const { return m_targetValue; }
  // Rounded to a whole number and stored; 0 means the slot is empty.
  void SetTargetValue(double value);
  int32_t Reward() const { return m_reward; }
  void SetReward(int32_t value);
  game::MissionType MissionType() const { return m_type; }
  void SetMissionType(game::MissionType value);

  void AddValue(double value);
  bool CanComplete() const;
  // Collects the slot: pays the reward and refills the slot (MissionMgr).
  void CompleteMission();
  std::string GetDesc() const;
  // A generated mission.
  void SetData(game::MissionType type, double target, int32_t reward);
  // A table mission.
  void SetData(MissionData* data);
  void Reset();
  // Reads the slot's numbers: a generated one's from the store, a table
  // one's from its row and its progress record.
  void RefreshData();

 private:
  int32_t m_dataID = 0;
  double m_curValue = 0;
  double m_targetValue = 0;
  int32_t m_reward = 0;
  game::MissionType m_type = game::MissionType::Null;
};

}  // namespace game
