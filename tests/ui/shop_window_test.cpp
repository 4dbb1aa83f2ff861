// The shop played through the raycast: a row per item in its group, a time
// warp bought for diamonds with its payout and coins, a boost that starts
// at once, the notice when diamonds are short, a boost row naming no boost,
// the banner hidden while the shop is open and the purchase panels' places
// kept hidden.
#include <gtest/gtest.h>

#include "core/send.h"
#include "engine/ui/rect_transform.h"
#include "economy/boost_mgr.h"
#include "engine/core/log.h"
#include "goals/goals_hooks.h"
#include "goals/shop_mgr.h"
#include "model_window_fixture.h"
#include "model_windows/shop_window.h"
#include "refdata/ref_goals.h"

namespace {

using game::ItemType;
using game::ShopWindow;
using game::UnLockType;

// Fills the reference tables with a small shop, opens the window over it and compares balances,
// notices and row texts after presses. SetUp writes the units, one boost and three items and
// starts the currency and boost managers. A test may then set diamonds or add rows, and calls Open
// last, because Open is where ShopMgr reads its tables. The shop's notices are collected in
// shopTips and the balances are read from CurrencyMgr.
constexpr const char* kGroups = "Win_ShopWindow/Root/Scroll/groups";

// The numbers are picked to be easy to follow: with an income of 50 a second, the one-hour warp
// pays 50 * 3600 = 180000, shown as "180K".
class ShopWindowTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    const char* parts[] = {"K", "M", "B"};
    for (int32_t i = 0; i < 3; ++i) {
      auto& units = Put<game::RefUnits>(i);
      units.UnitsID = i;
      units.Part = parts[i];
    }
    // Key 1 is what the boost item below names in its value; its 14400 seconds are the four hours
    // of that item's text.
    auto& boost = Put<game::RefBoost>(1);
    boost.Index = 1;
    boost.BoostType = game::BoostType::Boost_x2;
    boost.Multiple = 2;
    boost.Time = 14400;
    boost.IconStr = "boost_x2";
    AddItem(1, ItemType::TimeWarp, 20, 3600, "1 hour");
    AddItem(2, ItemType::TimeWarp, 60, 14400, "4 hours");
    AddItem(4, ItemType::Boost, 40, 1, "4-hour x2");
    // Only the key is kept, so the expected notices still contain their "{0}" placeholder.
    game::GoalsHooks::Instance().showMsgTip = [this](std::string_view key, const game::Objs&) {
      shopTips.emplace_back(key);
    };
    game::CurrencyMgr::Instance().Init();
    game::BoostMgr::Instance().Init();
    game::FactoryMgr::Instance().FactorysPerSecondIncome = 50;
  }
  // What value means depends on the type: seconds of income for a time warp, the key of a RefBoost
  // row for a boost. The price is in diamonds.
  static void AddItem(int32_t id, ItemType type, int32_t price, int32_t value, const char* desc) {
    auto& row = Put<game::RefShop>(id);
    row.ItemId = id;
    row.UnLockType = UnLockType::Diamond;
    row.ItemType = type;
    row.Param = price;
    row.Value = value;
    row.Desc = desc;
  }
  // ShopMgr is started here and not in SetUp, so that rows added by the test itself are included.
  ShopWindow* Open() {
    game::ShopMgr::Instance().Init();
    game::WindowMgr::Instance().OpenWindow<ShopWindow>();
    Seconds(0.35);
    return ShopWindow::Instance();
  }
  // i counts from 0 within the group and is unrelated to the item's id: item 4 is the first boost,
  // so it is Boost/item0.
  static std::string Row(const char* group, int i) { return std::string(kGroups) + "/" + group + "/plane/item" + std::to_string(i); }
  // A missing object counts as inactive, and so does one below a hidden parent.
  bool Active(const std::string& path) {
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
  static game::CurrencyMgr& Currency() { return game::CurrencyMgr::Instance(); }

  // The shop's own notices; the ad manager's go to tips.
  std::vector<std::string> shopTips;
};

