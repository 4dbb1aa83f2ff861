/*
 * Checks a single floor through its life: waiting and unlocking, producing, levelling, prestige,
 * and being restored from the store. The expected numbers are worked out by hand from the tuning
 * tables, and several pin where single precision is kept and where double takes over, since the
 * two give different prices. UpgradeSuccess raises a floor without charging for it, while
 * TryUnlock and TryUpgrade go through the purse, so tests choose between them by whether the cost
 * matters. Rows and saved values are written before Start, which builds the floors from them.
 */
#include "economy/floor_info.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/time_mgr.h"
#include "economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

using game::FloorState;
using game::MissionType;

// Three factories of different types, the third alone in its own world. Factory 2 gets a factor of
// 2, which shows up in its floor prices.
class FloorTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddWorld(101, 3, 3);
    AddFactory(1);
    AddFactory(2, game::FactoryType::Well, 2);
    AddFactory(3, game::FactoryType::Oil);
    AddProducts(0.5f);  // 4 s per product
  }
  void Start() { StartEconomy(); }
  // Unlocks floor 1 of factory 1 (free) and levels it to level.
  game::FloorInfo& FirstFloorAt(int32_t level) {
    // Works upward from the present level and cannot lower it, so a test reusing the floor must
    // ask for rising levels. The level may not exceed the top level 25, because the loop ends only
    // when it is reached.
    auto& floor = Floor(1, 1);
    Currency().SetGold(1e12);
    if (floor.Level() == 0) {
      EXPECT_TRUE(floor.TryUnlock(false, false));
    }
    while (floor.Level() < level) EXPECT_TRUE(floor.TryUpgrade());
    // Leaves the purse empty, so a test that spends afterwards sets its own amount.
    Currency().SetGold(0);
    return floor;
  }
};

// Each level adds 14 to the gain, 20, 34, 48, while the upgrade price is 120 times the level.
TEST_F(FloorTest, WorkedNumbersOfTheFirstFloor) {
  Start();
  struct Case {
    int32_t level;
    double gain;
    double upgrade;
  } cases[] = {{1, 20, 120}, {2, 34, 240}, {3, 48, 360}};
  for (const auto& c : cases) {
    auto& floor = FirstFloorAt(c.level);
    EXPECT_EQ(floor.gain, c.gain) << c.level;
    EXPECT_EQ(floor.GetUpgradeCost(), c.upgrade) << c.level;
  }
  // The unlock price keeps the single-precision 0.1 of the tuning.
  const double unlock = Floor(1, 2).GetUnlockCost();
  // This is 10^3 x 2 x 4 = 8000 times the float 0.1, which is slightly more than a tenth.
  EXPECT_DOUBLE_EQ(unlock, 800.000011920929);
  EXPECT_NE(unlock, 800.0);
}

