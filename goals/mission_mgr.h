#pragma once
// The owner of the mission rows and the three slots. Progress arrives only
// through MissionValueAdd; the floor kinds keep their own records in the
// store, so the missions never read the factories.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "goals/mission_info.h"

namespace game {

class MissionMgr : public Singleton<MissionMgr> {
 public:
  // Slots that could be collected at the last count (not stored).
  int32_t CompleteCount = 0;
  std::vector<std::unique_ptr<MissionInfo>> CurMissionList;
  int32_t maxSelectMission = 3;
  std::vector<std::unique_ptr<MissionData>> missionDataList;
  std::vector<MissionType> randomTypeList{MissionType::PlayTime, MissionType::Earn, MissionType::Spend};

  // After the tables, before the factories (whose first floors report).
  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  MissionInfo* GetMissionInfo(int32_t index) const;
  MissionData* GetMissionData(int32_t missionID) const;
  // Puts the next mission into the slot: the first open table row unless its
  // kind already shows, else a generated one of a kind not showing.
  void SetMissionInfo(MissionInfo* info);
  // After a collection: refill that slot, then every empty one.
  void MissionComplete(MissionInfo* info);
  // Recounts the collectable slots; MissionTip [] when the count changed.
  void RefreshMissionTip();

  void MissionValueAdd(const Objs& objs);
  void OnResetWorld(const Objs& objs);

 private:
  void InitCurMission();
  // Restores slot `index`; a slot naming a row that is gone or already
  // collected is emptied (and logged once).
  std::unique_ptr<MissionInfo> RestoreSlot(int32_t index);
  bool KindShowing(MissionType kind) const;
  void LogOnce(int32_t missionID, std::string_view what);

  std::set<int32_t> logged_;
};

}  // namespace game
