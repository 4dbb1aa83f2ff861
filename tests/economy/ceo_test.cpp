/*
 * Checks hiring, levelling and the skill sums of the CEOs on a table of three, each with its own
 * skills, draw weight and price. Levels and the hire count live in the store, so a test sets them
 * there before StartEconomy to begin with CEOs already hired. Diamonds pay for hires and levels,
 * and the skill totals follow from the levels.
 */
#include "economy/ceo_mgr.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/core/log.h"

namespace economytest {
namespace {

using game::CEOSkillType;

class CEOTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddSkill(1, CEOSkillType::Profits, 0.1f);
    AddSkill(2, CEOSkillType::AwayTime, 6);
    AddSkill(3, CEOSkillType::UpgradePrice1, -0.04f);
    // The two numbers after the skill list are the draw weight and the base price.
    AddCEO(1, "1", 10, 10);
    AddCEO(2, "2,3", 1, 8);
    AddCEO(3, "3", 3, 12);
  }
  static game::CEOMgr& CEOs() { return game::CEOMgr::Instance(); }
  // i is a position counted from 0, so CEO(0) is the CEO of row 1 and CEO(2) that of row 3.
  static game::CEOInfo& CEO(size_t i) { return *CEOs().infoList.at(i); }
};

TEST_F(CEOTest, TheFirstHireIsFreeAndAlwaysTheFirstCEO) {
  StartEconomy();
  EXPECT_EQ(CEOs().HireCount(), 0);
  EXPECT_EQ(CEOs().GetHireCost(0), 0);
  CEOs().RandomHire(false);
  EXPECT_EQ(CEO(0).Lv(), 1);
  EXPECT_EQ(CEOs().HireCount(), 1);
  EXPECT_EQ(Store().GetInt("HireCEOCount", 0), 1);
  EXPECT_EQ(Store().GetInt("CEOLv_1", 0), 1);

  // Then 20 diamonds, then 40.
  EXPECT_EQ(CEOs().GetHireCost(0), 20);
  // One short of the price.
  Currency().SetDiamond(19);
  CEOs().RandomHire(false);
  EXPECT_EQ(CEOs().HireCount(), 1) << "not enough diamonds";
  // Exactly 20 + 40, so the two remaining hires bring the balance to 0.
  Currency().SetDiamond(60);
  CEOs().RandomHire(false);
  EXPECT_EQ(Currency().Diamond(), 40);
  CEOs().RandomHire(false);
  EXPECT_EQ(Currency().Diamond(), 0);
  EXPECT_EQ(CEOs().HireCount(), 3);
  EXPECT_FALSE(CEOs().HasCEOLock());
  // Everyone is hired: nothing happens, nothing is charged.
  Currency().SetDiamond(100);
  CEOs().RandomHire(false);
  EXPECT_EQ(Currency().Diamond(), 100);
  EXPECT_EQ(CEOs().HireCount(), 3);
  // A number other than 0 is priced by itself and not by the hires made: 2 x 20 = 40, though three
  // are hired.
  EXPECT_EQ(CEOs().GetHireCost(2), 40) << "a building's price";
}

TEST_F(CEOTest, TheDrawFollowsTheWeightsOfTheCEOsNotYetHired) {
  Store().SetInt("CEOLv_1", 1);
  StartEconomy();
  // CEO 2 weighs 1, CEO 3 weighs 3.
  EXPECT_EQ(CEOs().ChooseByDraw(1), &CEO(1));
  // CEO 1 is already hired and out of the draw, which leaves a sum of 1 + 3 = 4. Draw 1 falls to
  // CEO 2 and draws 2 to 4 to CEO 3.
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(CEOs().ChooseByDraw(r), &CEO(2)) << r;
  EXPECT_EQ(CEOs().ChooseByDraw(99), &CEO(2)) << "past the sum: the last one";
}

