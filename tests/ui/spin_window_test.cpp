// The lucky wheel played through the raycast: the sectors laid out on the
// wheel, a watched video turning it three times plus the way to the drawn
// sector, the payout and its flying coins, the buttons ignored while it
// turns, the interstitial after closing and the daily cap.
#include <gtest/gtest.h>

#include <cmath>

#include "core/send.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "goals/not_ads_mgr.h"
#include "goals/spin_mgr.h"
#include "model_window_fixture.h"
#include "model_windows/spin_window.h"
#include "refdata/ref_goals.h"

namespace {

using game::RewardType;
using game::SpinWindow;
using game::WindowMgr;

// Forces the wheel's draw through the sector weights and checks where the wheel stops, what is
// paid and when. SetUp writes an eight-sector table in which only sector 4 can be drawn, and a
// test changes weights or rows before Open, which starts SpinMgr. A turn runs from the press on
// the spin button through AdFrames, which plays the video, to about three seconds of turning and
// then the payout, which FlyCoins records from the message it listens to.
constexpr const char* kSpin = "Win_SpinWindow/Root/BG/btnHire";
constexpr const char* kClose = "Win_SpinWindow/Root/BG/btnClose";

// Listens for as long as it lives and keeps kinds and counts in step, one entry in each per
// message. It registers its own address, so it must not be copied or moved.
struct FlyCoins {
  FlyCoins() { game::Send::RegisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(this, &FlyCoins::On)); }
  ~FlyCoins() {
    // Asks first, so that a listener outliving the message singleton does not call on it again.
    if (game::Send::HasInstance())
      game::Send::UnregisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(this, &FlyCoins::On));
  }
  void On(const game::Objs& objs) {
    kinds.push_back(std::any_cast<game::CurrencyType>(objs.at(0)));
    counts.push_back(std::any_cast<int32_t>(objs.at(2)));
  }
  std::vector<game::CurrencyType> kinds;
  std::vector<int32_t> counts;
};

// Views() counts from 0 while sectors count from 1, so Views()[3] is sector 4.
class SpinWindowTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    const char* parts[] = {"K", "M", "B"};
    for (int32_t i = 0; i < 3; ++i) {
      auto& units = Put<game::RefUnits>(i);
      units.UnitsID = i;
      units.Part = parts[i];
    }
    // Eight sectors; only sector 4 (a diamond one) can come up unless a
    // test changes the weights.
    for (int32_t i = 1; i <= 8; ++i) {
      auto& row = Put<game::RefSpin>(i);
      row.Index = i;
      row.RewardType = i % 2 == 0 ? RewardType::Diamond : RewardType::Coin;
      // Diamond sectors pay their own index, so sector 4 pays 4. Cash sectors hold seconds of
      // income: sector 3 holds 180, which at an income of 10 pays 1800.
      row.Value = i % 2 == 0 ? i : 60 * i;
      row.Probability = i == 4 ? 1 : 0;
    }
    game::CurrencyMgr::Instance().Init();
    game::FactoryMgr::Instance().FactorysPerSecondIncome = 10;
  }
  // SpinMgr is started here, after the test has finished changing the table.
  SpinWindow* Open() {
    game::SpinMgr::Instance().Init();
    WindowMgr::Instance().OpenWindow<SpinWindow>();
    Seconds(0.35);
    return SpinWindow::Instance();
  }
  // Changes the row in place. The index must be in the table, since the result of Find is
  // dereferenced unchecked.
  static void SetWeight(int32_t index, int32_t weight) { game::RefSpin::cacheMap.Find(index)->get()->Probability = weight; }
  static double Diamonds() { return game::CurrencyMgr::Instance().Diamond(); }
  static double Cash() { return game::CurrencyMgr::Instance().Gold(); }
};

TEST_F(SpinWindowTest, TheSectorsStandOnTheWheelInTableOrder) {
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Views().size(), 8u);
  // Eight sectors stand 360 / 8 = 45 degrees apart, so the fourth is at -3 * 45 = -135.
  EXPECT_FLOAT_EQ(w->Views()[3].angle, -135.0f);
  const std::string sector = w->Views()[2].ItemGO->Path();
  EXPECT_EQ(Text(sector + "/Text"), "1.8K") << "180 s of an income of 10";
  EXPECT_EQ(Text(w->Views()[1].ItemGO->Path() + "/Text"), "2");
  // The rate is the sector's share of all weights: 1 of 1 here, and 0 of 1 for sector 3.
  EXPECT_EQ(Text(w->Views()[3].ItemGO->Path() + "/Rate"), "100.00%");
  EXPECT_EQ(Text(sector + "/Rate"), "0.00%");
}

