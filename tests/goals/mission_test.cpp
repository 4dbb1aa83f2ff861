#include "goals/mission_mgr.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "economy/economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

using game::MissionInfo;
using game::MissionState;
using game::MissionType;

class MissionTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
  }
  static game::RefMission& AddRow(int32_t id, MissionType type, int32_t factor, int32_t condition,
                                  int32_t reward = 5) {
    auto& row = Put<game::RefMission>(id);
    row.MissionId = id;
    row.MissionType = type;
    row.FactorId = factor;
    row.Condition = condition;
    row.RewardValue = reward;
    row.Desc = "Unlock floor {1} in factory {0}";
    return row;
  }
  static game::MissionMgr& Missions() { return game::MissionMgr::Instance(); }
  static MissionInfo& Slot(int32_t i) { return *Missions().GetMissionInfo(i); }
  static void Start(double income = 0) {
    Currency().Init();
    Factories().FactorysPerSecondIncome = income;
    Missions().Init();
  }
  // A new process on the same store.
  static void Restart(double income = 0) {
    game::SingletonRegistry::ResetAll();
    Start(income);
  }
  static void Add(MissionType kind, double amount, int32_t scope) {
    game::Send::SendMsg(SendType::MissionValueAdd, {kind, amount, scope});
  }
};

TEST_F(MissionTest, FirstStartFillsSlotsByKindAndWithoutIncomeOnlyPlayTime) {
  AddRow(1, MissionType::ReachFloor, 1, 3);
  AddRow(2, MissionType::ReachFloor, 1, 6);
  AddRow(3, MissionType::UnlockFactory, 0, 1);
  Start();
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Doing);
  // Row 2 is the first open row, and its kind shows: a generated mission,
  // and without income only play time. Row 3 is not tried.
  EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(1).DataID(), 0);
  EXPECT_GE(Slot(1).TargetValue(), 5);
  EXPECT_LE(Slot(1).TargetValue(), 8);
  EXPECT_EQ(Slot(1).Reward(), static_cast<int32_t>(Slot(1).TargetValue()) - 2);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
  EXPECT_EQ(Slot(2).TargetValue(), 0);
  EXPECT_EQ(Missions().GetMissionData(3)->State(), MissionState::Idle);
}

TEST_F(MissionTest, GeneratedEarnAndSpendTargetsAreTwentyToFiftyMinutesOfIncome) {
  Start(1000);
  for (int32_t i = 0; i < 3; ++i) {
    const MissionInfo& slot = Slot(i);
    ASSERT_NE(slot.MissionType(), MissionType::Null);
    const int32_t r = slot.Reward() - 2;
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 4);
    if (slot.MissionType() == MissionType::PlayTime) EXPECT_EQ(slot.TargetValue(), r + 4);
    else EXPECT_EQ(slot.TargetValue(), 1000.0 * (r + 1) * 600);
  }
  // One of each kind.
  EXPECT_NE(Slot(0).MissionType(), Slot(1).MissionType());
  EXPECT_NE(Slot(1).MissionType(), Slot(2).MissionType());
  EXPECT_NE(Slot(0).MissionType(), Slot(2).MissionType());
}

TEST_F(MissionTest, RecordsRiseOnlyUpwardAndEveryReportIsAnnounced) {
  AddRow(1, MissionType::ReachFloor, 1, 3, 4);
  Start();
  BusRecorder bus({SendType::MissionValueChange, SendType::MissionTip});
  Add(MissionType::ReachFloor, 2, 1);
  EXPECT_EQ(Slot(0).CurValue(), 2);
  EXPECT_EQ(game::LocalSave::GetString("ReachFloor_1"), "2");
  Add(MissionType::ReachFloor, 1, 1);
  EXPECT_EQ(game::LocalSave::GetString("ReachFloor_1"), "2");
  EXPECT_EQ(Slot(0).CurValue(), 2);
  // Another factory's floor is another record.
  Add(MissionType::ReachFloor, 5, 2);
  EXPECT_EQ(Slot(0).CurValue(), 2);
  EXPECT_EQ(bus.Count(SendType::MissionValueChange), 3u);
  EXPECT_EQ(bus.Count(SendType::MissionTip), 0u);
  Add(MissionType::ReachFloor, 3, 1);
  EXPECT_TRUE(Slot(0).CanComplete());
  EXPECT_EQ(Missions().CompleteCount, 1);
  EXPECT_EQ(bus.Count(SendType::MissionTip), 1u);
  // A kind no slot holds still announces and recounts.
  Add(MissionType::Earn, 10, 0);
  EXPECT_EQ(bus.Count(SendType::MissionValueChange), 5u);
}

