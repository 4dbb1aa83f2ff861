/*
 * Drives the factory manager through two worlds of two factories each: place and world changes,
 * timed boosts, automatic collection, offline pay, saving and the world reset. The fixture fills
 * the reference tables, a test may add rows or saved values, and StartEconomy then reads them, so
 * whatever the start should see has to be written before it. Afterwards the tests act through
 * direct calls, bus messages or simulated frames, and check the live objects, the key-value store
 * and the messages caught by a BusRecorder. A recorder catches what is sent after its
 * construction, so its position in a test matters.
 */
#include "economy/factory_mgr.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"

namespace economytest {
namespace {

// World 100 holds factories 1 and 2, world 101 holds 3 and 4. Floor ids run on across factories,
// ten to a factory, so the first floors are 1, 11, 21 and 31. SetUp stops short of StartEconomy,
// which each test calls once its own rows are in place.
class FactoryMgrTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddWorld(101, 3, 4);
    for (int32_t f = 1; f <= 4; ++f) AddFactory(f);
    // A speed of 0.5 gives 2 / 0.5 = 4 s per product, so floor 1 at level 1 earns 20 / 4 = 5 per
    // second, the figure behind the income checks below.
    AddProducts(0.5f);
  }
  // Unlocks floor 1 of a factory for free, whatever its price.
  static void UnlockFirstFloor(int32_t factory) { Floor(factory, (factory - 1) * 10 + 1).UpgradeSuccess(); }
};

TEST_F(FactoryMgrTest, TheFirstStartReadsItsPlaceWithoutAnnouncingIt) {
  // Declared before the start, so a FactoryChange sent while the saved place is read would be
  // caught.
  BusRecorder bus({SendType::FactoryChange});
  StartEconomy();
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  EXPECT_EQ(Factories().maxWorldID, 101);
  ASSERT_NE(Factories().RefWorld, nullptr);
  EXPECT_EQ(Factories().RefWorld->Index, 100);
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_EQ(Factories().FactoryDic().size(), 4u);
  EXPECT_EQ(Factories().GetPointCount(), 2);
  EXPECT_EQ(Factories().GetWorldID(3), 101);
  EXPECT_EQ(Factories().GetWorldID(99), 101) << "past the table: the last world";
}

TEST_F(FactoryMgrTest, AMissingFactoryIsLoggedAndNone) {
  StartEconomy();
  eng::LogCapture cap;
  EXPECT_EQ(Factories().GetFacotryInfoFromID(42), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "FactoryInfo is null: 42"));
  EXPECT_EQ(Factories().GetMapFromID(42), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefMap key:42"));
}

TEST_F(FactoryMgrTest, OnlyTheCurrentWorldIsTicked) {
  StartEconomy();
  UnlockFirstFloor(1);
  UnlockFirstFloor(3);
  // Ten seconds cover two 4 s products. Factory 3 has an open floor as well, so its empty cash box
  // can only come from its world not being ticked.
  Play(10);
  EXPECT_GT(Factory(1).Coin(), 0);
  EXPECT_EQ(Factory(3).Coin(), 0);
}

