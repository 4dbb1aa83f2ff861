/*
 * Drives the boost manager through purchases, one-second frames, saves and restarts, and checks
 * the total multiple, the stored end times and the messages sent. The total is the sum of the
 * multiples of the running boosts, or 1 when none runs. End times are wall-clock stamps, so a test
 * has to move the clock as well as call Update for a boost to run out.
 */
#include "economy/boost_mgr.h"

#include <gtest/gtest.h>

#include "core/time_mgr.h"
#include "economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

using game::BoostType;

class BoostTest : public EconomyTest {
 protected:
  // The base SetUp clears the reference tables, so it has to run before the rows go in.
  void SetUp() override {
    EconomyTest::SetUp();
    AddBoost(1, BoostType::Boost_x2, 2, 300);
    AddBoost(2, BoostType::Boost_x5, 5, 600);
    AddBoost(3, BoostType::Boost_x10, 10, 60);
  }
  static game::BoostMgr& Boosts() { return game::BoostMgr::Instance(); }
  static int64_t Now() { return game::TimeMgr::GetTimeStamp(true); }
  // Seconds of play in one-second frames, the wall clock moving along.
  void Run(int seconds) {
    // Clock and frame time advance together: the clock decides when a boost is over, and Update is
    // what notices it.
    for (int i = 0; i < seconds; ++i) {
      Clock().Advance(1);
      Boosts().Update(1);
    }
  }
};

TEST_F(BoostTest, NoBoostLeavesEarningsAlone) {
  StartEconomy();
  EXPECT_EQ(Boosts().TotalMul, 1);
  EXPECT_EQ(Boosts().GetTotalMul(), 1);
  EXPECT_FALSE(Boosts().GetBoostMulDes().has_value());
}

TEST_F(BoostTest, EveryKindReportsItsTimeOnceAtStart) {
  BusRecorder bus({SendType::BoostTime});
  StartEconomy();
  ASSERT_EQ(bus.entries.size(), eng::Values<BoostType>().size());
  EXPECT_EQ(Arg<BoostType>(&bus.entries[0], 0), BoostType::Boost_x2);
  // This is what an end time of 0 less the present gives.
  EXPECT_EQ(Arg<int64_t>(&bus.entries[0], 1), -Now()) << "not running: negative";
  EXPECT_EQ(Arg<float>(&bus.entries[0], 2), 2.0f);
  EXPECT_EQ(Arg<float>(&bus.entries[1], 2), 1.0f) << "x4 has no row: multiple 1";
}

TEST_F(BoostTest, BuyingStartsABoostAndBuyingAgainExtendsIt) {
  StartEconomy();
  const int64_t t = Now();
  BusRecorder bus({SendType::TotalBoostMulChange, SendType::BoostBackpackChange});
  Boosts().AddBoost(1, true, true);
  auto* x2 = Boosts().GetTimer(BoostType::Boost_x2);
  EXPECT_EQ(x2->TotalTime(), t + 300);
  EXPECT_EQ(Store().GetString("BoostTotalTime_Boost_x2", ""), std::to_string(t + 300));
  EXPECT_EQ(Store().GetString("BoostLastTime_Boost_x2", ""), std::to_string(t));
  EXPECT_EQ(Boosts().TotalMul, 2);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x2");
  EXPECT_EQ(Boosts().GetInfo(1)->BoostBackpack(), 0);
  EXPECT_EQ(bus.Count(SendType::BoostBackpackChange), 2u) << "in and out of the backpack";
  EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1u);
  Run(100);
  Boosts().AddBoost(1, true, true);
  // The second purchase adds to the old end, not to the present: t + 300 + 300, where counting
  // from now would give t + 400.
  EXPECT_EQ(x2->TotalTime(), t + 600);
  EXPECT_EQ(Boosts().TotalMul, 2);
}

