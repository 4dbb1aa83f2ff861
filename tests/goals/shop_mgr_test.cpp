/*
 * Tests what a shop row charges and grants, and when a purchase is refused. Each test adds its
 * rows, calls Start, which builds the items from them, and then buys through the item itself,
 * through TryUnLockItem by id, or through the message of the same name. Results are read from the
 * currency, the boost manager, the bus and the tips that a hook records. The rows therefore have
 * to be in place before Start.
 */
#include "goals/shop_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/local_save.h"
#include "core/time_mgr.h"
#include "economy/economy_fixture.h"
#include "engine/core/log.h"
#include "goals/goals_hooks.h"

namespace {

using game::SendType;

using game::ItemType;
using game::ShopItemInfo;
using game::ShopMgr;
using game::UnLockType;

class ShopMgrTest : public economytest::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The ids 1 and 3 are what the Value of a Boost row refers to. The last numbers are durations
    // in seconds: 14400 is four hours, 3600 is one.
    AddBoost(1, game::BoostType::Boost_x2, 2, 14400);
    AddBoost(3, game::BoostType::Boost_x5, 5, 3600);
    // The amount notation's suffixes: thousands, millions.
    const char* parts[] = {"K", "M", "B"};
    // Without these rows the amounts in the tips could not be shortened, as in 180000 to "180K".
    for (int32_t i = 0; i < 3; ++i) {
      auto& units = Put<game::RefUnits>(i);
      units.UnitsID = i;
      units.Part = parts[i];
    }
    // Keeps the key and the first argument of each tip. The cast throws if that argument is not a
    // std::string, so a tip with another type fails the test.
    game::GoalsHooks::Instance().showMsgTip = [this](std::string_view key, const game::Objs& args) {
      std::string arg = args.empty() ? "" : std::any_cast<std::string>(args[0]);
      tips.emplace_back(std::string(key), arg);
    };
  }
  // Param is the price or the threshold, depending on the unlock kind. Value is the seconds of
  // income for a TimeWarp and the boost id for a Boost.
  static game::RefShop& AddItem(int32_t id, UnLockType unlock, ItemType type, int32_t param, int32_t value,
                                const char* desc) {
    auto& row = Put<game::RefShop>(id);
    row.ItemId = id;
    row.UnLockType = unlock;
    row.ItemType = type;
    row.Param = param;
    row.Value = value;
    row.Desc = desc;
    return row;
  }
  // Starts the economy before the shop, then sets diamonds and income directly, so that each test
  // begins with known amounts. Gold is left at 0.
  void Start(double diamonds, double income) {
    StartEconomy();
    ShopMgr::Instance().Init();
    Currency().SetDiamond(diamonds);
    Factories().FactorysPerSecondIncome = income;
  }
  // Dereferences the result unchecked, so the id must belong to a row added before Start.
  static ShopItemInfo& Item(int32_t id) { return *ShopMgr::Instance().GetItemInfo(id); }

  std::vector<std::pair<std::string, std::string>> tips;
};

TEST_F(ShopMgrTest, ATimeWarpPaysHoursOfIncomeForItsDiamonds) {
  AddItem(1, UnLockType::Diamond, ItemType::TimeWarp, 20, 3600, "1 hour");
  Start(25, 50);
  economytest::BusRecorder bus({SendType::UnLockItemSuccess, SendType::MissionValueAdd});
  ASSERT_TRUE(Item(1).CanUnLock());
  Item(1).UnLock();
  EXPECT_EQ(Currency().Diamond(), 5);
  // 50 a second for 3600 seconds is 180000, the "180K" of the tip.
  EXPECT_EQ(Currency().Gold(), 50 * 3600);
  EXPECT_EQ(tips, (std::vector<std::pair<std::string, std::string>>{{"Get {0} Cash!", "180K"}}));
  EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1u);
  EXPECT_EQ(bus.Count(SendType::MissionValueAdd), 1u) << "the warp's cash counts as earnings";
  EXPECT_EQ(Item(1).itemState, game::ShopItemState::Lock) << "consumable: bought again at once";
  EXPECT_FALSE(Item(1).CanUnLock()) << "5 diamonds left";
}

TEST_F(ShopMgrTest, ABoostStartsAtOnceAndABoughtOneExtendsIt) {
  AddItem(4, UnLockType::Diamond, ItemType::Boost, 40, 1, "4-hour x2");
  Start(100, 10);
  const int64_t now = game::TimeMgr::GetTimeStamp(true);
  ShopMgr::Instance().TryUnLockItem(4);
  EXPECT_EQ(Currency().Diamond(), 60);
  EXPECT_EQ(game::BoostMgr::Instance().GetTotalMul(), 2.0f);
  // The pointer is kept across the second purchase, so the test also relies on the same timer
  // being extended and not replaced.
  const game::BoostTimer* timer = game::BoostMgr::Instance().GetTimer(game::BoostType::Boost_x2);
  // TotalTime is the moment of the end as a timestamp, not a duration. The clock stands still
  // here, so the second purchase must put exactly another 14400 seconds on top.
  EXPECT_EQ(timer->TotalTime(), now + 14400);
  EXPECT_EQ(tips.back(), (std::pair<std::string, std::string>{"Get {0} Boost!", "4-hour x2"}));
  ShopMgr::Instance().TryUnLockItem(4);
  EXPECT_EQ(timer->TotalTime(), now + 2 * 14400);
  EXPECT_EQ(game::BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0) << "bought boosts are used, not kept";
}

