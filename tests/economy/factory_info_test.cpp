/*
 * Checks one factory's digging, cash box, product pool and floor states. Dig levels count ten to a
 * floor: Dig buys levels with cash, and in a Well factory workers then complete them cube by cube
 * through DigGround, wearing down the gauge that Dig fills, while an Oil factory completes a level
 * as it is bought. A floor can await its unlock once the completed level reaches ten times its
 * place in the factory. Progress is seeded through the store before StartEconomy, which loads it.
 */
#include "economy/factory_info.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/economy_keys.h"
#include "economy_fixture.h"

namespace economytest {
namespace {

using game::FloorState;

class FactoryInfoTest : public EconomyTest {
 protected:
  // One world with two Well factories and an Oil one. Factory 1 is on screen in a fresh game,
  // which is why the tests expect messages from it and silence from factory 2.
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 3);
    AddFactory(1);
    AddFactory(2, game::FactoryType::Well, 2);
    AddFactory(3, game::FactoryType::Oil);
    AddProducts(0.5f);
  }
};

TEST_F(FactoryInfoTest, ANewFactoryIsDugToItsFirstFloor) {
  StartEconomy();
  auto& factory = Factory(2);
  EXPECT_EQ(factory.DigLevel(), 10);
  EXPECT_EQ(factory.DigCompleteLevel(), 10);
  EXPECT_EQ(Floor(2, 11).State, FloorState::WaitUnlock);
  EXPECT_EQ(Floor(2, 12).State, FloorState::Lock);
  // The first dig buys the ground of the second floor.
  EXPECT_EQ(factory.GetDigCost(), Floor(2, 12).GetUnlockCost());
  // The 0.1f has to stay single precision: widened to double it is about 0.1000000015, a
  // difference EXPECT_DOUBLE_EQ would not forgive.
  EXPECT_DOUBLE_EQ(factory.GetDigCost(), std::pow(10.0, 13) * 2 * 7 * 0.1f);
}

TEST_F(FactoryInfoTest, ADigBuysATenthOfAFloorAndFillsTheGauge) {
  StartEconomy();
  auto& factory = Factory(2);
  // The price carries the single-precision 0.1, so it is not a whole number.
  const double cost = factory.GetDigCost();
  // Cash is held as a whole number, so the price is rounded up; the nearest whole number could lie
  // below it and the dig would be refused.
  Currency().SetGold(std::ceil(cost));
  BusRecorder bus({SendType::DigProgressChange});
  factory.Dig();
  // What is left is rounded once more when the balance is set.
  EXPECT_EQ(Currency().Gold(), std::nearbyint(std::ceil(cost) - cost));
  EXPECT_EQ(factory.DigLevel(), 11);
  EXPECT_FLOAT_EQ(factory.DigProgress(), 0.1f);
  EXPECT_EQ(Store().GetInt("Factory_DigLevel2", 0), 11);
  EXPECT_FLOAT_EQ(Store().GetFloat("Factory_DigProgress2", 0), 0.1f);
  EXPECT_TRUE(bus.entries.empty()) << "factory 2 is not on screen";
  // Nothing more without cash.
  factory.Dig();
  // The refused dig leaves the level alone, and the tip gives the reason.
  EXPECT_EQ(factory.DigLevel(), 11);
  EXPECT_EQ(factory.GetTipStr(), "Not much cash");
}

