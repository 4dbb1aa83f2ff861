/*
 * Tests the tips that pop up during play: gifts, which pay out, and guides, which point to a part
 * of the game. One Update drives the timers of both kinds, and a tip that is due arrives as a
 * ShowTip message with a pointer to it. Run feeds the frames and collects those messages; the test
 * then acts as the player with Click and Recycle. Rows must be added before Start, whose Init
 * builds the tips from them.
 */
#include "goals/tip_mgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/local_save.h"
#include "economy/economy_fixture.h"

namespace economytest {
namespace {

using game::TipGiftInfo;
using game::TipGiftType;
using game::TipGuideInfo;
using game::TipGuideType;
using game::TipInfo;

class TipTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 1);
    AddFactory(1);
    AddProducts(0.5f);
  }
  static void AddGift(int32_t index, TipGiftType type) {
    auto& row = Put<game::RefTipGift>(index);
    row.Index = index;
    row.TipGiftType = type;
    row.Desc = "Your workers found some spare cash!";
  }
  // The time is the guide's cooldown in seconds of play, after which it may be offered.
  static void AddGuide(int32_t index, TipGuideType type, float time) {
    auto& row = Put<game::RefTipGuide>(index);
    row.Index = index;
    row.TipGuideType = type;
    row.IconStr = "guide_shop";
    row.Time = time;
  }
  static game::TipMgr& Tips() { return game::TipMgr::Instance(); }
  static void Start() {
    StartEconomy();
    Tips().Init();
  }
  // Frames of 1/10 s; the ShowTip messages seen, with their play time.
  struct Shown {
    float at;
    // Not owned: the manager's lists hold the tips.
    TipInfo* tip;
  };
  // The start value only shifts the reported times, so that a test can go on counting over several
  // runs. The manager's own timers simply continue.
  static std::vector<Shown> Run(float seconds, BusRecorder& bus, float start = 0) {
    std::vector<Shown> shown;
    // Rounded to whole frames, since 0.1 has no exact binary form: 129.9 seconds give 1299 frames.
    const int frames = static_cast<int>(seconds * 10 + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      // Cleared before each frame, so that what is found afterwards was sent in that frame and
      // gets the right time.
      bus.Clear();
      Tips().Update(0.1f);
      for (const auto& e : bus.entries)
        if (e.type == SendType::ShowTip) shown.push_back({start + i * 0.1f, Arg<TipInfo*>(&e, 0)});
    }
    return shown;
  }
};

TEST_F(TipTest, TheFirstGiftIsCashAt130SecondsAndGoldenOnesFollowTheResearch) {
  AddGift(1, TipGiftType::Cash);
  AddGift(2, TipGiftType::GoldProduct);
  // Research that makes the golden-product bonus 1: its gift every 130 s.
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::GoldProduct, 1.0f);
  Start();
  // Level 1 switches the research bonus on, which the assertion below confirms before any time
  // runs.
  game::UpgradeMgr::Instance().upgradeDic.at(game::UpgradeType::Common).at(0)->SetLv(1);
  ASSERT_FLOAT_EQ(game::UpgradeMgr::Instance().GetProfit(game::ProfitType::GoldProduct), 1.0f);
  BusRecorder bus({SendType::ShowTip});
  std::vector<Shown> shown = Run(129.9f, bus);
  EXPECT_TRUE(shown.empty());
  // Two more frames carry the play time across 130 seconds.
  shown = Run(0.2f, bus, 129.9f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(static_cast<TipGiftInfo*>(shown[0].tip)->GiftType(), TipGiftType::Cash);
  EXPECT_EQ(Tips().tipGift.curShowCount, 1);
  // Hand it back, then the golden gift at 180 s; the next one 130 s later.
  shown[0].tip->Recycle();
  // The golden timer has run since the start, alongside the cash gift, so only 50 more seconds are
  // needed to reach 180.
  shown = Run(50.0f, bus, 130.1f);
  ASSERT_EQ(shown.size(), 1u);
  // The tolerance is one frame plus the rounding of the added float steps.
  EXPECT_NEAR(shown[0].at, 180.0f, 0.15f);
  EXPECT_EQ(static_cast<TipGiftInfo*>(shown[0].tip)->GiftType(), TipGiftType::GoldProduct);
  EXPECT_FLOAT_EQ(Tips().tipGift.goldTime, 130.0f);
  shown[0].tip->Recycle();
}