TEST_F(FactoryMgrTest, AutoCollectEmptiesTheWorldsCashBoxesOncePerSecond) {
  StartEconomy();
  Factory(1).SetCoin(10);
  Factory(2).SetCoin(20);
  Factory(3).SetCoin(40);
  BusRecorder bus({SendType::AutoCollectOpen, SendType::FactoryCoinChange});
  game::Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_EQ(Currency().Gold(), 30) << "collected at once, this world only";
  EXPECT_EQ(Factory(3).Coin(), 40);
  ASSERT_NE(bus.Last(SendType::AutoCollectOpen), nullptr);
  EXPECT_TRUE(Arg<bool>(bus.Last(SendType::AutoCollectOpen), 0));

  Factory(1).SetCoin(5);
  // Half a second is short of the interval, so the 5 coins stay in the box.
  Factories().Update(0.5f);
  EXPECT_EQ(Currency().Gold(), 30);
  Factories().Update(2.5f);  // one long frame: one collection
  EXPECT_EQ(Currency().Gold(), 35);
  // The collection time jumps to the current 3.0 instead of stepping through the missed seconds.
  // The next one is therefore due at 4.0: 0.9 reaches 3.9 and pays nothing, the last 0.1 completes
  // the second.
  EXPECT_FLOAT_EQ(Factories().lastCollectTime, 3.0f);
  Factory(1).SetCoin(5);
  Factories().Update(0.9f);
  EXPECT_EQ(Currency().Gold(), 35);
  Factories().Update(0.1f);
  EXPECT_EQ(Currency().Gold(), 40);

  bus.Clear();
  // One frame that outlasts the whole collection period: the flag drops, the clock returns to 0
  // and the same message type is sent again, now with false.
  Factories().Update(600);
  EXPECT_FALSE(Factories().AutoCollect);
  EXPECT_EQ(Factories().collectTime, 0);
  ASSERT_NE(bus.Last(SendType::AutoCollectOpen), nullptr);
  EXPECT_FALSE(Arg<bool>(bus.Last(SendType::AutoCollectOpen), 0));
}

TEST_F(FactoryMgrTest, TheSpeedBoostEndsAfterItsTimeAndIsNotExtended) {
  AddUpgrade(1, 0, game::UpgradeType::Epic, game::ProfitType::BoostTime, 1.0f);
  Store().SetInt("1_UpgradeLv", 2);  // two extra minutes
  StartEconomy();
  EXPECT_EQ(Factories().extraBoostTime, 120);
  BusRecorder bus({SendType::SpeedBoostOpen});
  game::Send::SendMsg(SendType::OpenBoost);
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 3);
  // Quarter seconds add up exactly in binary, so the end can be checked to the frame: 300 + 120 =
  // 420 s in all, 220 left after 200, and 0.25 left after another 219.75.
  Play(200, 0.25f);
  game::Send::SendMsg(SendType::OpenBoost);  // a second advertisement
  EXPECT_EQ(Factories().GetBoostTime(), 220);
  Play(219.75, 0.25f);
  EXPECT_TRUE(Factories().BoostOpen);
  Factories().Update(0.25f);
  EXPECT_FALSE(Factories().BoostOpen);
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 1);
  EXPECT_EQ(Factories().boostTime, 0);
  // The second request is answered with a message too, though it adds no time, so there are two
  // openings and then the closing, which carries false.
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::SpeedBoostOpen, SendType::SpeedBoostOpen,
                                                SendType::SpeedBoostOpen}));
  EXPECT_FALSE(Arg<bool>(&bus.entries[2], 0));
}

TEST_F(FactoryMgrTest, TheNextFactoryOpensWithinTheWorldOnly) {
  StartEconomy();
  EXPECT_EQ(Factories().GetNextFactoryID(true), 0) << "factory 1 is not unlocked yet";
  UnlockFirstFloor(1);
  // The argument picks the direction, true for the next factory and false for the previous one,
  // and 0 means there is none.
  EXPECT_EQ(Factories().GetNextFactoryID(true), 2);
  EXPECT_EQ(Factories().GetNextFactoryID(false), 0);
  Factories().SetCurFactoryID(2);
  UnlockFirstFloor(2);
  EXPECT_EQ(Factories().GetNextFactoryID(true), 0) << "factory 3 belongs to the next world";
  EXPECT_EQ(Factories().GetNextFactoryID(false), 1);
  EXPECT_TRUE(Factories().IsShowPreWorld());
  EXPECT_FALSE(Factories().IsShowNextWorld());
  EXPECT_TRUE(Factories().IShowPortalworld());
  EXPECT_FALSE(Factories().IShowResetworld());
  Factories().InPortal = true;
  EXPECT_FALSE(Factories().IShowPortalworld());
}

