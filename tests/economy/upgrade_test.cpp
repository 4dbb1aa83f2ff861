/*
 * Tests research lines: what a level costs, what buying it changes and what the levels add up to.
 * Each test adds its own lines, and saved levels where needed, before StartEconomy, then looks at
 * prices, effects, lists or texts. Common lines cost cash at a steeply rising price, epic ones
 * diamonds at a linear one. Levels are kept in the store under the line's index, so tests can set
 * and check them there.
 */
#include "economy/upgrade_mgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

using game::ProfitType;
using game::UpgradeType;

class UpgradeTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 1);
    AddWorld(101, 2, 2);
    AddWorld(102, 3, 3);
    AddWorld(103, 5, 5);
    for (int32_t f : {1, 2, 3, 5}) AddFactory(f);
    AddProducts();
  }
  static game::UpgradeInfo& Line(int32_t index) {
    // Searches the lists of every kind, since an index does not tell its kind. An unknown index
    // throws, because there is no line to refer to.
    for (auto& [kind, list] : game::UpgradeMgr::Instance().upgradeDic)
      for (auto& info : list)
        if (info->refUpgrade->Index == index) return *info;
    throw std::runtime_error("no research line");
  }
  static std::vector<int32_t> Indexes(const std::vector<game::UpgradeInfo*>& list) {
    std::vector<int32_t> out;
    for (const auto* info : list) out.push_back(info->refUpgrade->Index);
    return out;
  }
};

// The figures fit e = 0.86 x step x (level + 1) and a price of base x 10^(whole part of e) x (1 +
// fraction of e). Level 0 gives e = 0.86 and 100 x 1.86 = 186; level 1 gives e = 1.72 and 100 x 10
// x 1.72 = 1720.
TEST_F(UpgradeTest, CommonPricesGrowTenfoldPerWholeStep) {
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
  AddUpgrade(2, 101, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
  StartEconomy();
  auto& first = Line(1);
  EXPECT_NEAR(first.GetCost(), 186, 1e-5);
  first.SetLv(1);
  EXPECT_NEAR(first.GetCost(), 1720.0000286, 1e-6);
  EXPECT_NE(first.GetCost(), 1720.0);
  // A later world starts ten powers per factory higher.
  EXPECT_DOUBLE_EQ(Line(2).GetCost(), std::pow(10.0, 10) * 186.00000143051147);
}

TEST_F(UpgradeTest, ResearchCostDiscountsCommonPricesOnly) {
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
  AddUpgrade(2, 100, UpgradeType::Common, ProfitType::ResearchCost, 0.1f, 100, 1);
  AddUpgrade(3, 0, UpgradeType::Epic, ProfitType::ConveyorSpeed, 0.1f, 10, 5);
  Store().SetInt("2_UpgradeLv", 2);
  StartEconomy();
  EXPECT_NEAR(Line(1).GetCost(), 186 * 0.8, 1e-4);
  EXPECT_EQ(Line(3).GetCost(), 10);
}

TEST_F(UpgradeTest, CommonPricesTakeOnlyTheirStepInSinglePrecision) {
  // e is a float; 1 + its fraction and 1 - the discount are doubles (in
  // float the first case would be 108.59999656677246).
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 0.1f);
  AddUpgrade(2, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 0.3f);
  AddUpgrade(3, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
  AddUpgrade(4, 100, UpgradeType::Common, ProfitType::ResearchCost, 0.1f, 100, 1);
  StartEconomy();
  // Case {1, 1, 2}: e = 0.86 x 0.1 x 2 = 0.172, so the price is 100 x 1.172 = 117.2, and 20% off
  // leaves 93.76. The digits beyond that come from the float's rounding.
  struct Case {
    int32_t line;
    int32_t level;
    int32_t discountLevel;  // of the 0.1 research-cost line
    double price;
  } cases[] = {
      {1, 0, 0, 108.60000029206276}, {2, 2, 0, 177.39999890327454}, {3, 0, 2, 148.80000059008597},
      {1, 1, 2, 93.76000011801719},  {3, 1, 2, 1376.0000177621841}, {3, 0, 0, 186.00000143051147},
  };
  for (const auto& c : cases) {
    // Both levels are set anew because the cases share one economy; a discount left from the case
    // before would spoil this price.
    Line(c.line).SetLv(c.level);
    Line(4).SetLv(c.discountLevel);
    EXPECT_DOUBLE_EQ(Line(c.line).GetCost(), c.price)
        << c.line << " at " << c.level << ", discount " << c.discountLevel;
  }
}

TEST_F(UpgradeTest, EpicPricesAreLinearInDiamonds) {
  AddUpgrade(1, 0, UpgradeType::Epic, ProfitType::BoostTime, 1, 10, 5, 3);
  StartEconomy();
  auto& epic = Line(1);
  // Exactly 10 + 15 + 20, the prices of the three levels allowed, so the balance ends at 0 when
  // each is charged in full.
  Currency().SetDiamond(45);
  Currency().SetGold(1e9);
  for (double price : {10.0, 15.0, 20.0}) {
    EXPECT_EQ(epic.GetCost(), price);
    ASSERT_TRUE(epic.CanUpgrade());
    epic.Upgrade(false);
  }
  EXPECT_EQ(Currency().Diamond(), 0);
  EXPECT_EQ(Currency().Gold(), 1e9) << "epic research costs no cash";
  EXPECT_TRUE(epic.IsMax());
  EXPECT_FALSE(epic.CanUpgrade());
  EXPECT_EQ(epic.CanFreeUpgradeCount(), 0);
  EXPECT_EQ(Store().GetInt("1_UpgradeLv", 0), 3);
}

TEST_F(UpgradeTest, BuyingACommonLevelChargesCashAndRefreshesTheEconomy) {
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
  StartEconomy();
  auto& line = Line(1);
  Currency().SetGold(100);
  EXPECT_FALSE(line.CanUpgrade());
  EXPECT_EQ(line.CanFreeUpgradeCount(), 1) << "offered for an advertisement";
  Currency().SetGold(200);
  EXPECT_EQ(line.CanFreeUpgradeCount(), 0);
  BusRecorder bus({SendType::ResearchRefresh});
  line.Upgrade(false);
  // 200 less 186.0000014 reads as a whole 14, so the fraction is rounded off somewhere between the
  // price and the balance.
  EXPECT_EQ(Currency().Gold(), 14);
  EXPECT_EQ(line.Lv(), 1);
  EXPECT_EQ(bus.entries.size(), 1u);
  line.Upgrade(true);
  EXPECT_EQ(Currency().Gold(), 14) << "a free level";
}

TEST_F(UpgradeTest, TheSummedEffectCountsTheCurrentWorldAndEveryWorldLines) {
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::Revenue, 0.5f);
  AddUpgrade(2, 0, UpgradeType::Common, ProfitType::Revenue, 0.25f);
  AddUpgrade(3, 101, UpgradeType::Common, ProfitType::Revenue, 4.0f);
  AddUpgrade(4, 0, UpgradeType::Epic, ProfitType::Revenue, 0.125f);
  for (int i = 1; i <= 4; ++i) Store().SetInt(fmt::format("{0}_UpgradeLv", i), 2);
  StartEconomy();
  EXPECT_FLOAT_EQ(game::UpgradeMgr::Instance().GetProfit(ProfitType::Revenue), 1.75f);
  EXPECT_EQ(game::UpgradeMgr::Instance().GetProfit(ProfitType::ConveyorSpeed), 0.0f);
  EXPECT_FLOAT_EQ(Floor(1, 1).revenueMul, 2.75f);
  EXPECT_FLOAT_EQ(Floor(1, 4).revenueMul, 1.0f) << "only the first three floors";
}