TEST_F(FloorTest, TheCEOFactorIsFormedInDoubleFromItsSingleSum) {
  Start();
  auto& first = FirstFloorAt(1);
  auto& sixth = Floor(1, 6);
  // Brings the sixth floor to level 1 without paying. It is there because its upgrade price
  // follows UpgradePrice2, while the first floor's follows UpgradePrice1.
  sixth.UpgradeSuccess();
  // The expected figures are 1 + c with c the float sum, in double; in
  // float 0.1 would give 22.000000476837158 and 132.00000286102295.
  struct Case {
    float profits;
    float price1;
    float price2;
    double firstGain;
    double firstCost;
    double sixthGain;
    double sixthCost;
  } cases[] = {
      {0.1f, 0.1f, 0.1f, 22.000000029802322, 132.00000017881393, 2200000.0029802322, 13200000.017881393},
      {0.3f, -0.04f, 0.7f, 26.00000023841858, 115.20000010728836, 2600000.023841858, 20399999.856948853},
      {0, 0, 0, 20, 120, 2000000, 12000000},
  };
  // The sums are written straight into the CEO manager, past hiring, so nothing tells the floors.
  // Each round has to call RefreshProfit before it reads a gain or a price.
  auto& additions = game::CEOMgr::Instance().additionDic;
  for (const auto& c : cases) {
    additions[game::CEOSkillType::Profits] = c.profits;
    additions[game::CEOSkillType::UpgradePrice1] = c.price1;
    additions[game::CEOSkillType::UpgradePrice2] = c.price2;
    first.RefreshProfit();
    sixth.RefreshProfit();
    EXPECT_DOUBLE_EQ(first.gain, c.firstGain) << c.profits;
    EXPECT_DOUBLE_EQ(first.GetUpgradeCost(), c.firstCost) << c.price1;
    EXPECT_DOUBLE_EQ(sixth.gain, c.sixthGain) << c.profits;
    EXPECT_DOUBLE_EQ(sixth.GetUpgradeCost(), c.sixthCost) << c.price2;
  }
  additions[game::CEOSkillType::Profits] = 0.1f;
  first.RefreshProfit();
  // EXPECT_DOUBLE_EQ lets a few last-place units pass; this repeat asks for the exact value.
  EXPECT_EQ(first.gain, 22.000000029802322);
}

TEST_F(FloorTest, UnlockingSendsItsMessagesInOrder) {
  Start();
  BusRecorder bus({SendType::TrySetTotalSecondIncome, SendType::FloorUpgrade, SendType::UnlockFloorSuccess,
                   SendType::MissionValueAdd, SendType::ShowNewFloor, SendType::ShowRate});
  // The first floor of the first factory is the fullest case, with all eight messages.
  // MissionValueAdd comes three times, so the entries are told apart by their mission type.
  Floor(1, 1).UpgradeSuccess();
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::TrySetTotalSecondIncome, SendType::FloorUpgrade,
                                                SendType::UnlockFloorSuccess, SendType::MissionValueAdd,
                                                SendType::ShowNewFloor, SendType::MissionValueAdd,
                                                SendType::MissionValueAdd, SendType::ShowRate}));
  EXPECT_EQ(Arg<int>(&bus.entries[1], 0), 1);
  EXPECT_EQ(Arg<int>(&bus.entries[1], 1), 1);
  EXPECT_EQ(Arg<FloorState>(&bus.entries[2], 1), FloorState::Unlock);
  EXPECT_EQ(Arg<MissionType>(&bus.entries[3], 0), MissionType::UnlockFactory);
  EXPECT_EQ(Arg<double>(&bus.entries[3], 1), 1.0);
  // ShowNewFloor carries a pointer to the live floor itself, not to a copy.
  EXPECT_EQ(Arg<game::FloorInfo*>(&bus.entries[4], 0), &Floor(1, 1));
  EXPECT_EQ(Arg<MissionType>(&bus.entries[5], 0), MissionType::ReachFloorAny);
  EXPECT_EQ(Arg<MissionType>(&bus.entries[6], 0), MissionType::ReachFloor);
  EXPECT_EQ(Arg<int>(&bus.entries[7], 1), 1);

  // Another factory's first floor: no FloorUpgrade (not on screen), no
  // rating prompt (not the first factory), but the factory mission counts.
  bus.Clear();
  Floor(2, 11).UpgradeSuccess();
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::TrySetTotalSecondIncome, SendType::UnlockFloorSuccess,
                                                SendType::MissionValueAdd, SendType::ShowNewFloor,
                                                SendType::MissionValueAdd, SendType::MissionValueAdd}));
  // Without FloorUpgrade the later entries move up by one, so the factory mission is now entry 2.
  // Its last checked argument names factory 2.
  EXPECT_EQ(Arg<int>(&bus.entries[2], 2), 2);
}