TEST_F(FactoryMgrTest, EnteringTheNextWorld) {
  StartEconomy();
  BusRecorder bus({SendType::WorldChange, SendType::FactoryChange});
  Factories().EnterNextWorld();
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_EQ(Store().GetInt("CUR_WORLD_ID_KEY", 0), 101);
  EXPECT_EQ(Factories().CurFactoryID(), 3);
  EXPECT_EQ(Store().GetInt("CURRENT_FACTORY_ID_KEY", 0), 3);
  // The world is announced before the factory, so a WorldChange listener runs ahead of the
  // FactoryChange ones.
  ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::WorldChange, SendType::FactoryChange}));
  // WorldChange carries the first factory of the new world, not the world's id.
  EXPECT_EQ(Arg<int>(&bus.entries[0], 0), 3);
  EXPECT_FALSE(Factories().IsCanPortal());
  EXPECT_TRUE(Factories().IsCanReset());

  // There is no world after the last one.
  eng::LogCapture cap;
  // A refused move must leave no trace but the log line: same world, no message.
  bus.Clear();
  Factories().EnterNextWorld();
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "EnterNextWorld: no world 102"));
}

TEST_F(FactoryMgrTest, TheWorldResetStartsOverButKeepsDiamonds) {
  // Saves progress of several kinds before the start, some of it in the other world, so the reset
  // has something to clear in each place.
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::ProductPrice, 0.5f);
  AddSkill(1, game::CEOSkillType::Profits, 1.0f);
  AddCEO(1, "1");
  Store().SetInt("1_UpgradeLv", 2);
  Store().SetInt("CEOLv_1", 1);
  Store().SetInt("HireCEOCount", 1);
  Store().SetInt("Factory_DigLevel3", 40);
  Store().SetInt("FLOOR_LEVEL_22_3", 5);
  StartEconomy();
  UnlockFirstFloor(1);
  // Level 2 of a 0.5 research gives 1 + 2 x 0.5 = 2. Checked here so that the 1.0 after the reset
  // proves the floor object was refreshed, not just the store.
  EXPECT_EQ(Floor(1, 1).productPriceMul, 2.0f);
  Currency().SetGold(5000);
  Currency().SetDiamond(77);
  Factory(1).SetCoin(100);
  Factory(3).SetCoin(300);
  // The reset runs from the second world with both timed effects open, so the return to world 100
  // and both closing messages become visible.
  Factories().EnterNextWorld();
  game::Send::SendMsg(SendType::OpenBoost);
  game::Send::SendMsg(SendType::OpenAutoCollect);

  BusRecorder bus({SendType::ResetWorld, SendType::FactoryChange, SendType::AutoCollectOpen,
                   SendType::SpeedBoostOpen});
  Factories().ResetWorld();
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::ResetWorld, SendType::FactoryChange,
                                                SendType::AutoCollectOpen, SendType::SpeedBoostOpen}));
  EXPECT_EQ(Factories().CurWorldID(), 100);
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_EQ(Currency().Gold(), 0);
  EXPECT_EQ(Currency().Diamond(), 77);
  for (int32_t f = 1; f <= 4; ++f) EXPECT_EQ(Factory(f).Coin(), 0) << f;
  EXPECT_EQ(Floor(1, 1).Level(), 0);
  EXPECT_EQ(Floor(3, 22).Level(), 0);
  // The default of -1 tells a stored 0 from a key that was removed; the reset writes zeros.
  EXPECT_EQ(Store().GetInt("FLOOR_LEVEL_22_3", -1), 0);
  // Digging goes back to 10, not to 0.
  EXPECT_EQ(Factory(3).DigLevel(), 10);
  EXPECT_EQ(Floor(1, 1).State, game::FloorState::WaitUnlock);
  EXPECT_EQ(Factories().FactorysPerSecondIncome, 0);
  EXPECT_FALSE(Factories().AutoCollect);
  EXPECT_FALSE(Factories().BoostOpen);
  // Research and CEOs are gone, and the floors no longer count them.
  EXPECT_EQ(Store().GetInt("1_UpgradeLv", -1), 0);
  EXPECT_EQ(Store().GetInt("CEOLv_1", -1), 0);
  EXPECT_EQ(Store().GetInt("HireCEOCount", -1), 0);
  EXPECT_EQ(game::CEOMgr::Instance().GetTypeAddition(game::CEOSkillType::Profits), 0);
  EXPECT_EQ(Floor(1, 1).productPriceMul, 1.0f);
  UnlockFirstFloor(1);
  // 20 is the plain level 1 gain, so neither the research nor the CEO is still counted.
  EXPECT_EQ(Floor(1, 1).gain, 20);
}