TEST_F(CEOTest, LevelPricesAndTheTopLevel) {
  Store().SetInt("CEOLv_1", 1);
  StartEconomy();
  auto& ceo = CEO(0);
  Currency().SetDiamond(1000);
  // Each level costs 2 more than the one before: 10 + 12 + 14 + 16 = 52 for levels 2 to 5.
  for (double price : {10.0, 12.0, 14.0, 16.0}) {
    EXPECT_EQ(ceo.GetCost(), price);
    EXPECT_FALSE(ceo.IsMax());
    ceo.Upgrade(false);
  }
  EXPECT_EQ(ceo.Lv(), 5);
  EXPECT_TRUE(ceo.IsMax());
  EXPECT_EQ(Currency().Diamond(), 1000 - 52);
  Currency().SetDiamond(0);
  auto& other = CEO(2);
  other.Upgrade(false);
  EXPECT_EQ(other.Lv(), 0) << "not affordable";
}

TEST_F(CEOTest, SkillsAddUpPerLevelAndKind) {
  Store().SetInt("CEOLv_1", 3);
  Store().SetInt("CEOLv_2", 2);
  Store().SetInt("CEOLv_3", 1);
  StartEconomy();
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::Profits), 0.3f);
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::AwayTime), 12);
  // Skill 3 belongs to CEO 2 at level 2 and CEO 3 at level 1: -0.04 x (2 + 1) = -0.12. One more
  // level for CEO 3 makes it -0.16.
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::UpgradePrice1), -0.12f);
  EXPECT_EQ(CEOs().GetTypeAddition(CEOSkillType::FloorTime), 0) << "no CEO has it";
  EXPECT_FLOAT_EQ(CEO(0).GetSkillAddition(*CEO(0).skillList.at(0)), 0.3f);
  BusRecorder bus({SendType::CEOUpgrade});
  CEO(2).Upgrade(true);
  EXPECT_EQ(bus.entries.size(), 1u);
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::UpgradePrice1), -0.16f);
}

TEST_F(CEOTest, TheWorldResetDismissesEveryone) {
  Store().SetInt("CEOLv_1", 3);
  Store().SetInt("CEOLv_2", 2);
  Store().SetInt("HireCEOCount", 2);
  StartEconomy();
  game::Send::SendMsg(SendType::ResetWorld);
  // The default of -1 tells a stored 0 from a missing key.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Store().GetInt(fmt::format("CEOLv_{0}", i), -1), 0) << i;
  EXPECT_EQ(Store().GetInt("HireCEOCount", -1), 0);
  for (auto type : eng::Values<CEOSkillType>()) EXPECT_EQ(CEOs().GetTypeAddition(type), 0);
  EXPECT_EQ(CEOs().GetHireCost(0), 0);
  CEOs().RandomHire(false);
  EXPECT_EQ(CEO(0).Lv(), 1) << "the first CEO again";
}

TEST_F(CEOTest, BadSkillCellsLoseOnlyThatSkill) {
  AddCEO(4, "1, x,9,2");
  StartEconomy();
  eng::LogCapture cap;
  // Built by hand after the capture opens, so that the errors of reading the skill cell are
  // recorded. "x" is no number and 9 has no skill row; 1 and 2 remain, and the blank before the x
  // is trimmed.
  game::CEOInfo ceo(game::RefCEO::GetRef(4));
  ASSERT_EQ(ceo.skillList.size(), 2u);
  EXPECT_EQ(ceo.skillList[0]->Index, 1);
  EXPECT_EQ(ceo.skillList[1]->Index, 2);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "CEO 4: skill \"x\" is not a number"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefCEOSkill key:9"));
}

TEST_F(CEOTest, TheHintMarkFollowsHiresAndLevels) {
  StartEconomy();
  EXPECT_TRUE(CEOs().CanUnlockOrUpgrade()) << "the free first hire";
  CEOs().RandomHire(false);
  // 9 pays neither for CEO 1's next level (10) nor for the next hire (20).
  Currency().SetDiamond(9);
  EXPECT_FALSE(CEOs().CanUnlockOrUpgrade());
  Currency().SetDiamond(10);
  EXPECT_TRUE(CEOs().CanUnlockOrUpgrade()) << "CEO 1's next level";
}

}  // namespace
}  // namespace economytest