TEST_F(SpinWindowTest, AWatchedVideoTurnsTheWheelToTheDrawnSectorAndPaysIt) {
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  FlyCoins fly;
  eng::LogCapture cap;
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  ASSERT_TRUE(w->Spinning());
  // The sector is drawn and logged when the turn starts; the wheel then only has to reach it.
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "Get Spin: 4"));
  // Mid-turn: the close and spin buttons do nothing.
  Seconds(1.0);
  ASSERT_TRUE(Driver().Click(kClose).ok);
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  EXPECT_TRUE(w->hasOpen);
  EXPECT_EQ(Diamonds(), 0) << "paid when the turn ends";
  // Together with the second spent above this makes 3.2 seconds, enough for the whole turn.
  Seconds(2.2);
  ASSERT_FALSE(w->Spinning());
  // Sector 4 stands at -135 degrees: from 0 the wheel turns 135 + 1080.
  EXPECT_NEAR(w->WheelAngle(), 135.0f + 1080.0f, 0.01f);
  EXPECT_EQ(Diamonds(), 4);
  EXPECT_EQ(fly.kinds, (std::vector<game::CurrencyType>{game::CurrencyType::Diamond}));
  EXPECT_EQ(fly.counts, (std::vector<int32_t>{4}));
  EXPECT_EQ(cap.Count(eng::LogLevel::Info, "Get Spin: 4"), 1u) << "one turn for one video";
}

TEST_F(SpinWindowTest, ACashSectorPaysSecondsOfIncomeAndFliesTwentyCoins) {
  // With sector 4 at 0, sector 3 has the only weight left, so any positive number makes it
  // certain.
  SetWeight(4, 0);
  SetWeight(3, 5);  // 180 s of income
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  FlyCoins fly;
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  Seconds(3.2);
  EXPECT_EQ(Cash(), 1800);
  // Cash flies a fixed 20 coins whatever the amount, unlike diamonds, where the count equals the
  // payout.
  EXPECT_EQ(fly.counts, (std::vector<int32_t>{20}));
  // A second turn starts from where the first stopped, within one turn.
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  Seconds(3.2);
  EXPECT_EQ(Cash(), 3600);
  // Whole turns drop out of the comparison: sector 3 stands at -90, so the first stop at 90 + 1080
  // = 1170 and any later one both leave 90.
  EXPECT_NEAR(std::fmod(w->WheelAngle(), 360.0f), std::fmod(-w->Views()[2].angle, 360.0f), 0.01f);
}

TEST_F(SpinWindowTest, ClosingAfterTheTurnAsksForAnInterstitial) {
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  eng::LogCapture cap;
  // The wheel is at rest here, so the press that was ignored during a turn now closes the window.
  ASSERT_TRUE(Driver().Click(kClose).ok);
  Seconds(0.5);
  EXPECT_FALSE(w->hasOpen);
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Info, "interstitial"));
}

TEST_F(SpinWindowTest, AtTheDailyCapTheWheelStaysStill) {
  auto& notAds = game::NotAdsMgr::Instance();
  // Uses up the day's count before the window opens, so the press gives the notice instead of a
  // turn.
  notAds.AddRewardPlusCount("Spin", 10);
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  EXPECT_FALSE(w->Spinning());
  EXPECT_EQ(tips, (std::vector<std::string>{"Waiting to refresh!"}));
  EXPECT_EQ(Diamonds(), 0);
}

TEST_F(SpinWindowTest, AFailedVideoTurnsNothing) {
  // Set before the press, as the video it starts will end with this result.
  SetVideoResult(1);
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Driver().Click(kSpin).ok);
  AdFrames(3);
  EXPECT_FALSE(w->Spinning());
  // A video that failed does not use up one of the day's spins.
  EXPECT_EQ(game::NotAdsMgr::Instance().GetRewardPlusCount("Spin"), 0);
}

}  // namespace

namespace {

TEST_F(SpinWindowTest, AShorterTableSpreadsItsSectorsAndHidesTheRest) {
  // Removes the eight default rows; otherwise rows 4 to 8 would remain beside the three new ones.
  game::RefSpin::cacheMap.Clear();
  for (int32_t i = 1; i <= 3; ++i) {
    auto& row = Put<game::RefSpin>(i);
    row.Index = i;
    row.RewardType = RewardType::Coin;
    row.Value = 60;
    row.Probability = 1;
  }
  SpinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Three sectors share the circle at 360 / 3 = 120 degrees each, so the second stands at -120.
  EXPECT_FLOAT_EQ(w->Views()[1].angle, -120.0f);
  EXPECT_TRUE(w->Views()[2].ItemGO->ActiveSelf());
  // The window keeps all eight views whatever the table's length, and those without a row are
  // switched off.
  for (size_t i = 3; i < 8; ++i) EXPECT_FALSE(w->Views()[i].ItemGO->ActiveSelf()) << i;
}

}  // namespace