TEST_F(FactoryInfoTest, NearlyFullGaugeCarriesThePurchase) {
  struct Case {
    float progress;
    float carry;
    float carryAfter;
    // A dig adds 0.1 to the gauge, and what does not fit is carried. 0.95 + 0.1 fills it and
    // carries 0.05 without a new level. With 0.06 carried before, the sum is 0.11, which pays for
    // one level and leaves 0.01. From 0.9 the dig fits exactly and counts at once.
    int32_t levelAfter;
  } cases[] = {{0.95f, 0.0f, 0.05f, 10}, {0.95f, 0.06f, 0.01f, 11}, {0.9f, 0.0f, 0.0f, 11}};
  for (const auto& c : cases) {
    // Fresh managers for each case, so that StartEconomy reads the values seeded below instead of
    // keeping those of the case before.
    game::SingletonRegistry::ResetAll();
    Store().SetFloat("Factory_DigProgress1", c.progress);
    Store().SetFloat("Factory_AddDigProgress1", c.carry);
    Store().SetInt("Factory_DigLevel1", 10);
    StartEconomy();
    auto& factory = Factory(1);
    Currency().SetGold(1e9);
    BusRecorder bus({SendType::DigProgressChange});
    factory.Dig();
    EXPECT_FLOAT_EQ(factory.AddDigProgress(), c.carryAfter) << c.progress << " " << c.carry;
    EXPECT_EQ(factory.DigLevel(), c.levelAfter) << c.progress << " " << c.carry;
    EXPECT_EQ(bus.entries.size(), 1u) << "factory 1 is on screen";
  }
  // The full gauge stops digging until workers wear it down.
  EXPECT_FLOAT_EQ(Factory(1).DigProgress(), 1.0f);
  EXPECT_FALSE(Factory(1).CanDig());
  EXPECT_EQ(Factory(1).GetTipStr(), "Progress Max");
}

TEST_F(FactoryInfoTest, The25thCubeCompletesADigLevel) {
  Store().SetInt("Factory_DigGroundCount1", 23);
  Store().SetFloat("Factory_DigProgress1", 0.5f);
  Store().SetInt("Factory_DigLevel1", 12);
  StartEconomy();
  auto& factory = Factory(1);
  BusRecorder bus({SendType::DigProgressChange});
  factory.DigGround(false);
  EXPECT_EQ(factory.DigGroundCount(), 24);
  // A cube wears off 0.004, so the 25 cubes of a level use up the 0.1 that one dig added.
  EXPECT_FLOAT_EQ(factory.DigProgress(), 0.496f);
  EXPECT_EQ(bus.entries.size(), 1u);
  bus.Clear();
  factory.DigGround(true);  // the special worker does not wear the gauge
  EXPECT_FLOAT_EQ(factory.DigProgress(), 0.496f);
  // The 25th cube moves the completed level from 10 to 11 and starts the count again at 0. The
  // bought level is already 12 and stays.
  EXPECT_EQ(factory.DigCompleteLevel(), 11);
  EXPECT_EQ(factory.DigGroundCount(), 0);
  EXPECT_EQ(factory.DigLevel(), 12);
  EXPECT_EQ(bus.entries.size(), 2u);
  EXPECT_EQ(Store().GetInt("Factory_DigCompleteLevel1", 0), 11);
}

TEST_F(FactoryInfoTest, DiggingOutAFloorsGroundLetsItAwaitItsUnlock) {
  Store().SetInt("FLOOR_LEVEL_1_1", 1);
  // Level 19 with 24 cubes is one cube short of 20, the ground of two floors. Floor 3 would need
  // 30 and stays locked.
  Store().SetInt("Factory_DigCompleteLevel1", 19);
  Store().SetInt("Factory_DigGroundCount1", 24);
  StartEconomy();
  EXPECT_EQ(Floor(1, 2).State, FloorState::Lock);
  BusRecorder bus({SendType::FloorStateChange});
  Factory(1).DigGround(false);
  EXPECT_EQ(Factory(1).DigCompleteLevel(), 20);
  // No dig level was seeded, so it began at 10, below the completed level.
  EXPECT_EQ(Factory(1).DigLevel(), 20) << "raised to the dug level";
  EXPECT_EQ(Floor(1, 2).State, FloorState::WaitUnlock);
  EXPECT_EQ(Floor(1, 3).State, FloorState::Lock);
  EXPECT_EQ(bus.entries.size(), 1u);
}