TEST_F(TipTest, TwoGiftsOnScreenStopBothTimersUntilOneIsHandedBack) {
  AddGift(1, TipGiftType::Cash);
  Start();
  Tips().tipGift.firstGift = true;
  BusRecorder bus({SendType::ShowTip});
  auto& gift = Tips().tipGift;
  // Called directly, without waiting for a timer, to put two gifts on screen.
  gift.RandomTip();
  gift.RandomTip();
  EXPECT_EQ(gift.curShowCount, 2);
  EXPECT_EQ(gift.curTime, 0);
  // Ten minutes is far longer than either wait, so silence here means that the timers stand still.
  EXPECT_TRUE(Run(600, bus).empty());
  EXPECT_EQ(gift.curTime, 0);
  EXPECT_EQ(gift.curGoldTime, 0);
  // Both gifts come from the single row, so one object stands for two on screen and each Recycle
  // takes one away.
  gift.infoList[0]->Recycle();
  EXPECT_EQ(gift.curShowCount, 1);
  Run(1, bus);
  EXPECT_NEAR(gift.curTime, 1.0f, 1e-4);
  // Handed back more often than shown: never below none on screen.
  gift.infoList[0]->Recycle();
  gift.infoList[0]->Recycle();
  EXPECT_EQ(gift.curShowCount, 0);
}

TEST_F(TipTest, LaterGiftRollsOfferCashAboutHalfOfTheTime) {
  AddGift(1, TipGiftType::Cash);
  Start();
  auto& gift = Tips().tipGift;
  BusRecorder bus({SendType::ShowTip});
  // The first gift is certain to be cash, so the flag is cleared to test the later rolls alone.
  gift.firstGift = false;
  int offered = 0;
  for (int i = 0; i < 1000; ++i) {
    bus.Clear();
    gift.RandomTip();
    if (!bus.entries.empty()) {
      ++offered;
      // Handed back after each offer, so that the number on screen does not build up over the
      // rolls.
      gift.infoList[0]->Recycle();
    }
  }
  // For 1000 even rolls the standard deviation is about 16, so a margin of 70 on each side of 500
  // is more than four of them.
  EXPECT_GT(offered, 430);
  EXPECT_LT(offered, 570);
}

TEST_F(TipTest, GiftRewardsAreIncomeTimesTenTo29TimesTheKindsFactor) {
  AddGift(1, TipGiftType::Cash);
  AddGift(2, TipGiftType::GoldProduct);
  Start();
  Factories().FactorysPerSecondIncome = 1000;
  auto& gift = Tips().tipGift;
  // Repeated because the multiplier is random and one draw would say little about its limits.
  for (int i = 0; i < 200; ++i) {
    const double cash = gift.GetGiftTip(TipGiftType::Cash)->GetRewardCount();
    const double gold = gift.GetGiftTip(TipGiftType::GoldProduct)->GetRewardCount();
    // The cash factor is 0.3: 1000 * 10 * 0.3 = 3000 at the least and 1000 * 29 * 0.3 = 8700 at
    // the most. The golden factor is 3, ten times as much.
    ASSERT_GE(cash, 3000.0);
    ASSERT_LE(cash, 8700.0);
    // Only multiples of 300 may occur, so the multiplier is a whole number.
    ASSERT_DOUBLE_EQ(std::fmod(cash, 300.0), 0.0);
    ASSERT_GE(gold, 30000.0);
    ASSERT_LE(gold, 87000.0);
  }
  // No income, no gift worth a negative or undefined amount.
  Factories().FactorysPerSecondIncome = -5;
  EXPECT_EQ(gift.GetGiftTip(TipGiftType::Cash)->GetRewardCount(), 0.0);
}

TEST_F(TipTest, AResearchTableThatMakesTheGoldenWaitNegativeKeepsAFloor) {
  AddGift(2, TipGiftType::GoldProduct);
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::GoldProduct, 100.0f);
  Start();
  game::UpgradeMgr::Instance().upgradeDic.at(game::UpgradeType::Common).at(0)->SetLv(1);
  // RandomGold sets the next golden wait. A bonus of 1 gives 130 seconds; one of 100 would take it
  // below zero, so kMinGoldTime applies instead.
  Tips().tipGift.RandomGold();
  EXPECT_FLOAT_EQ(Tips().tipGift.goldTime, game::TipGift::kMinGoldTime);
}