TEST_F(UpgradeTest, TheResearchListsShowThisWorldAndTheNextOnes) {
  int32_t index = 1;
  for (int32_t world : {0, 100, 101, 102, 103}) AddUpgrade(index++, world, UpgradeType::Common, ProfitType::Revenue, 1);
  AddUpgrade(index++, 0, UpgradeType::Epic, ProfitType::Revenue, 1);
  AddUpgrade(index++, 100, UpgradeType::Epic, ProfitType::Revenue, 1);
  StartEconomy();
  auto& research = game::UpgradeMgr::Instance();
  EXPECT_EQ(Indexes(research.GetTypeList(UpgradeType::Common)), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(Indexes(research.GetTypeList(UpgradeType::Epic)), (std::vector<int32_t>{6, 7}));
  Factories().EnterNextWorld();
  EXPECT_EQ(Indexes(research.GetTypeList(UpgradeType::Common)), (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(research.GetTypeList(static_cast<UpgradeType>(9)).empty());
}

TEST_F(UpgradeTest, EffectTexts) {
  AddUpgrade(1, 0, UpgradeType::Common, ProfitType::ConveyorSpeed, 0.1f);
  AddUpgrade(2, 0, UpgradeType::Common, ProfitType::AutoCollectTime, 2);
  AddUpgrade(3, 0, UpgradeType::Common, ProfitType::ResearchCost, 0.02f);
  Store().SetInt("1_UpgradeLv", 3);
  StartEconomy();
  // Asked with 1, the text tells one level's effect; with 0, that of the three levels held.
  // Research cost carries a minus because it lowers prices.
  EXPECT_EQ(Line(1).GetProfitStr(1), "+10.0%");
  EXPECT_EQ(Line(1).GetProfitStr(0), "+30.0%");
  EXPECT_EQ(Line(2).GetProfitStr(1), "+2 min");
  EXPECT_EQ(Line(3).GetProfitStr(1), "-2.0%");
}

TEST_F(UpgradeTest, TheWorldResetClearsEveryLevel) {
  AddUpgrade(1, 100, UpgradeType::Common, ProfitType::Revenue, 0.5f);
  AddUpgrade(2, 0, UpgradeType::Epic, ProfitType::AutoCollectTime, 1);
  Store().SetInt("1_UpgradeLv", 4);
  Store().SetInt("2_UpgradeLv", 3);
  StartEconomy();
  // Three levels of one minute each, counted in seconds.
  EXPECT_EQ(Factories().extraAutoTime, 180);
  game::Send::SendMsg(SendType::ResetWorld);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Store().GetInt("1_UpgradeLv", -1), 0);
  EXPECT_EQ(Store().GetInt("2_UpgradeLv", -1), 0);
  for (auto type : eng::Values<ProfitType>()) EXPECT_EQ(game::UpgradeMgr::Instance().GetProfit(type), 0);
}

TEST_F(UpgradeTest, ALineOfAMissingWorldCanNeverBeBought) {
  AddUpgrade(1, 150, UpgradeType::Common, ProfitType::Revenue, 0.5f);
  StartEconomy();
  // Capturing starts after StartEconomy, so the error found below comes from pricing the line. Its
  // price is infinite, which even 1e300 cash cannot meet.
  eng::LogCapture cap;
  Currency().SetGold(1e300);
  EXPECT_TRUE(std::isinf(Line(1).GetCost()));
  EXPECT_FALSE(Line(1).CanUpgrade());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefWorld key:150"));
}

}  // namespace
}  // namespace economytest
