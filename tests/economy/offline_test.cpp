/*
 * Checks what the player earns while away. The tests store a leaving date, and sometimes saved
 * boosts, start the economy and then report the return with OnPause(false). That call works out
 * the capped seconds and sends them as OfflineTimeGain, on which the factories fill their cash
 * boxes with a tenth of their income. The window that shows the absence is opened through a hook,
 * which the fixture replaces by a list of the seconds it was given.
 */
#include "economy/offline_mgr.h"

#include <gtest/gtest.h>

#include "core/time_mgr.h"
#include "economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

class OfflineTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddFactory(1);
    AddFactory(2);
    AddProducts(0.5f);
    AddBoost(1, game::BoostType::Boost_x2, 2, 300);
    AddBoost(2, game::BoostType::Boost_x5, 5, 300);
    // Stored before the start, so floor 1 comes up open and earns 20 / 4 = 5 per second. Factory 2
    // stays without income.
    Store().SetInt("FLOOR_LEVEL_1_1", 1);  // 5 per second
    game::ModelHooks::Instance().openOfflineWindow = [this](int64_t off) { windowOff.push_back(off); };
  }
  static int64_t Now() { return game::TimeMgr::GetTimeStamp(true); }
  void LeftSecondsAgo(int64_t seconds) { Store().SetString("OfflineDate", std::to_string(Now() - seconds)); }
  // Boosts that had these seconds left at the last save.
  void SavedBoosts(int64_t x2Left, int64_t x5Left) {
    // A boost is saved as two times, the last save and its end, and their difference is what was
    // left. With the save 10000 s back, boosts of a few hundred seconds are over by now.
    const int64_t saved = Now() - 10000;
    Store().SetString("BoostLastTime_Boost_x2", std::to_string(saved));
    Store().SetString("BoostTotalTime_Boost_x2", std::to_string(saved + x2Left));
    Store().SetString("BoostLastTime_Boost_x5", std::to_string(saved));
    Store().SetString("BoostTotalTime_Boost_x5", std::to_string(saved + x5Left));
  }
  static game::OfflineMgr& Offline() { return game::OfflineMgr::Instance(); }

  std::vector<int64_t> windowOff;
};

TEST_F(OfflineTest, TwoHoursAwayAreCappedAtFiveMinutes) {
  LeftSecondsAgo(7200);
  StartEconomy();
  eng::LogCapture cap;
  BusRecorder bus({SendType::OfflineTimeGain});
  Offline().OnPause(false);
  ASSERT_EQ(bus.entries.size(), 1u);
  EXPECT_EQ(Arg<int64_t>(&bus.entries[0], 0), 300);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "OffTime :300"));
  EXPECT_EQ(windowOff, std::vector<int64_t>{300});
  EXPECT_EQ(Factory(1).Coin(), 150) << "0.1 x 300 s x 5 per second";
  EXPECT_EQ(Factory(2).Coin(), 0);
  // The date moves to the present on return, so the same absence is not paid twice.
  EXPECT_EQ(Store().GetString("OfflineDate", ""), std::to_string(Now()));
}

TEST_F(OfflineTest, EfficiencyResearchRaisesTheOfflineIncomeToo) {
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::Efficiency, 0.25f);
  Store().SetInt("1_UpgradeLv", 1);
  LeftSecondsAgo(7200);
  StartEconomy();
  EXPECT_FLOAT_EQ(static_cast<float>(Factory(1).FloorsPerSecondIncome), 6.25f) << "20 per 3.2 s instead of 4 s";
  Offline().OnPause(false);
  // 187.5 is rounded to whole coins.
  EXPECT_EQ(Factory(1).Coin(), 188) << "0.1 x 300 s x 6.25 per second";
}

TEST_F(OfflineTest, JustUnderFiveMinutesPaysButOpensNoWindow) {
  LeftSecondsAgo(299);
  StartEconomy();
  Offline().OnPause(false);
  // The window needs the full 300 s; the pay does not.
  EXPECT_TRUE(windowOff.empty());
  EXPECT_EQ(Factory(1).Coin(), 150) << "149.5000022 rounds to 150";
}