TEST_F(BoostTest, RunningKindsAddUpAndAnEndIsNoticedWithinASecond) {
  StartEconomy();
  Boosts().AddBoost(1, true, true);
  Boosts().AddBoost(2, true, true);
  // 2 + 5 = 7. The x2 ends at second 300 and leaves 5, the x5 at second 600 and leaves 1.
  EXPECT_EQ(Boosts().TotalMul, 7);
  BusRecorder bus({SendType::TotalBoostMulChange});
  Run(299);
  EXPECT_EQ(Boosts().TotalMul, 7);
  Run(1);
  EXPECT_EQ(Boosts().TotalMul, 5);
  EXPECT_EQ(bus.entries.size(), 1u);
  EXPECT_FALSE(Boosts().GetTimer(BoostType::Boost_x2)->inUse);
  Run(300);
  EXPECT_EQ(Boosts().TotalMul, 1);
}

TEST_F(BoostTest, BoostsRunOnWhileTheGameIsClosed) {
  StartEconomy();
  Boosts().AddBoost(1, true, true);
  Boosts().AddBoost(3, true, true);
  game::Send::SendMsg(SendType::SaveGame);
  // Drops the managers, so the second start has only the store to rebuild the boosts from.
  game::SingletonRegistry::ResetAll();
  Clock().Advance(120);  // x10 (60 s) ended while closed, x2 still runs
  StartEconomy();
  EXPECT_EQ(Boosts().TotalMul, 2);
  EXPECT_TRUE(Boosts().GetTimer(BoostType::Boost_x2)->inUse);
  EXPECT_FALSE(Boosts().GetTimer(BoostType::Boost_x10)->inUse);
  // 300 s bought less the 120 s closed.
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x2)->OffestTime, 180);
}

TEST_F(BoostTest, UsingMoreThanOwnedIsRefused) {
  StartEconomy();
  eng::LogCapture cap;
  Boosts().GetInfo(3)->Use(1);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Not much boost_3"));
  EXPECT_EQ(Boosts().TotalMul, 1);
  // With both flags off the boost is stored but not started.
  Boosts().AddBoost(3, false, false);
  EXPECT_EQ(Store().GetInt("BoostBackpack_3", 0), 1);
  EXPECT_EQ(Boosts().TotalMul, 1) << "kept in the backpack";
  Boosts().AddBoost(42, true, false);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "AddBoost: no boost row 42"));
}

TEST_F(BoostTest, TheOfflineShareListsTheSecondsLeftAtTheLastSave) {
  StartEconomy();
  Boosts().AddBoost(2, true, true);  // x5, 600 s
  Boosts().AddBoost(1, true, true);  // x2, 300 s
  Run(100);
  game::Send::SendMsg(SendType::SaveGame);
  const auto running = Boosts().GetUseTimeDic();
  ASSERT_EQ(running.size(), 2u);
  // The x2 comes first although the x5 was bought first. After 100 s they have 300 - 100 = 200 and
  // 600 - 100 = 500 seconds left.
  EXPECT_EQ(running[0], (std::pair<float, int64_t>{2.0f, 200}));
  EXPECT_EQ(running[1], (std::pair<float, int64_t>{5.0f, 500}));
}

TEST_F(BoostTest, TheFlyingRewardComesAMinuteAfterTheLastOneWasHidden) {
  StartEconomy();
  BusRecorder bus({SendType::ShowFlyReward});
  // Only frame time counts here, as the clock stands still: 59.5 + 0.5 reaches the minute. Time
  // that passes while a reward is shown is not credited, so a full 60 s must follow the hide
  // message.
  Boosts().Update(59.5f);
  EXPECT_TRUE(bus.entries.empty());
  Boosts().Update(0.5f);
  EXPECT_EQ(bus.entries.size(), 1u);
  Boosts().Update(120);
  EXPECT_EQ(bus.entries.size(), 1u) << "never while one is shown";
  game::Send::SendMsg(SendType::HideFlyReward);
  Boosts().Update(60);
  EXPECT_EQ(bus.entries.size(), 2u);
}

}  // namespace
}  // namespace economytest