// Rows that cannot be granted charge nothing, whatever the player holds.
struct RefusedCase {
  const char* what;
  UnLockType unlock;
  ItemType type;
  int32_t param, value;
  double income;
  // A more specific log line expected besides the general one.
  const char* log;
};

// Joins the shop fixture with the parameter interface, so each case gets its own SetUp and a
// catalogue of one row.
class ShopRefusedTest : public ShopMgrTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ShopRefusedTest, NothingIsChargedOrPaid) {
  const RefusedCase& c = GetParam();
  // The fixed id 9 appears again in the expected log lines.
  AddItem(9, c.unlock, c.type, c.param, c.value, "row");
  Start(30, c.income);
  eng::LogCapture cap;
  ShopMgr::Instance().TryUnLockItem(9);
  EXPECT_EQ(Currency().Diamond(), 30) << c.what;
  EXPECT_EQ(Currency().Gold(), 0) << c.what;
  // A multiplier of 1 means that no boost is running.
  EXPECT_EQ(game::BoostMgr::Instance().GetTotalMul(), 1.0f) << c.what;
  EXPECT_TRUE(tips.empty()) << c.what;
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Condition is Fail:9")) << c.what;
  // The first character decides whether the case names a specific message to look for as well.
  if (*c.log) {
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, c.log)) << c.what;
  }
}

// The price of 31 is one more than the 30 diamonds held. The other Diamond rows could be paid for,
// so their refusal must come from the boost id, the sign of the price, the income or the seconds.
// The last two rows use unlock kinds that do not look at diamonds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRefusedTest,
    ::testing::Values(RefusedCase{"too few diamonds", UnLockType::Diamond, ItemType::TimeWarp, 31, 3600, 50, ""},
                      RefusedCase{"a boost row naming no boost", UnLockType::Diamond, ItemType::Boost, 10, 42, 50,
                                  "BoostInfo is null!"},
                      RefusedCase{"a negative price", UnLockType::Diamond, ItemType::TimeWarp, -10, 3600, 50,
                                  "shop item 9: price -10 is negative"},
                      RefusedCase{"a warp before any income", UnLockType::Diamond, ItemType::TimeWarp, 10, 3600, 0, ""},
                      RefusedCase{"a warp of negative seconds", UnLockType::Diamond, ItemType::TimeWarp, 10, -60, 50,
                                  ""},
                      RefusedCase{"a task that does not exist", UnLockType::Task, ItemType::TimeWarp, 3, 3600, 50,
                                  "taskinfo is null:3"},
                      RefusedCase{"an advert unlock", UnLockType::AD, ItemType::TimeWarp, 0, 3600, 50,
                                  "not define type:AD"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// For a Gold row Param is an amount to own, not a price: the cash only has to be there.
TEST_F(ShopMgrTest, ACashThresholdIsNotCharged) {
  AddItem(2, UnLockType::Gold, ItemType::TimeWarp, 1000, 60, "Reach {0}");
  Start(0, 10);
  EXPECT_FALSE(Item(2).CanUnLock());
  EXPECT_EQ(Item(2).GetProgress(), "<color=#FF0000>0</color>/1000");
  Currency().SetGold(1000);
  // Owning exactly the threshold is enough, and the progress text turns from red to green at that
  // same point.
  ASSERT_TRUE(Item(2).CanUnLock());
  EXPECT_EQ(Item(2).GetProgress(), "<color=#00FF00>1000</color>/1000");
  EXPECT_EQ(Item(2).GetDesc(), "Reach 1000");
  Item(2).UnLock();
  // The 1000 stay, and 60 seconds at 10 a second add 600.
  EXPECT_EQ(Currency().Gold(), 1000 + 600);
}

TEST_F(ShopMgrTest, TheCatalogueGroupsItemsByKindInTableOrder) {
  // Added as 5, 1, 4, so that table order differs from order by id: the boosts must come out as 5,
  // 4.
  AddItem(5, UnLockType::Diamond, ItemType::Boost, 45, 3, "1-hour x5");
  AddItem(1, UnLockType::Diamond, ItemType::TimeWarp, 20, 3600, "1 hour");
  AddItem(4, UnLockType::Diamond, ItemType::Boost, 40, 1, "4-hour x2");
  Start(0, 0);
  std::vector<int32_t> boosts;
  for (const auto& item : ShopMgr::Instance().GetTypeList(ItemType::Boost)) boosts.push_back(item.refShop->ItemId);
  EXPECT_EQ(boosts, (std::vector<int32_t>{5, 4}));
  EXPECT_EQ(ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size(), 1u);
  eng::LogCapture cap;
  // An id without a row is logged as an error and otherwise ignored.
  ShopMgr::Instance().TryUnLockItem(77);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "iteminfo is null:77"));
}

TEST_F(ShopMgrTest, TheUnlockMessageBuysThroughTheSameChecks) {
  AddItem(1, UnLockType::Diamond, ItemType::TimeWarp, 20, 3600, "1 hour");
  Start(20, 1);
  // The argument travels in a std::any, so it has to be stored as exactly the type that the
  // receiver asks for.
  game::Send::SendMsg(SendType::TryUnLockItem, {int32_t{1}});
  EXPECT_EQ(Currency().Diamond(), 0);
  EXPECT_EQ(Currency().Gold(), 3600);
  // The first purchase used all 20 diamonds, so the same message must now change nothing.
  game::Send::SendMsg(SendType::TryUnLockItem, {int32_t{1}});
  EXPECT_EQ(Currency().Gold(), 3600) << "no diamonds left";
}

}  // namespace