TEST_F(ShopWindowTest, ATimeWarpPaysAnHourOfIncomeAndFliesTwentyCoins) {
  // Enough for one warp at 20, leaving 5, so the second press runs into the shortage.
  Currency().SetDiamond(25);
  ShopWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Text(Row("TimeWarp", 0) + "/BG/txtCount"), "180K");
  EXPECT_EQ(Text(Row("TimeWarp", 0) + "/BG/bg/txtMul"), "1 hour");
  EXPECT_EQ(Text(Row("TimeWarp", 1) + "/BG/btnBuy/txtCount"), "60");
  EXPECT_EQ(Text(Row("Boost", 0) + "/BG/bg/txtMul"), "x2");
  EXPECT_EQ(Text(Row("Boost", 0) + "/BG/txtCount"), "4-hour x2");
  EXPECT_FALSE(Active(Row("TimeWarp", 0) + "/BG/btnBuy/imgAD"));
  EXPECT_FALSE(Active(std::string(kGroups) + "/IAP"));
  EXPECT_FALSE(Active(std::string(kGroups) + "/NoAds"));
  EXPECT_FALSE(Active(std::string(kGroups) + "/Restore"));

  int coins = 0;
  struct Fly {
    int* coins;
    // The coin count is the third argument of the message; any_cast throws if the sender's type is
    // not exactly int32_t.
    void On(const game::Objs& objs) { *coins += std::any_cast<int32_t>(objs.at(2)); }
  } fly{&coins};
  game::Send::RegisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(&fly, &Fly::On));
  ASSERT_TRUE(Driver().Click(Row("TimeWarp", 0) + "/BG/btnBuy").ok);
  // The callback is built anew from the same object and method. It has to go before fly does, as
  // the message would otherwise reach a dead local.
  game::Send::UnregisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(&fly, &Fly::On));
  EXPECT_EQ(Currency().Diamond(), 5);
  EXPECT_EQ(Currency().Gold(), 50 * 3600);
  EXPECT_EQ(coins, 20);
  EXPECT_EQ(shopTips, (std::vector<std::string>{"Get {0} Cash!"}));

  // The driver's ok tells that the press was made, not that something was bought.
  ASSERT_TRUE(Driver().Click(Row("TimeWarp", 0) + "/BG/btnBuy").ok);
  EXPECT_EQ(Currency().Diamond(), 5) << "short of diamonds: nothing changes";
  EXPECT_EQ(Currency().Gold(), 50 * 3600);
  EXPECT_EQ(tips, (std::vector<std::string>{"Not much diamonds"}));
}

TEST_F(ShopWindowTest, ABoostStartsAtOnce) {
  // Exactly the price of the boost: a balance equal to the price is enough.
  Currency().SetDiamond(40);
  Open();
  ASSERT_TRUE(Driver().Click(Row("Boost", 0) + "/BG/btnBuy").ok);
  EXPECT_EQ(Currency().Diamond(), 0);
  EXPECT_EQ(game::BoostMgr::Instance().GetTotalMul(), 2.0f);
  EXPECT_EQ(shopTips, (std::vector<std::string>{"Get {0} Boost!"}));
}

TEST_F(ShopWindowTest, ABoostRowNamingNoBoostShowsNoBoostAndSellsNothing) {
  // The only boost row has key 1, so 42 finds nothing. As the second boost item, this one appears
  // as Boost/item1.
  AddItem(9, ItemType::Boost, 10, 42, "nothing");
  Currency().SetDiamond(100);
  // Capturing starts before Open because the error is logged while the shop is being set up.
  eng::LogCapture cap;
  Open();
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "BoostInfo is null!"));
  EXPECT_EQ(Text(Row("Boost", 1) + "/BG/bg/txtMul"), "");
  ASSERT_TRUE(Driver().Click(Row("Boost", 1) + "/BG/btnBuy").ok);
  // With 100 diamonds against a price of 10, an unchanged balance means the sale was refused for
  // the missing boost and not for lack of diamonds.
  EXPECT_EQ(Currency().Diamond(), 100);
}

TEST_F(ShopWindowTest, TheBannerHidesWhileTheShopIsOpen) {
  auto& ads = game::MyAdManager::Instance();
  ShopWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(ads.showBanner);
  game::WindowMgr::Instance().CloseWindow<ShopWindow>();
  Seconds(0.5);
  EXPECT_TRUE(ads.showBanner);
}

}  // namespace

namespace {

TEST_F(ShopWindowTest, TheListScrollsToTheRowsBelow) {
  // As shipped: three time warps and five boosts.
  AddItem(3, ItemType::TimeWarp, 250, 86400, "1 day");
  // Ids 5 to 8 join item 4 to make five boosts, which makes the list long enough to scroll.
  for (int32_t id = 5; id < 9; ++id) AddItem(id, ItemType::Boost, 40 + id, 1, "4-hour x2");
  ShopWindow* w = Open();
  ASSERT_NE(w, nullptr);
  eng::GameObject* groups = eng::Scene::Active().Find(kGroups);
  ASSERT_NE(groups, nullptr);
  // The drag begins on a buy button on purpose: the list has to scroll even when the finger lands
  // on something that can be pressed.
  ASSERT_TRUE(Driver().Drag(std::string(kGroups) + "/TimeWarp/plane/item2/BG/btnBuy", {0, 900}, 20).ok);
  Seconds(1);
  EXPECT_GT(groups->GetComponent<eng::RectTransform>()->AnchoredPosition().y, 300.0f);
  EXPECT_EQ(Currency().Gold(), 0) << "a drag over a buy button buys nothing";
}

}  // namespace
