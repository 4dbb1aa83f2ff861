/*
 * Runs the farm's economy without a scene: prices, income, timed payouts, locks, saves and the
 * world reset. A test puts its animal rows and any prepared saves in place before the managers
 * start, then buys levels or runs the farm clock in small frames. Results are read from the farm
 * itself, from messages caught on the bus and from the saved values. A restart drops the managers
 * but keeps the store, which shows what was really saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/local_save.h"
#include "engine/core/log.h"
#include "farm_fixture.h"

namespace farmtest {
namespace {

using economytest::Arg;
using economytest::BusRecorder;
using game::FarmDecorationType;
using game::LocalSave;
using game::SendType;

TEST_F(FarmTest, AnimalPriceIsTwiceTheGrindRatePlusTheLevel) {
  AddAnimal(1, 1.5f, 10);
  StartFarm();
  EXPECT_DOUBLE_EQ(Animal(1).GetCost(), 3);
  SetDiamonds(100);
  // False means the level is paid for in diamonds, true that it is free. The price is read before
  // each level rises: 2 * 1.5 + 0 = 3, then 4, 5 and 6, which leaves 82 of the 100.
  for (int i = 0; i < 4; ++i) Animal(1).Upgrade(false);
  EXPECT_EQ(Animal(1).Lv(), 4);
  EXPECT_DOUBLE_EQ(Animal(1).GetCost(), 7);
  EXPECT_DOUBLE_EQ(Diamonds(), 100 - (3 + 4 + 5 + 6));
  EXPECT_EQ(Animal(1).lvUpgrade->GetProfit(), "40%");
  EXPECT_EQ(Animal(1).lvUpgrade->GetDesc(), "Income +40%");
}

TEST_F(FarmTest, IncomeFollowsTheFactoriesAtEachLevel) {
  struct Case {
    double farmIncome;
    double factoriesPerSecond;
    double expected;
  };
  const Case cases[] = {
      {0, 1000, 100},   // first purchase: a tenth of the factories
      {100, 1000, 120}, // then a fifth more
      {100, 1200, 120}, // the tenth equals the step: still the step
      {100, 2000, 200}, // the factories' tenth has grown beyond it
      {0, 125, 12},     // 12.5 to the even neighbour
      {0, 135, 14},     // 13.5 to the even neighbour
      {7, 0, 8},        // 8.4 stored as 8
      {0, 0, 0},        // no factory income yet: nothing
  };
  AddAnimal(1);
  StartFarm();
  for (const Case& c : cases) {
    // Setting the stored income first keeps the rows independent. A refresh takes the larger of a
    // tenth of the factories' rate and 1.2 times the old income, then rounds to a whole number
    // with halves going to even: 100 with 2000 gives max(200, 120) = 200.
    Farm().SetIncome(c.farmIncome);
    SetFactoryIncome(c.factoriesPerSecond);
    Farm().RefreshIncome();
    EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), c.expected) << c.farmIncome << " with " << c.factoriesPerSecond;
  }
}

TEST_F(FarmTest, PaysEveryTwoSecondsAndADiamondAfter120Seconds) {
  AddAnimal(1);
  StartFarm();
  BusRecorder bus({SendType::ShowFarmEarn});
  SetFactoryIncome(1000);
  Farm().SetIncome(100);
  // Ten seconds are 100 frames of 0.1 s. With 21 frames to a payout, the fourth falls on frame 84
  // and the fifth would need frame 105.
  RunFarm(10);
  // The timer reaches 2 s, then the next frame pays: one payout per 2.1 s.
  EXPECT_EQ(bus.Count(SendType::ShowFarmEarn), 4u);
  EXPECT_DOUBLE_EQ(Farm().RewardCash(), 400);
  EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), 0);
  EXPECT_DOUBLE_EQ(Arg<double>(bus.Last(SendType::ShowFarmEarn), 0), 100);
  // This brings the clock to 125 s, past the 120 s diamond mark but well short of a second one.
  RunFarm(115);
  EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), 1);
  int withDiamond = 0;
  // The second argument is the diamond part of a payout. Exactly one message may carry it, so the
  // diamond comes along with a cash payout and is not repeated by later ones.
  for (const auto& e : bus.entries) withDiamond += std::any_cast<double>(e.objs.at(1)) == 1;
  EXPECT_EQ(withDiamond, 1);
  EXPECT_EQ(LocalSave::GetString("Farm_1_Reward_Diamond"), "1");
  EXPECT_EQ(LocalSave::GetString("Farm_1_Income_Cash"), "100.00");
}

TEST_F(FarmTest, WithoutIncomeNothingIsPaidButTheDiamondClockRuns) {
  AddAnimal(1);
  StartFarm();
  BusRecorder bus({SendType::ShowFarmEarn});
  // The diamond clock passes 120 s here, but a diamond is handed over only with a cash payout, so
  // the reward stays at 0.
  RunFarm(200);
  EXPECT_EQ(bus.Count(SendType::ShowFarmEarn), 0u);
  EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), 0);
  Farm().SetIncome(10);
  // Long enough for one payout of 2.1 s and too short for a second. That payout brings the diamond
  // left waiting from the idle 200 s.
  RunFarm(2.2);
  ASSERT_EQ(bus.Count(SendType::ShowFarmEarn), 1u);
  EXPECT_DOUBLE_EQ(Arg<double>(bus.Last(SendType::ShowFarmEarn), 1), 1);
}

TEST_F(FarmTest, AnimalsOpenWithTheTubeLineAndTheAnimalBefore) {
  struct Case {
    int32_t tube;
    int32_t animalBefore;  // level of animal index - 1
    int32_t index;
    bool locked;
  };
  const Case cases[] = {
      {1, 0, 1, true}, {2, 0, 1, false}, {3, 1, 2, true}, {4, 0, 2, true}, {4, 1, 2, false},
      {6, 1, 3, false}, {7, 1, 4, true}, {10, 0, 5, true}, {10, 1, 5, false},
  };
  AddFiveAnimals();
  StartFarm();
  for (const Case& c : cases) {
    Tube().SetLv(c.tube);
    // Every animal goes back to level 0 so that no earlier row opens one. Animal n needs tube
    // level 2n and animal n - 1 bought: animal 2 stays locked at tube 3, and also at tube 4 while
    // animal 1 is at level 0. Animal 1 has none before it.
    for (int32_t i = 1; i <= 5; ++i) Animal(i).lvUpgrade->SetLv(0);
    if (c.index > 1) Animal(c.index - 1).lvUpgrade->SetLv(c.animalBefore);
    EXPECT_EQ(Animal(c.index).IsLock(), c.locked) << "animal " << c.index << " at tube " << c.tube;
  }
  Animal(3).lvUpgrade->SetLv(1);
  Tube().SetLv(0);
  EXPECT_FALSE(Animal(3).IsLock()) << "a bought animal is never locked";
}

TEST_F(FarmTest, DecorationPricesAndOffers) {
  AddAnimal(1);
  StartFarm();
  EXPECT_DOUBLE_EQ(Tank().GetCost(), 0);
  EXPECT_FALSE(Tank().IsLock(1));
  EXPECT_TRUE(Tube().IsLock(1)) << "no tube before the tank";
  // The price of each tube piece in buying order. They add up to 92, and the tank is free, so 908
  // of the 1000 diamonds remain at the end.
  const double tubeSteps[] = {2, 2, 4, 6, 8, 10, 12, 14, 16, 18};
  SetDiamonds(1000);
  Tank().LvUp(false);
  EXPECT_TRUE(Tank().IsMax());
  // IsLock is also true for a step already bought, so a finished tank is no longer on offer.
  EXPECT_TRUE(Tank().IsLock(1));
  EXPECT_FALSE(Tube().IsLock(1));
  for (int32_t lv = 0; lv < 10; ++lv) {
    EXPECT_DOUBLE_EQ(Tube().GetCost(), tubeSteps[lv]) << lv;
    EXPECT_FALSE(Tube().IsLock(lv + 1));
    EXPECT_TRUE(Tube().IsLock(lv + 3));
    Tube().LvUp(false);
  }
  EXPECT_TRUE(Tube().IsMax());
  EXPECT_DOUBLE_EQ(Diamonds(), 1000 - 92);
  Tube().LvUp(true);
  EXPECT_EQ(Tube().Lv(), 10) << "a late free reward at the top changes nothing";
}

TEST_F(FarmTest, FirstPurchaseStartsTheAnimalAndItPulses) {
  AddFiveAnimals();
  StartFarm();
  BusRecorder bus({SendType::FactoryMachineUpgrade, SendType::CreateFarmProduct});
  SetFactoryIncome(1000);
  Animal(1).Upgrade(true);
  EXPECT_EQ(bus.Count(SendType::FactoryMachineUpgrade), 2u) << "the start, then the level";
  EXPECT_EQ(Arg<int32_t>(bus.Last(SendType::FactoryMachineUpgrade), 1), 1);
  // The start time is kept in whole seconds, so the clock's microseconds are divided down before
  // comparing.
  EXPECT_EQ(Animal(1).LastTime(), Clock().UtcNow().UnixMicros() / 1'000'000);
  EXPECT_FLOAT_EQ(Animal(1).productTime, 2 - 0.0375f);
  // The purchase itself refreshes the income: from 0 it becomes a tenth of the factories' 1000.
  EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), 100);
  Animal(1).Upgrade(true);
  EXPECT_EQ(bus.Count(SendType::FactoryMachineUpgrade), 3u);
  // Clearing drops the upgrade messages, so the loop below sees only what the run sends. The first
  // argument there is the animal's index.
  bus.Clear();
  RunFarm(10);
  EXPECT_GE(bus.Count(SendType::CreateFarmProduct), 4u);
  for (const auto& e : bus.entries) EXPECT_EQ(std::any_cast<int32_t>(e.objs.at(0)), 1) << "only bought animals pulse";
}

TEST_F(FarmTest, AttentionMarkWhenSomethingCanBeBought) {
  AddFiveAnimals();
  StartFarm();
  EXPECT_TRUE(game::FarmMgr::Instance().CanUnlockOrUpgrade()) << "the tank is free";
  Tank().LvUp(false);
  EXPECT_FALSE(game::FarmMgr::Instance().CanUnlockOrUpgrade()) << "no diamonds for a tube piece";
  // Exactly the price of the first tube piece, so having just enough counts. Animal 1 is still
  // locked without tube pieces and cannot be what raises the mark.
  SetDiamonds(2);
  EXPECT_TRUE(game::FarmMgr::Instance().CanUnlockOrUpgrade());
}

TEST_F(FarmTest, StateReadsBackAfterARestart) {
  AddFiveAnimals();
  StartFarm();
  SetDiamonds(100);
  SetFactoryIncome(1000);
  Tank().LvUp(false);
  Tube().LvUp(false);
  Tube().LvUp(false);
  Animal(1).Upgrade(false);
  Animal(1).Upgrade(false);
  // Running past 120 s makes both the cash and the diamond reward non-zero, so the comparisons
  // after the restart cannot pass on empty values.
  RunFarm(130);
  const double cash = Farm().RewardCash();
  const double diamonds = Farm().RewardDiamond();
  const int64_t started = Animal(1).LastTime();
  ASSERT_GT(cash, 0);
  Restart();
  EXPECT_DOUBLE_EQ(Farm().RewardCash(), cash);
  EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), diamonds);
  // Two animal levels were bought: the first set the income to 100, the second raised it by a
  // fifth.
  EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), 120);
  EXPECT_EQ(Tank().Lv(), 1);
  EXPECT_EQ(Tube().Lv(), 2);
  EXPECT_EQ(Animal(1).Lv(), 2);
  EXPECT_EQ(Animal(1).LastTime(), started);
  // The key texts are spelled out because existing saves are found by them; a renamed key would
  // read as level 0.
  EXPECT_EQ(LocalSave::GetInt("1_FarmAnimal_1_Lv"), 2);
  EXPECT_EQ(LocalSave::GetInt("Farm_1_Decoration_Tube"), 2);
}

TEST_F(FarmTest, WorldResetClearsLevelsIncomeAndRewards) {
  AddFiveAnimals();
  StartFarm();
  SetFactoryIncome(1000);
  Tank().LvUp(true);
  Tube().LvUp(true);
  Animal(1).Upgrade(true);
  RunFarm(125);
  // Recording starts only after the run, so the payouts and pulses from before the reset are not
  // counted.
  BusRecorder bus({SendType::CreateFarmProduct, SendType::ShowFarmEarn});
  game::Send::SendMsg(SendType::ResetWorld);
  EXPECT_EQ(Tank().Lv(), 0);
  EXPECT_EQ(Tube().Lv(), 0);
  EXPECT_EQ(Animal(1).Lv(), 0);
  EXPECT_EQ(Animal(1).LastTime(), 0);
  EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), 0);
  EXPECT_DOUBLE_EQ(Farm().RewardCash(), 0);
  EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), 0);
  RunFarm(10);
  EXPECT_TRUE(bus.entries.empty()) << "the animals stop pulsing and nothing is paid";
  // A second start shows that the reset also reached the store, and not just the objects in
  // memory.
  Restart();
  EXPECT_EQ(Animal(1).Lv(), 0);
  EXPECT_DOUBLE_EQ(Farm().RewardCash(), 0);
}

// Hostile saves and table rows: held in range, never a negative or infinite
// payout, and the saved text stays until the value next changes.
TEST_F(FarmTest, BadSavedValuesAreHeldInRange) {
  struct Case {
    const char* cash;
    const char* diamond;
    const char* income;
    double expectCash, expectDiamond, expectIncome;
  };
  const Case cases[] = {
      {"-50", "abc", "-3", 0, 0, 0},
      {"NaN", "Infinity", "1e400", 0, 0, 0},
      {"250", "2", "12.5", 250, 2, 12},
      {"", "-0.5", "Infinity", 0, 0, 0},
  };
  AddAnimal(1);
  // The texts are written before the restart because the farm reads them when it starts. Negative,
  // non-finite, overflowing or unreadable text counts as 0, and an income of 12.5 rounds to the
  // even 12.
  for (const Case& c : cases) {
    LocalSave::SetString("Farm_1_Reward_Cash", c.cash);
    LocalSave::SetString("Farm_1_Reward_Diamond", c.diamond);
    LocalSave::SetString("Farm_1_Income_Cash", c.income);
    Restart();
    EXPECT_DOUBLE_EQ(Farm().RewardCash(), c.expectCash) << c.cash;
    EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), c.expectDiamond) << c.diamond;
    EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), c.expectIncome) << c.income;
    EXPECT_EQ(LocalSave::GetString("Farm_1_Reward_Cash"), c.cash) << "read, not rewritten";
    // Three seconds include a payout when there is income, so the loaded values also go through
    // the paying code.
    RunFarm(3);
    EXPECT_TRUE(std::isfinite(Farm().RewardCash()));
    EXPECT_GE(Farm().RewardCash(), 0);
  }
}

TEST_F(FarmTest, BadRowsAndLevelsAreClamped) {
  AddAnimal(1, -2, 10);
  AddAnimal(2, 1, 0);
  AddAnimal(3, std::nanf(""), 5);
  LocalSave::SetInt("1_FarmAnimal_1_Lv", 40);
  LocalSave::SetInt("1_FarmAnimal_2_Lv", -3);
  LocalSave::SetInt("Farm_1_Decoration_Tube", 99);
  LocalSave::SetInt("Farm_1_Decoration_Whatever", 3);
  // The capture must exist before the start, since the warnings are logged while rows and saves
  // are read.
  eng::LogCapture log;
  StartFarm();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning,
                      "Farm 1: saved decoration \"Farm_1_Decoration_Whatever\" is of no known kind, skipped"),
            1u);
  EXPECT_TRUE(log.ContainsSubstring(eng::LogLevel::Warning, "Farm machine 2: MaxLv 0 read as 1"));
  EXPECT_TRUE(log.ContainsSubstring(eng::LogLevel::Warning, "Farm 1 animal 1: saved level 40 read as 10"));
  EXPECT_EQ(Animal(1).Lv(), 10);
  EXPECT_TRUE(Animal(1).IsMax());
  EXPECT_DOUBLE_EQ(Animal(1).GetCost(), 10) << "a negative rate reads as 0";
  EXPECT_EQ(Animal(2).MaxLv(), 1);
  EXPECT_EQ(Animal(2).Lv(), 0);
  // A rate that is not a number also counts as 0, so the price is 2 * 0 plus level 0.
  EXPECT_DOUBLE_EQ(Animal(3).GetCost(), 0);
  EXPECT_EQ(Tube().Lv(), 10);
  EXPECT_EQ(LocalSave::GetInt("1_FarmAnimal_1_Lv"), 40) << "nothing saved is lost by reading";
  EXPECT_EQ(LocalSave::GetInt("Farm_1_Decoration_Whatever"), 3);
  Animal(1).Upgrade(true);
  EXPECT_EQ(Animal(1).Lv(), 10);
  // The row's MaxLv of 0 was read as 1, so a single level takes this animal to its top.
  Animal(2).Upgrade(true);
  EXPECT_TRUE(Animal(2).IsMax());
}

TEST_F(FarmTest, ARepeatedIndexInAFarmIsSkipped) {
  AddAnimal(1);
  StartFarm();
  game::RefFactoryMachine again;
  again.Index = 1;
  again.FarmID = 1;
  again.MaxLv = 3;
  // The second row has the same index but a top level of 3. The first row must win, so the top
  // level stays at AddAnimal's default of 10.
  Farm().InitMachine(&again);
  EXPECT_EQ(Farm().animalDic.size(), 1u);
  EXPECT_EQ(Animal(1).MaxLv(), 10);
}

}  // namespace
}  // namespace farmtest