TEST_F(FactoryMgrTest, OfflineEarningsReachEveryWorld) {
  StartEconomy();
  UnlockFirstFloor(1);
  UnlockFirstFloor(3);
  // The seconds must travel as int64_t, because the handler checks the argument's type.
  game::Send::SendMsg(SendType::OfflineTimeGain, {int64_t{100}});
  // 0.1 of 100 s at 5 per second.
  EXPECT_EQ(Factory(1).Coin(), 50);
  // 5e20 per second over 100 s is 5e22, and the share is the float 0.1 widened to double. For
  // factory 1 that gives 50.0000007, which is rounded to 50; a sum as large as this one has no
  // fraction left to round.
  EXPECT_DOUBLE_EQ(Factory(3).Coin(), 5e22 * static_cast<double>(0.1f)) << "floor 21 earns 10^20 times floor 1";
  EXPECT_EQ(Factory(2).Coin(), 0) << "no income, nothing";
  game::Send::SendMsg(SendType::OfflineTimeGain, {int64_t{0}});
  EXPECT_EQ(Factory(1).Coin(), 50);
}

TEST_F(FactoryMgrTest, AMistypedOfflineMessageIsLoggedNotFatal) {
  StartEconomy();
  UnlockFirstFloor(1);
  eng::LogCapture cap;
  // A bare 100 is an int, not an int64_t. The handler names the argument in the log and pays
  // nothing.
  game::Send::SendMsg(SendType::OfflineTimeGain, {100});
  EXPECT_EQ(Factory(1).Coin(), 0);
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "FactoryMgr.OnOfflineTimeGain: argument 0"));
}

TEST_F(FactoryMgrTest, SaveGameStoresEveryCashBox) {
  StartEconomy();
  Factory(1).SetCoin(11);
  Factory(4).SetCoin(44);
  game::Send::SendMsg(SendType::SaveGame);
  // Coins are saved as text under a key ending in the factory id. Factory 4 lies outside the
  // current world, so saving reaches further than ticking does.
  EXPECT_EQ(Store().GetString("Factory_FACTORY_COIN_KEY1", ""), "11");
  EXPECT_EQ(Store().GetString("Factory_FACTORY_COIN_KEY4", ""), "44");
}

TEST_F(FactoryMgrTest, ResearchAndCEOChangesReachTheFloors) {
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::Revenue, 0.5f);
  AddSkill(1, game::CEOSkillType::Profits, 0.25f);
  AddCEO(1, "1");
  StartEconomy();
  UnlockFirstFloor(1);
  auto* research = game::UpgradeMgr::Instance().GetTypeList(game::UpgradeType::Common).at(0);
  research->Upgrade(true);
  EXPECT_EQ(Floor(1, 1).gain, 30);
  // The table holds a single CEO, so the random hire has one possible result. Its bonus multiplies
  // the researched gain: 20 x 1.5 = 30, then 30 x 1.25 = 37.5.
  game::CEOMgr::Instance().RandomHire(true);
  EXPECT_EQ(Floor(1, 1).gain, 37.5);
  // The total income waits for the next level-up.
  EXPECT_EQ(Factories().FactorysPerSecondIncome, 5);
  Currency().SetGold(1e6);
  // Until this call the total is still the 20 / 4 = 5 from the unlock. Levelling up sums it anew,
  // and with one open floor the total equals that floor's income.
  Floor(1, 1).TryUpgrade();
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, Floor(1, 1).GetPerSecondIncome());
}

}  // namespace
}  // namespace economytest