TEST_F(FactoryInfoTest, AnOilDigCompletesItsLevelAtOnce) {
  // Leftover cubes, to show that completing a level clears the count here too.
  Store().SetInt("Factory_DigGroundCount3", 7);
  StartEconomy();
  auto& factory = Factory(3);
  Currency().SetGold(1e40);
  factory.Dig();
  EXPECT_EQ(factory.DigLevel(), 11);
  EXPECT_EQ(factory.DigCompleteLevel(), 11);
  EXPECT_EQ(factory.DigGroundCount(), 0);
  EXPECT_FLOAT_EQ(factory.DigProgress(), 0.0f) << "an oil dig uses no gauge";
}

TEST_F(FactoryInfoTest, DiggingStopsAtTheBottom) {
  // Ten floors of ten levels each.
  Store().SetInt("Factory_DigLevel3", 100);
  Store().SetInt("Factory_DigCompleteLevel3", 100);
  StartEconomy();
  Currency().SetGold(1e40);
  Factory(3).Dig();
  EXPECT_EQ(Factory(3).DigLevel(), 100);
  // Nothing is charged for a dig at the bottom.
  EXPECT_EQ(Currency().Gold(), 1e40);
  EXPECT_TRUE(Factory(3).IsDigMax());
  EXPECT_EQ(Factory(3).GetTipStr(), "Dig Complete");
}

TEST_F(FactoryInfoTest, TheCashBoxTakesTheBoostMultipleAsAWholeNumber) {
  AddBoost(1, game::BoostType::Boost_x2, 2, 300);
  StartEconomy();
  auto& factory = Factory(1);
  auto& boosts = game::BoostMgr::Instance();
  struct Case {
    // A multiple of 0 counts as 1. The product is rounded with halves to even, so 2.5 gives 2 and
    // 3.5 gives 4; in the last case 2.5 x 1 gives 2.
    float totalMul;
    double gain;
    double expected;
  } cases[] = {{1, 20, 20}, {2, 20, 40}, {0, 20, 20}, {1, 2.5, 2}, {1, 3.5, 4}, {2.5f, 1, 2}};
  for (const auto& c : cases) {
    // AddCoin adds to what is there, so each case starts from an empty box.
    factory.SetCoin(0);
    boosts.TotalMul = c.totalMul;
    factory.AddCoin(c.gain);
    EXPECT_EQ(factory.Coin(), c.expected) << c.totalMul << " x " << c.gain;
  }
}

TEST_F(FactoryInfoTest, OnlyTheFactoryOnScreenAnnouncesItsCashBox) {
  StartEconomy();
  BusRecorder bus({SendType::FactoryCoinChange});
  Factory(2).AddCoin(5);
  EXPECT_TRUE(bus.entries.empty());
  Factory(1).AddCoin(5);
  ASSERT_EQ(bus.entries.size(), 1u);
  EXPECT_EQ(Arg<int>(&bus.entries[0], 0), 1);
}

TEST_F(FactoryInfoTest, CollectingMovesTheCashBoxEvenWhenEmpty) {
  StartEconomy();
  auto& factory = Factory(1);
  factory.AddCoin(75);
  BusRecorder bus({SendType::GoldChange, SendType::MissionValueAdd});
  factory.CollectCoin();
  EXPECT_EQ(Currency().Gold(), 75);
  EXPECT_EQ(factory.Coin(), 0);
  bus.Clear();
  factory.CollectCoin();
  ASSERT_EQ(bus.Count(SendType::GoldChange), 1u);
  // Collecting an empty box still announces a change, of 0.
  EXPECT_EQ(Arg<double>(bus.Last(SendType::GoldChange), 0), 0.0);
}

