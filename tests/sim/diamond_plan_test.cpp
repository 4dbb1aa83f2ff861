// How the bot spends diamonds, on small tables with the real managers.
#include <gtest/gtest.h>

#include <limits>

#include "economy/boost_mgr.h"
#include "farm/farm_fixture.h"
#include "goals/shop_mgr.h"
#include "sim/diamond_plan.h"

namespace {

using game::DiamondKind;
using game::DiamondPlan;

constexpr double kStays = std::numeric_limits<double>::infinity();

class DiamondPlanTest : public farmtest::FarmTest {
 protected:
  void SetUp() override {
    FarmTest::SetUp();
    AddBoost(1, game::BoostType::Boost_x2, 2, 14400);
    // 180 income-seconds a diamond; the boost 360 for a player who stays.
    AddItem(1, game::ItemType::TimeWarp, 20, 3600);
    AddItem(4, game::ItemType::Boost, 40, 1);
  }
  static void AddItem(int32_t id, game::ItemType type, int32_t price, int32_t value) {
    auto& row = Put<game::RefShop>(id);
    row.ItemId = id;
    row.UnLockType = game::UnLockType::Diamond;
    row.ItemType = type;
    row.Param = price;
    row.Value = value;
  }
  static void Start(double diamonds, double income = 1000) {
    StartEconomy();
    game::ShopMgr::Instance().Init();
    game::FarmMgr::Instance().Init();
    SetFactoryIncome(income);
    SetDiamonds(diamonds);
  }
  // Buys what the plan chooses until it chooses nothing; the kinds bought.
  static std::vector<DiamondKind> SpendAll(double playLeft, double rate = 0) {
    std::vector<DiamondKind> bought;
    for (int i = 0; i < 20; ++i) {
      auto choice = DiamondPlan::Choose(DiamondPlan::Options(playLeft), rate);
      if (!choice || !DiamondPlan::Buy(*choice)) break;
      bought.push_back(choice->kind);
    }
    return bought;
  }
};

TEST_F(DiamondPlanTest, TheFirstFarmAnimalComesFirstWithThePiecesThatOpenIt) {
  AddFiveAnimals();
  // The tank (free), two tube pieces (2 + 2) and the hen (2): its diamond a
  // 122 s pays more per diamond than anything in the shop.
  Start(6);
  const auto options = DiamondPlan::Options(kStays);
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.front().kind, DiamondKind::FarmPiece);
  EXPECT_DOUBLE_EQ(options.front().total, 6);
  EXPECT_EQ(SpendAll(kStays), (std::vector<DiamondKind>{DiamondKind::FarmPiece, DiamondKind::FarmPiece,
                                                         DiamondKind::FarmPiece, DiamondKind::FarmAnimal}));
  EXPECT_EQ(Animal(1).Lv(), 1);
  EXPECT_EQ(Tube().Lv(), 2);
  EXPECT_DOUBLE_EQ(Diamonds(), 0);
  EXPECT_DOUBLE_EQ(Farm().GetTotalIncome(), 100) << "a tenth of the factories' income";
  // The pig waits for two more tube pieces and is worth no more than its
  // cash: less than the shop's diamonds.
  SetDiamonds(100);
  const auto later = DiamondPlan::Options(kStays);
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.front().kind, DiamondKind::Boost);
}

TEST_F(DiamondPlanTest, ABoostCountsOnlyWhileThePlayerIsThere) {
  struct Case {
    double playLeft;
    DiamondKind first;
  };
  for (const Case c : {Case{kStays, DiamondKind::Boost}, Case{600, DiamondKind::TimeWarp}}) {
    SCOPED_TRACE(c.playLeft);
    game::SingletonRegistry::ResetAll();
    Start(100);
    auto choice = DiamondPlan::Choose(DiamondPlan::Options(c.playLeft), 0);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->kind, c.first);
  }
}

TEST_F(DiamondPlanTest, SavesForABetterBuyOnlyWithinReach) {
  Start(30);
  // No diamonds coming in: the 40-diamond boost is out of reach, so the warp.
  auto now = DiamondPlan::Choose(DiamondPlan::Options(kStays), 0);
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->kind, DiamondKind::TimeWarp);
  // 0.01 a second brings 18 in half an hour: the bot saves for the boost.
  EXPECT_FALSE(DiamondPlan::Choose(DiamondPlan::Options(kStays), 0.01).has_value());

  // Bought through the shop: the warp pays an hour of income.
  ASSERT_TRUE(DiamondPlan::Buy(*now));
  EXPECT_DOUBLE_EQ(Currency().Gold(), 3600.0 * 1000);
  EXPECT_DOUBLE_EQ(Diamonds(), 10);
  // A running boost is not bought again.
  SetDiamonds(40);
  EXPECT_EQ(SpendAll(kStays), (std::vector<DiamondKind>{DiamondKind::Boost}));
  EXPECT_GT(game::BoostMgr::Instance().GetTotalMul(), 1.0f);
  SetDiamonds(40);
  for (const auto& o : DiamondPlan::Options(kStays)) EXPECT_NE(o.kind, DiamondKind::Boost);
}

TEST_F(DiamondPlanTest, ACeoLevelIsBoughtWhenItPaysBackBetterThanTheShop) {
  AddSkill(1, game::CEOSkillType::Profits, 0.1f);
  AddCEO(1, "1", 1, 10);
  Start(10);
  game::CEOMgr::Instance().RandomHire(false);  // the free first hire
  ASSERT_EQ(game::CEOMgr::Instance().infoList.front()->Lv(), 1);
  // +10% for an hour of income: 360 s for 10 diamonds, 36 a diamond, below the
  // warp's 180; without the shop it is the only buy.
  auto options = DiamondPlan::Options(kStays);
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.back().kind, DiamondKind::CeoLevel);
  EXPECT_DOUBLE_EQ(options.back().value, 0.1f * DiamondPlan::kLastingSeconds);
  game::RefShop::cacheMap.Clear();
  game::ShopMgr::Instance().Init();
  EXPECT_EQ(SpendAll(kStays), (std::vector<DiamondKind>{DiamondKind::CeoLevel}));
  EXPECT_EQ(game::CEOMgr::Instance().infoList.front()->Lv(), 2);
}

TEST_F(DiamondPlanTest, AwaySkillsCountOnlyForAPlayerWhoLeaves) {
  // Six more minutes counted per return: the welcome-back offer and the
  // boxes' tenth of it, over six returns.
  AddSkill(1, game::CEOSkillType::AwayTime, 6);
  AddCEO(1, "1", 1, 8);
  Start(0);
  game::CEOMgr::Instance().RandomHire(false);
  const auto value = [](bool leaves) {
    for (const auto& o : DiamondPlan::Options(kStays, leaves))
      if (o.kind == DiamondKind::CeoLevel) return o.value;
    return 0.0;
  };
  EXPECT_EQ(value(false), 0) << "no value, no option";
  EXPECT_NEAR(value(true), 360 * (1 + 0.1) * DiamondPlan::kReturnsCounted, 1e-3);
}

}  // namespace