// Odd positions count, except the very first floor of factory 1, and only on the step from locked
// to unlocked. Of the five calls below two qualify.
TEST_F(FloorTest, OddFloorsPushTheNoAdsCounter) {
  Start();
  int pushes = 0;
  game::ModelHooks::Instance().notAdsPush = [&] { ++pushes; };
  Floor(1, 1).UpgradeSuccess();  // position 1 of factory 1: no
  Floor(1, 2).UpgradeSuccess();  // even: no
  Floor(1, 3).UpgradeSuccess();  // position 3: yes
  Floor(2, 11).UpgradeSuccess();  // position 1 of factory 2: yes
  Floor(1, 3).UpgradeSuccess();  // not an unlock
  EXPECT_EQ(pushes, 2);
}

TEST_F(FloorTest, ProductionStartsAtMostOneProductPerFrame) {
  Start();
  auto& floor = FirstFloorAt(1);
  BusRecorder bus({SendType::AddAchievement});
  // Ten seconds would cover two products, but one frame starts one and the surplus is dropped,
  // which leaves the timer at 0. Had the 6 s been carried over, the next frame of 3.9 s would
  // already start another; instead it takes the full 4 s.
  floor.Update(1, 10.0f);  // far longer than the 4 s production time
  ASSERT_EQ(bus.entries.size(), 1u);
  EXPECT_EQ(floor.CurTime(), 0);
  EXPECT_EQ(Arg<game::AchievementType>(&bus.entries[0], 0), game::AchievementType::Product);
  EXPECT_EQ(Arg<int>(&bus.entries[0], 1), 1);
  EXPECT_EQ(Arg<int>(&bus.entries[0], 2), 1);
  floor.Update(1, 3.9f);
  EXPECT_EQ(bus.entries.size(), 1u);
  floor.Update(1, 0.1f);
  EXPECT_EQ(bus.entries.size(), 2u);
}

TEST_F(FloorTest, LockedAndWaitingFloorsDoNothing) {
  Start();
  auto& waiting = Floor(1, 1);
  auto& locked = Floor(1, 2);
  EXPECT_EQ(waiting.State, FloorState::WaitUnlock);
  EXPECT_EQ(locked.State, FloorState::Lock);
  BusRecorder bus({SendType::AddAchievement});
  // Thirty seconds cover seven 4 s periods, so a floor that ran while locked would be noticed.
  Play(30);
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_TRUE(waiting.productInfoList.empty());
}

TEST_F(FloorTest, AnOilFloorWaitsForItsViewBeforeProducing) {
  Start();
  auto& floor = Floor(3, 21);
  EXPECT_FALSE(floor.isViewFinish);
  Currency().SetGold(1e30);
  ASSERT_TRUE(floor.TryUnlock(false, false));
  BusRecorder bus({SendType::AddAchievement});
  // Five seconds exceed the 4 s production time, so the unfinished view is what holds the product
  // back. The same frame after SetViewFinish starts one.
  floor.Update(1, 5);
  EXPECT_TRUE(bus.entries.empty());
  floor.SetViewFinish(true);  // the drilling show has ended
  floor.Update(1, 5);
  EXPECT_EQ(bus.entries.size(), 1u);
}

TEST_F(FloorTest, TheTopLevelRefusesAnUpgradeAndTakesNoCash) {
  Start();
  auto& floor = FirstFloorAt(25);
  // More than enough gold, so the refusal comes from the level and not from the price.
  Currency().SetGold(1e30);
  EXPECT_TRUE(floor.IsMax());
  EXPECT_FALSE(floor.TryUpgrade());
  EXPECT_EQ(floor.Level(), 25);
  EXPECT_EQ(Currency().Gold(), 1e30);
}