TEST_F(OfflineTest, AwayTimeSkillsRaiseTheCapAndAwayProfitTheShare) {
  AddSkill(1, game::CEOSkillType::AwayTime, 30);
  AddSkill(2, game::CEOSkillType::AwayProfit, 1);
  AddCEO(1, "1,2");
  Store().SetInt("CEOLv_1", 1);
  LeftSecondsAgo(3 * 3600);
  StartEconomy();
  // The skill adds 30 minutes to the five-minute cap, 300 + 1800 = 2100 s, and the three hours
  // away exceed it.
  EXPECT_EQ(Offline().CountOffTime(), 2100);
  EXPECT_FLOAT_EQ(Offline().GetOffTimeRewardMul(), 0.2f);
  Offline().OnPause(false);
  EXPECT_EQ(windowOff, std::vector<int64_t>{2100});
  // The profit skill doubles the share to 0.2, so 2100 s x 5 x 0.2 = 2100.
  EXPECT_EQ(Factory(1).Coin(), 2100);
}

TEST_F(OfflineTest, BoostsCountForTheSecondsTheyHadLeft) {
  SavedBoosts(100, 300);
  StartEconomy();
  EXPECT_EQ(game::BoostMgr::Instance().TotalMul, 1) << "both ended long ago";
  // Boosts running together add up, 2 + 5 = 7, for the first 100 s. The x5 runs alone for another
  // 200 s, and the remaining 200 s count once.
  EXPECT_DOUBLE_EQ(Offline().CountBoostReward(1, 500), 7 * 100 + 5 * 200 + 1 * 200);
  EXPECT_DOUBLE_EQ(Offline().CountBoostReward(1, 50), 350);
  EXPECT_DOUBLE_EQ(Offline().CountBoostReward(1, 300), 7 * 100 + 5 * 200);
  EXPECT_DOUBLE_EQ(Offline().CountBoostReward(2, 250), 2 * (7 * 100 + 5 * 150));
}

TEST_F(OfflineTest, WithoutBoostsTheIncomeIsPlain) {
  StartEconomy();
  EXPECT_EQ(Offline().CountBoostReward(5, 300), 1500);
}

TEST_F(OfflineTest, TheBoostedShareIsPaidIntoTheCashBox) {
  SavedBoosts(100, 300);
  LeftSecondsAgo(3600);
  StartEconomy();
  Offline().OnPause(false);
  // The hour is capped at 300 s, just where the longer boost ends, so no unboosted seconds follow.
  // That makes 1700 x 5 x 0.1 = 850.
  EXPECT_EQ(Factory(1).Coin(), std::nearbyint((7 * 100 + 5 * 200) * 5 * static_cast<double>(0.1f)));
}

TEST_F(OfflineTest, ABackwardClockPaysNothing) {
  Store().SetString("OfflineDate", std::to_string(Now() + 1000));
  StartEconomy();
  BusRecorder bus({SendType::OfflineTimeGain});
  Offline().OnPause(false);
  ASSERT_EQ(bus.entries.size(), 1u);
  // The negative span is sent on as it is; it still yields no coins and no window.
  EXPECT_EQ(Arg<int64_t>(&bus.entries[0], 0), -1000);
  EXPECT_EQ(Factory(1).Coin(), 0);
  EXPECT_TRUE(windowOff.empty());
  // The date is set back to the present clock, so later absences count from there.
  EXPECT_EQ(Offline().OfflineDate(), Now());
}

TEST_F(OfflineTest, FocusBackAtOnceAndTheFirstStartPayNothing) {
  StartEconomy();
  BusRecorder bus({SendType::OfflineTimeGain});
  // With no stored date the absence counts as 0 seconds, and the message is sent all the same.
  Offline().OnPause(false);  // first start: never left
  EXPECT_EQ(Arg<int64_t>(&bus.entries.at(0), 0), 0);
  Offline().OnPause(true);
  Offline().OnPause(false);
  EXPECT_EQ(Arg<int64_t>(&bus.entries.at(1), 0), 0);
  EXPECT_EQ(Factory(1).Coin(), 0);
}

TEST_F(OfflineTest, PausesBeforeInitAreIgnored) {
  // StartEconomy is left out on purpose: until the manager is set up, a pause may neither send a
  // message nor write a date.
  BusRecorder bus({SendType::OfflineTimeGain});
  Offline().OnPause(true);
  Offline().OnPause(false);
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_FALSE(Store().HasKey("OfflineDate"));
}

}  // namespace
}  // namespace economytest