TEST_F(MissionTest, CollectingPaysOnceAndBringsTheNextRow) {
  AddRow(1, MissionType::UnlockFactory, 0, 1, 7);
  AddRow(2, MissionType::UnlockFactory, 0, 2, 9);
  Start();
  BusRecorder bus({SendType::MissionComplete, SendType::DiamondChange});
  // Not collectable yet: nothing happens.
  Slot(0).CompleteMission();
  EXPECT_TRUE(bus.entries.empty());
  Add(MissionType::UnlockFactory, 1, 1);
  ASSERT_TRUE(Slot(0).CanComplete());
  Slot(0).CompleteMission();
  EXPECT_EQ(Currency().Diamond(), 7);
  EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Complete);
  ASSERT_EQ(bus.Count(SendType::MissionComplete), 1u);
  EXPECT_EQ(Arg<int32_t>(bus.Last(SendType::MissionComplete), 0), 0);
  // The next row of the kind takes the slot, and reads the same record.
  EXPECT_EQ(Slot(0).DataID(), 2);
  EXPECT_EQ(Slot(0).CurValue(), 1);
  EXPECT_FALSE(Slot(0).CanComplete());
  Slot(0).CompleteMission();
  EXPECT_EQ(Currency().Diamond(), 7);
}

TEST_F(MissionTest, AGeneratedMissionCountsItsKindAndSurvivesARestart) {
  Start(1000);
  MissionInfo* play = nullptr;
  for (int32_t i = 0; i < 3; ++i)
    if (Slot(i).MissionType() == MissionType::PlayTime) play = &Slot(i);
  ASSERT_NE(play, nullptr);
  const int32_t index = play->MissionIndex;
  const double target = play->TargetValue();
  const int32_t reward = play->Reward();
  for (int m = 1; m < target; ++m) Add(MissionType::PlayTime, 1, 0);
  Restart(1000);
  EXPECT_EQ(Slot(index).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(index).CurValue(), target - 1);
  EXPECT_EQ(Missions().CompleteCount, 0);
  Add(MissionType::PlayTime, 1, 0);
  EXPECT_EQ(Missions().CompleteCount, 1);
  Slot(index).CompleteMission();
  EXPECT_EQ(Currency().Diamond(), reward);
  // A new generated mission of some kind not showing fills the slot.
  EXPECT_NE(Slot(index).MissionType(), MissionType::Null);
  EXPECT_EQ(Slot(index).CurValue(), 0);
}

TEST_F(MissionTest, WorldResetClearsFloorRecordsButNotTheGlobalFloorRecord) {
  AddRow(1, MissionType::ReachFloorAny, 0, 4, 3);
  AddRow(2, MissionType::ReachFloor, 1, 3, 4);
  Start();
  Add(MissionType::ReachFloorAny, 4, 0);
  Add(MissionType::ReachFloor, 3, 1);
  Slot(0).CompleteMission();
  Slot(1).CompleteMission();
  EXPECT_EQ(Currency().Diamond(), 7);
  game::Send::SendMsg(SendType::ResetWorld);
  EXPECT_EQ(game::LocalSave::GetString("ReachFloor_1"), "0");
  EXPECT_EQ(game::LocalSave::GetString("ReachFloorAny"), "4");
  // Offered again from the first row: the global floor one is met already.
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_TRUE(Slot(0).CanComplete());
  EXPECT_EQ(Slot(1).DataID(), 2);
  EXPECT_FALSE(Slot(1).CanComplete());
}

// Damaged tables and saves: skipped or reset, never a reward twice.
TEST_F(MissionTest, RowsWithoutAKindOrTargetAreNeverOffered) {
  eng::LogCapture log;
  AddRow(1, MissionType::Null, 0, 3);
  AddRow(2, MissionType::UnlockFactory, 0, 0);
  AddRow(3, MissionType::ReachFloorAny, 0, 2, -5);
  AddRow(4, MissionType::UnlockFactory, 0, 1, 7);
  Start();
  EXPECT_EQ(Slot(0).DataID(), 4);
  for (int32_t id : {1, 2, 3}) EXPECT_EQ(Missions().GetMissionData(id)->State(), MissionState::Idle);
  EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 3u);
  Restart();
  EXPECT_EQ(Slot(0).DataID(), 4);
}