TEST_F(FloorTest, PrestigeReturnsToLevelOneWithFourTimesTheGain) {
  Start();
  auto& floor = FirstFloorAt(18);
  floor.PrestigeUpgrade();
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(floor.PrestigeLv(), 1);
  // Prestige multiplies gain and price alike by four: 20 x 4 = 80 and 120 x 4 = 480. The level
  // restarts at 1, not 0, so the floor stays unlocked.
  EXPECT_EQ(floor.gain, 80);
  EXPECT_EQ(floor.GetUpgradeCost(), 480);
  EXPECT_EQ(Store().GetInt("FLOOR_PRESTIGE_LEVEL_1_1", -1), 1);
  EXPECT_EQ(Store().GetInt("FLOOR_LEVEL_1_1", -1), 1);
  // Position 1 can be prestiged once.
  EXPECT_TRUE(floor.IsPrestigeMax());
  // At the limit the call changes nothing: the prestige level stays at 1.
  floor.PrestigeUpgrade();
  EXPECT_EQ(floor.PrestigeLv(), 1);
}

TEST_F(FloorTest, PositionTenUsesTheDeepFloorPricesAndWaits) {
  // The paired skills have different strengths, so each result shows which one was applied: the
  // second price and FloorTime for position 10, the first price and FactorTime for position 1.
  AddSkill(1, game::CEOSkillType::UpgradePrice1, -0.5f);
  AddSkill(2, game::CEOSkillType::UpgradePrice2, -0.25f);
  AddSkill(3, game::CEOSkillType::FactorTime, -0.5f);
  AddSkill(4, game::CEOSkillType::FloorTime, 1.0f);
  AddCEO(1, "1,2,3,4");
  AddFloor(20, 2, 2, game::FactoryType::Well, 10);
  AddFloor(11, 2, 2, game::FactoryType::Well, 10);
  Store().SetInt("CEOLv_1", 1);
  Start();
  auto& deep = Floor(2, 20);
  auto& first = Floor(2, 11);
  // Position counts from 1 inside the factory, 20 - 10 = 10, and the index from 0.
  EXPECT_EQ(deep.GetFloorID(), 10);
  EXPECT_EQ(deep.GetFloorIndex(), 9);
  EXPECT_EQ(deep.TotalUnlockTime, 20);  // FloorTime: x2
  EXPECT_EQ(first.TotalUnlockTime, 5);  // FactorTime: x0.5
  deep.UpgradeSuccess();
  first.UpgradeSuccess();
  // Ten to the floor id, times the tuning factors, times 2 for the factory, times 1 - 0.25 for the
  // skill. The first floor has 1 - 0.5 instead.
  EXPECT_EQ(deep.GetUpgradeCost(), std::pow(10.0, 20) * 4 * 2 * 3 * 1 * 0.75);
  EXPECT_EQ(first.GetUpgradeCost(), std::pow(10.0, 11) * 4 * 2 * 3 * 1 * 0.5);
  // The limit depends on the position: ten prestiges here, against one at position 1.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(deep.IsPrestigeMax()) << i;
    deep.PrestigeUpgrade();
  }
  EXPECT_TRUE(deep.IsPrestigeMax());
  EXPECT_EQ(deep.PrestigeLv(), 10);
}

TEST_F(FloorTest, OnlyTheWorldsFirstFloorsAreFree) {
  Start();
  EXPECT_TRUE(Floor(1, 1).IsFreeCost());
  EXPECT_EQ(Floor(1, 1).GetUnlockCost(), 0);
  EXPECT_FALSE(Floor(2, 11).IsFreeCost());
  EXPECT_DOUBLE_EQ(Floor(2, 11).GetUnlockCost(), std::pow(10.0, 12) * 2 * 4 * 0.1f);
  // Floor 21 opens world 101 and still has a price, so being the first floor of a world is not
  // enough.
  EXPECT_FALSE(Floor(3, 21).IsFreeCost());
  Currency().SetGold(100);
  // The price is about 8 x 10^11, so 100 gold is refused and the level stays at 0.
  EXPECT_FALSE(Floor(2, 11).TryUnlock(false, false));
  EXPECT_EQ(Floor(2, 11).Level(), 0);
}