class TipGuideTest : public TipTest {
 protected:
  // Takes the position in the list, not the row's Index, and at() throws beyond the end. The cast
  // holds because this list contains guides only.
  static TipGuideInfo& Guide(size_t i) { return *static_cast<TipGuideInfo*>(Tips().tipGuide.infoList.at(i).get()); }
};

TEST_F(TipGuideTest, GuidesAreOfferedAtMostTwiceAndFarmGuidesNever) {
  AddGuide(1, TipGuideType::Shop, 60);
  AddGuide(2, TipGuideType::Spin, 60);
  AddGuide(3, TipGuideType::Farm, 0);
  Start();
  // The Farm row gets no entry, which is how such a guide is never offered.
  ASSERT_EQ(Tips().tipGuide.infoList.size(), 2u);
  BusRecorder bus({SendType::ShowTip, SendType::TryResetTipGuide});
  // The first draw at 120 s of play.
  std::vector<Shown> shown = Run(119.9f, bus);
  EXPECT_TRUE(shown.empty());
  // Both cooldowns ended at 60 seconds, but the draw itself comes only at 120.
  shown = Run(0.2f, bus);
  ASSERT_EQ(shown.size(), 1u);
  auto* first = static_cast<TipGuideInfo*>(shown[0].tip);
  // Opened (its button) and its window closed.
  first->Click();
  first->Recycle();
  EXPECT_FALSE(first->IsShow());
  EXPECT_EQ(game::LocalSave::GetInt(TipInfo::GetSaveKey("TIP_GUIDE_KEY", first->refTipGuide->Index)), 1);
  // Only the other guide comes next.
  shown = Run(240, bus);
  // The second guide stays open during these 240 seconds, and no further one is offered meanwhile.
  ASSERT_EQ(shown.size(), 1u);
  auto* second = static_cast<TipGuideInfo*>(shown[0].tip);
  EXPECT_NE(second, first);
  // Every guide opened once: both return, once more each.
  second->Click();
  second->Recycle();
  EXPECT_TRUE(first->IsShow());
  EXPECT_TRUE(second->IsShow());
  // The second showing of each, after which both have used up their two.
  for (TipGuideInfo* g : {first, second}) {
    g->Click();
    g->Recycle();
  }
  EXPECT_FALSE(Tips().tipGuide.IsCanShow());
  EXPECT_TRUE(Run(600, bus).empty());
  // The counts survive a restart: nothing is offered then either.
  game::SingletonRegistry::ResetAll();
  // The new manager reads the counts back from LocalSave. The pointers first and second belong to
  // the old one and are not used again.
  Start();
  EXPECT_FALSE(Tips().tipGuide.IsCanShow());
}

TEST_F(TipGuideTest, AResearchGuideWaitsForAResearchThatCanBeBought) {
  AddGuide(1, TipGuideType::Research, 10);
  AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::GoldProduct, 1.0f, 1000000);
  Start();
  Currency().SetGold(0);
  BusRecorder bus({SendType::ShowTip});
  // The guide's 10 seconds are long over, so only the missing cash holds it back.
  EXPECT_TRUE(Run(600, bus).empty());
  Currency().SetGold(1e12);
  ASSERT_GT(game::UpgradeMgr::Instance().GetCanUpgradeCount(), 0);
  // 120 seconds cover one draw, hence exactly one offer.
  EXPECT_EQ(Run(120, bus).size(), 1u);
}

TEST_F(TipGuideTest, AGuidesCooldownRunsOnlyWhileItMayStillShow) {
  AddGuide(1, TipGuideType::Shop, 30);
  AddGuide(2, TipGuideType::Spin, -5);
  Start();
  BusRecorder bus({SendType::ShowTip});
  // One frame short of the 30 seconds; the next run crosses them.
  Run(29.9f, bus);
  EXPECT_FALSE(Guide(0).canUse);
  // A negative time from the table waits nothing.
  EXPECT_TRUE(Guide(1).canUse);
  Run(0.2f, bus);
  EXPECT_TRUE(Guide(0).canUse);
  EXPECT_EQ(Guide(0).GetIconStr(true, 0), "tip!03");
  // With false the row's own IconStr comes back, with true a name that is not taken from the row.
  EXPECT_EQ(Guide(0).GetIconStr(false, 0), "guide_shop");
}

}  // namespace
}  // namespace economytest