TEST_F(FactoryInfoTest, TheCashBoxIsStoredOnlyBySaveData) {
  StartEconomy();
  Factory(3).AddCoin(1234);
  // AddCoin changes only the box in memory; without SaveData the amount would be lost at the reset
  // below.
  EXPECT_FALSE(Store().HasKey("Factory_FACTORY_COIN_KEY3"));
  Factory(3).SaveData();
  EXPECT_EQ(Store().GetString("Factory_FACTORY_COIN_KEY3", ""), "1234");
  game::SingletonRegistry::ResetAll();
  StartEconomy();
  EXPECT_EQ(Factory(3).Coin(), 1234);
  EXPECT_EQ(Factory(3).GetSaveKey(game::keys::FACTORY_COIN_KEY.name).View(), "Factory_FACTORY_COIN_KEY3");
  EXPECT_EQ(Factory(3).GetSaveKey(game::keys::DIG_LEVEL_KEY.name).View(), "Factory_DigLevel3");
  // Saving the cash box does not write the dig level, which still reads as its starting value of
  // 10.
  EXPECT_FALSE(Store().HasKey("Factory_DigLevel3"));
  EXPECT_EQ(Factory(3).DigLevel(), 10) << "absent on a fresh install";
}

TEST_F(FactoryInfoTest, ProductsArePooledWithPerFactoryIds) {
  StartEconomy();
  auto& factory = Factory(2);
  auto* a = factory.GetProductInfo();
  // Giving a product a floor marks it as in use. Without this the next request would hand out the
  // same one again.
  a->SetData(&Floor(2, 11));
  auto* b = factory.GetProductInfo();
  EXPECT_EQ(a->SID, "Product_0");
  EXPECT_EQ(b->SID, "Product_1");
  b->SetData(&Floor(2, 11));
  a->ClearData();
  // The third request takes back the cleared product, so the list stays at two.
  EXPECT_EQ(factory.GetProductInfo(), a) << "an idle product is reused";
  EXPECT_EQ(factory.totalProductList.size(), 2u);
  EXPECT_EQ(Factory(1).GetProductInfo()->SID, "Product_0");
  // The largest 32-bit value wraps to 0, so the counter cannot overflow at the next id.
  factory.SetSID(2147483647);
  EXPECT_EQ(factory.SID(), 0);
}

TEST_F(FactoryInfoTest, NextFloorAndCounts) {
  Store().SetInt("FLOOR_LEVEL_1_1", 3);
  Store().SetInt("FLOOR_LEVEL_2_1", 1);
  StartEconomy();
  auto& factory = Factory(1);
  // true asks for the last unlocked floor, false for the next one still to be unlocked.
  // GetAllFloor(false) likewise gives just that next floor, not all the locked ones.
  EXPECT_EQ(factory.GetLastFloor(true), &Floor(1, 2));
  EXPECT_EQ(factory.GetLastFloor(false), &Floor(1, 3));
  EXPECT_EQ(factory.GetAllFloor(true).size(), 2u);
  EXPECT_EQ(factory.GetAllFloor(false), std::vector<game::FloorInfo*>{&Floor(1, 3)});
  EXPECT_TRUE(factory.IsUnlock());
  EXPECT_FALSE(factory.IsCompleted());
  EXPECT_FALSE(Factory(2).IsUnlock());
  EXPECT_DOUBLE_EQ(factory.FloorsPerSecondIncome, Floor(1, 1).GetPerSecondIncome() + Floor(1, 2).GetPerSecondIncome());
  // The price of floor 2's next level also covers floor 1's, so both count.
  Currency().SetGold(Floor(1, 2).GetUpgradeCost());
  EXPECT_EQ(factory.GetCanUpgradeCount(), 2) << "both unlocked floors can level; locked floors do not count";
  factory.SetDigCompleteLevel(30);
  // Floor 3 needs level 30, three floors of ten. The states are worked out again here from the new
  // level.
  factory.RefreshFloorState();
  ASSERT_EQ(Floor(1, 3).State, FloorState::WaitUnlock);
  // The extra 1 keeps the balance from being rounded to below the price.
  Currency().SetGold(Floor(1, 3).GetUnlockCost() + 1);
  EXPECT_EQ(factory.GetCanUpgradeCount(), 3) << "the floor awaiting its unlock counts once affordable";
  EXPECT_EQ(factory.GetFloorInfoFromID(11), nullptr) << "another factory's floor";
}

}  // namespace
}  // namespace economytest