TEST_F(FloorTest, TheSpeedBoostTriplesProductionAndIncomeButNotTheGain) {
  // Three seconds are chosen to fit the frames: at triple speed a 0.25 s frame counts as 0.75 s,
  // and four of them make one product. With 4 s a product would need six frames, because the
  // surplus is dropped.
  AddProducts(2.0f / 3);  // 3 s per product
  Start();
  auto& floor = FirstFloorAt(1);
  EXPECT_EQ(floor.productTime, 3.0f);
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 20.0 / 3);
  Factories().BoostOpen = true;
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 20);
  EXPECT_EQ(floor.gain, 20);
  BusRecorder bus({SendType::AddAchievement});
  Play(12, 0.25f);  // one product per second of frame time
  EXPECT_EQ(bus.entries.size(), 12u);
}

TEST_F(FloorTest, EfficiencyResearchShortensTheFirstThreeFloorsProductionTime) {
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::Efficiency, 0.25f);
  Store().SetInt("1_UpgradeLv", 1);
  Start();
  Currency().SetGold(1e30);
  auto& third = Floor(1, 3);
  // The third and fourth floors stand on either side of the research's reach: 2 / (0.5 x 1.25) =
  // 3.2 s against the plain 4 s.
  auto& fourth = Floor(1, 4);
  third.UpgradeSuccess();
  fourth.UpgradeSuccess();
  EXPECT_FLOAT_EQ(third.efficiencyMul, 1.25f);
  EXPECT_FLOAT_EQ(third.productTime, 2 / (0.5f * 1.25f));
  EXPECT_FLOAT_EQ(fourth.efficiencyMul, 1.0f);
  EXPECT_FLOAT_EQ(fourth.productTime, 4.0f);
  // Income per second follows, and with it the factory's total.
  EXPECT_DOUBLE_EQ(third.GetPerSecondIncome(), third.gain / (2 / (0.5f * 1.25f)));
  // The two locked floors below them add nothing to the factory's sum.
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, third.GetPerSecondIncome() + fourth.GetPerSecondIncome());
}

TEST_F(FloorTest, AStartedWaitCanBeSkippedWithDiamonds) {
  AddFloor(11, 2, 2, game::FactoryType::Well, 10);
  AddFloor(12, 2, 2, game::FactoryType::Well, 4);
  const int64_t now = game::TimeMgr::GetTimeStamp(true);
  Store().SetString("FLOOR_UNLOCK_TIME_11_2", std::to_string(now - 300));  // half of 10 minutes
  Store().SetString("FLOOR_UNLOCK_TIME_12_2", std::to_string(now - 60));
  Start();
  auto& first = Floor(2, 11);
  EXPECT_FLOAT_EQ(first.GetUnlockTimeProgress(), 0.5f);
  // Five of the ten minutes are left, at 5 diamonds a minute plus a fixed 5, which makes 30. The
  // purse is then tried one short and exactly full.
  EXPECT_EQ(first.GetSkipUnlockTimeCost(), 5 * 5 + 5);
  Currency().SetDiamond(29);
  EXPECT_FALSE(first.TrySkipUnlockTime(game::UnLockType::Diamond));
  Currency().SetDiamond(30);
  BusRecorder bus({SendType::FloorUnlock});
  EXPECT_TRUE(first.TrySkipUnlockTime(game::UnLockType::Diamond));
  EXPECT_EQ(Currency().Diamond(), 0);
  EXPECT_EQ(first.Level(), 1);
  EXPECT_EQ(bus.entries.size(), 1u);

  // Another floor's wait is only completed.
  auto& second = Floor(2, 12);
  // The wait jumps to its end, but the floor stays at level 0 and still has to be unlocked.
  EXPECT_TRUE(second.TrySkipUnlockTime(game::UnLockType::AD));
  EXPECT_EQ(second.Level(), 0);
  EXPECT_FLOAT_EQ(second.GetUnlockTimeProgress(), 1.0f);
  // Without a started wait there is nothing to skip.
  EXPECT_FALSE(Floor(1, 5).TrySkipUnlockTime(game::UnLockType::AD));
}