TEST_F(MissionTest, ASlotNamingAMissingOrCollectedRowIsRefilled) {
  AddRow(1, MissionType::UnlockFactory, 0, 1, 7);
  AddRow(2, MissionType::ReachFloorAny, 0, 2, 3);
  Start();
  Add(MissionType::UnlockFactory, 1, 1);
  Slot(0).CompleteMission();
  ASSERT_EQ(Currency().Diamond(), 7);
  struct Case {
    int32_t storedID;
    std::string storedType;
  };
  for (const Case& c : {Case{1, "1"}, Case{99, "1"}, Case{99, "57"}}) {
    SCOPED_TRACE(c.storedID);
    // A save that names row 1 again (collected) or a row the table lost.
    game::LocalSave::SetInt("MissionDataID_0", c.storedID);
    game::LocalSave::SetString("MissionTarget_0", "1");
    game::LocalSave::SetInt("MissionType_0", std::stoi(c.storedType));
    eng::LogCapture log;
    Restart();
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_NE(Slot(0).DataID(), 1);
    Slot(0).CompleteMission();
    Slot(1).CompleteMission();
    Slot(2).CompleteMission();
    EXPECT_EQ(Currency().Diamond(), 7);
    EXPECT_EQ(Missions().GetMissionData(1)->State(), MissionState::Complete);
  }
}

TEST_F(MissionTest, TwoSlotsOfOneKindKeepTheFirstAndOfferTheOtherRowAgain) {
  AddRow(1, MissionType::UnlockFactory, 0, 1, 7);
  AddRow(2, MissionType::UnlockFactory, 0, 2, 9);
  AddRow(3, MissionType::ReachFloorAny, 0, 2, 3);
  Start();
  ASSERT_EQ(Slot(0).DataID(), 1);
  // A damaged save puts row 2 (same kind as slot 0) into slot 2.
  game::LocalSave::SetInt("MissionDataID_2", 2);
  game::LocalSave::SetInt("MissionState_2", static_cast<int32_t>(MissionState::Doing));
  Restart();
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_NE(Slot(2).DataID(), 2);
  Add(MissionType::UnlockFactory, 1, 1);
  Add(MissionType::UnlockFactory, 1, 2);
  Slot(0).CompleteMission();
  // Row 2 comes back into the collected slot and pays once.
  EXPECT_EQ(Slot(0).DataID(), 2);
  Slot(0).CompleteMission();
  EXPECT_EQ(Currency().Diamond(), 16);
}

TEST_F(MissionTest, StoredNumbersThatAreNoAmountsReadAsNoMission) {
  for (const char* text : {"abc", "-40", "nan", "inf"}) {
    SCOPED_TRACE(text);
    game::LocalSave::SetInt("MissionDataID_0", 0);
    game::LocalSave::SetInt("MissionType_0", static_cast<int32_t>(MissionType::Earn));
    game::LocalSave::SetString("MissionTarget_0", text);
    game::LocalSave::SetString("MissionCur_0", text);
    game::LocalSave::SetInt("MissionReward_0", -3);
    Restart();
    // Refilled with a generated mission with a target and a reward.
    EXPECT_GT(Slot(0).TargetValue(), 0);
    EXPECT_GE(Slot(0).Reward(), 3);
    EXPECT_EQ(Slot(0).CurValue(), 0);
  }
}

TEST_F(MissionTest, AReportWithWrongArgumentsIsLoggedAndChangesNothing) {
  AddRow(1, MissionType::UnlockFactory, 0, 1, 7);
  Start();
  eng::LogCapture log;
  game::Send::SendMsg(SendType::MissionValueAdd, {MissionType::UnlockFactory, 1});
  game::Send::SendMsg(SendType::MissionValueAdd, {1, 1.0, 1});
  EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 2u);
  EXPECT_FALSE(Slot(0).CanComplete());
}

}  // namespace
}  // namespace economytest