TEST_F(FloorTest, TheSkipPriceCountsTheWholeMinutesLeftInDouble) {
  AddFloor(13, 2, 2, game::FactoryType::Well, 10);
  const int64_t now = game::TimeMgr::GetTimeStamp(true);
  // Started minutes are cut off, so one second left costs just the fixed 5. Beyond the end, at
  // 6000 s, the price stays at 5 and does not turn negative.
  struct Case {
    int64_t elapsed;
    double price;
  } cases[] = {
      // A tenth done: 10 x (1 - 0.1f) is 8.99999998... minutes, which float
      // arithmetic would round up to 9 (50 diamonds).
      {60, 8 * 5 + 5}, {0, 10 * 5 + 5}, {599, 0 * 5 + 5}, {600, 5}, {6000, 5},
  };
  Start();
  auto& floor = Floor(2, 13);
  for (const auto& c : cases) {
    // Moving the start back stands in for waiting, so one floor serves for each case.
    floor.SetUnlockTime(now - c.elapsed);
    EXPECT_EQ(floor.GetSkipUnlockTimeCost(), c.price) << c.elapsed << " s";
  }
}

TEST_F(FloorTest, AMissingProductRowFallsBackToTheBaseSpeed) {
  // Emptied before Start, so the floors find no row from the beginning. The speed then falls back
  // to 0.55, which gives about 3.64 s per product.
  game::RefProduct::cacheMap.Clear();
  Start();
  eng::LogCapture cap;
  auto& floor = FirstFloorAt(1);
  EXPECT_FLOAT_EQ(floor.productTime, 2 / 0.55f);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefProduct key:1"));
}

TEST_F(FloorTest, LevelsComeBackFromTheStore) {
  // The keys name the floor first and the factory second. Both are read by Start, so they have to
  // be stored before it.
  Store().SetInt("FLOOR_LEVEL_2_1", 4);
  Store().SetInt("FLOOR_PRESTIGE_LEVEL_2_1", 1);
  Start();
  auto& floor = Floor(1, 2);
  EXPECT_EQ(floor.State, FloorState::Unlock);
  // At level 4 the next star step lies at level 5.
  EXPECT_EQ(floor.CurStepLevel, 5);
  // The first floor's level 4 gain would be 20 + 3 x 14 = 62; the second floor earns ten times
  // that, and one prestige multiplies by 4, which gives 2480.
  EXPECT_EQ(floor.gain, 10 * 31 * 2 * 4.0);
  EXPECT_TRUE(floor.isViewFinish);
}

TEST_F(FloorTest, StarStepsForTheFloorPanel) {
  Start();
  // Reaching a step shows the next star with an empty bar, as at 5 and 15. From 15 to 25 a step
  // spans ten levels, so 16 shows 0.1. The top level has no next step and keeps a full bar.
  struct Case {
    int32_t level;
    float progress;
    int32_t step;
  } cases[] = {{1, 0.2f, 1}, {4, 0.8f, 1}, {5, 0.0f, 2}, {15, 0.0f, 4}, {16, 0.1f, 4}, {25, 1.0f, 5}};
  for (const auto& c : cases) {
    auto& floor = FirstFloorAt(c.level);
    EXPECT_FLOAT_EQ(floor.GetStepProgress(), c.progress) << c.level;
    EXPECT_EQ(floor.GetShowStep(), c.step) << c.level;
  }
  EXPECT_EQ(Floor(1, 1).GetFloorDir(), game::FloorDir::Right);
  EXPECT_EQ(Floor(1, 2).GetFloorDir(), game::FloorDir::Left);
}

}  // namespace
}  // namespace economytest
