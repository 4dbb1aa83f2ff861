// The flying reward over the main window and the offer window it opens.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "economy/boost_mgr.h"
#include "hud/fly_reward_window.h"
#include "hud_fixture.h"
#include "refdata/tool_mgr.h"

namespace {

using economytest::BusRecorder;
using game::FlyRewardType;
using game::SendType;

// Drives the flying reward with bus messages and simulated time, from its appearance to the
// payout. Ready opens the HUD and starts income, without which a reward refuses to show.
// ShowFlyReward then picks a type and sends the reward drifting in; a tap or a timeout ends in
// HideFlyReward, which frees the turn for the next one. A tap also opens the offer window, whose
// Grant pays cash or starts a power-up. Play advances the boost manager together with the frames,
// since the manager's clock decides when rewards come.
class HudFlyRewardTest : public uitest::HudTest {
 protected:
  void Ready() {
    OpenHud();
    UnlockFirstFloor();
    fly = main->flyRewardProxy.get();
    ASSERT_NE(fly, nullptr);
    ASSERT_NE(fly->ItemGO, nullptr);
    ASSERT_GT(Eco::Factories().FactorysPerSecondIncome, 0);
  }
  // Frames of game time with the boost manager's clock, as the game runs them.
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 60.1 s gives 3606 frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The step matches the 60 frames per second used above, which keeps the manager's countdown
      // in line with the seconds asked for.
      game::BoostMgr::Instance().Update(1.0f / 60.0f);
      Frames(1);
    }
  }
  game::FlyRewardProxy* fly = nullptr;
};

TEST_F(HudFlyRewardTest, RunningPowerUpsAreNeverOffered) {
  Ready();
  struct Case {
    bool boost;
    bool autoCollect;
    std::set<FlyRewardType> offered;
  };
  // The rows cover the four combinations of the two flags. Cash stays in every set, so there is
  // something to offer even when both power-ups run.
  for (const Case& c : {Case{false, false, {FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect}},
                        Case{true, false, {FlyRewardType::Coin, FlyRewardType::AutoCollect}},
                        Case{false, true, {FlyRewardType::Coin, FlyRewardType::Boost}},
                        Case{true, true, {FlyRewardType::Coin}}}) {
    Eco::Factories().BoostOpen = c.boost;
    Eco::Factories().AutoCollect = c.autoCollect;
    std::set<FlyRewardType> seen;
    // The type is drawn at random, so the set is collected over many draws. If three types are
    // equally likely, the chance that 60 draws miss a given one is (2/3)^60, about 3 in 100
    // billion.
    for (int i = 0; i < 60; ++i) {
      game::Send::SendMsg(SendType::ShowFlyReward);
      seen.insert(fly->curRewardType);
      // Only the chosen model shows.
      const char* model = fly->curRewardType == FlyRewardType::Coin    ? "Bonus_3"
                          : fly->curRewardType == FlyRewardType::Boost ? "Bonus_2"
                                                                       : "Bonus_1";
      for (eng::GameObject* m : fly->rewardModelList) EXPECT_EQ(m->ActiveSelf(), m->Name() == model);
    }
    EXPECT_EQ(seen, c.offered) << c.boost << c.autoCollect;
  }
  // The last row leaves both power-ups running, so the final draw is cash, worth 300 seconds of
  // income: at 2 per second the reward is 600.
  EXPECT_DOUBLE_EQ(fly->reward, fly->curRewardType == FlyRewardType::Coin
                                    ? Eco::Factories().FactorysPerSecondIncome * 300
                                    : 0.0);
}

TEST_F(HudFlyRewardTest, AnUntouchedRewardLeavesAfterThirtySecondsAndTheNextComesAMinuteLater) {
  Ready();
  BusRecorder bus({SendType::ShowFlyReward, SendType::HideFlyReward});
  // Time runs on from here without a reset. The reward comes at about 60 s, starts leaving at 90
  // s, is hidden at 92 s, and the next comes at 152 s. The checks fall at 60.1, 89.6, 90.6, 92.7,
  // 151.7 and 153.2 s, on either side of those moments.
  Play(60.1);
  ASSERT_EQ(bus.Count(SendType::ShowFlyReward), 1u) << "the first one a minute into play";
  EXPECT_TRUE(fly->Visible());
  Play(29.5);
  EXPECT_TRUE(fly->Visible());
  EXPECT_FALSE(fly->isRecycle);
  Play(1.0);
  EXPECT_TRUE(fly->isRecycle) << "leaving after 30 s";
  EXPECT_EQ(bus.Count(SendType::HideFlyReward), 0u) << "the leave takes 2 s";
  Play(2.1);
  EXPECT_FALSE(fly->Visible());
  EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
  Play(59.0);
  EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1u);
  Play(1.5);
  EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 2u) << "60 s after the hide";
}

TEST_F(HudFlyRewardTest, WithoutIncomeNothingShowsAndTheTurnIsHandedBack) {
  OpenHud();
  fly = main->flyRewardProxy.get();
  BusRecorder bus({SendType::HideFlyReward});
  // The manager did not send this message itself, so the flag is raised by hand; otherwise finding
  // it false at the end would prove nothing.
  game::BoostMgr::Instance().IsShowFly = true;
  game::Send::SendMsg(SendType::ShowFlyReward);
  EXPECT_FALSE(fly->Visible());
  // A refused show must still announce the hide, or the turn would stay taken and no later reward
  // could come.
  EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
  EXPECT_FALSE(game::BoostMgr::Instance().IsShowFly) << "the next one can come";
}

TEST_F(HudFlyRewardTest, ItDriftsInAndHoversAlongItsPoints) {
  Ready();
  game::Send::SendMsg(SendType::ShowFlyReward);
  EXPECT_NEAR(fly->Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(fly->Position().y, -1.0f, 1e-4f);
  // The drift takes 2 s; the extra 0.05 s is three frames, enough to arrive but too short to move
  // far from the first point.
  Play(2.05);
  EXPECT_NEAR(fly->Position().x, 2.0f, 0.05f) << "arrived at the first hover point";
  EXPECT_NEAR(fly->Position().y, 2.0f, 0.05f);
  EXPECT_EQ(fly->dir, -1) << "the first hover has started";
  Play(4.05);
  const glm::vec2 at = fly->Position();
  bool onPoint = false;
  // The next point is not known in advance, so being within 0.05 of any entry in the list counts
  // as arrived. The cast to vec2 leaves depth out of the distance.
  for (const glm::vec3& p : fly->posList) onPoint |= glm::length(at - glm::vec2(p)) < 0.05f;
  EXPECT_TRUE(onPoint) << at.x << "," << at.y;
  // Compares the hover target with the arrival point (2, 2), so a reward that picked its own place
  // again would fail.
  EXPECT_NE(glm::vec2(fly->repePos), glm::vec2(2.0f, 2.0f)) << "a different point";
}

TEST_F(HudFlyRewardTest, ATapHidesItAndOpensTheOfferForItsType) {
  Ready();
  Eco::Factories().BoostOpen = true;
  Eco::Factories().AutoCollect = true;  // cash only
  game::Send::SendMsg(SendType::ShowFlyReward);
  Frames(2);
  // Created after the reward is showing, so the single hide counted below comes from the tap.
  BusRecorder bus({SendType::HideFlyReward});
  Click(fly->btnReward);
  Frames(30);
  EXPECT_FALSE(fly->Visible());
  EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
  game::FlyRewardWindow* window = game::FlyRewardWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->hasOpen);
  EXPECT_EQ(window->curType, FlyRewardType::Coin);
  // The amount must reach the window unchanged: the same 300 seconds of income that the flying
  // reward was worth.
  EXPECT_DOUBLE_EQ(window->reward, Eco::Factories().FactorysPerSecondIncome * 300);
  EXPECT_EQ(window->txtAmount->GetText(), game::ToolMgr::Instance().ACNum(window->reward, false, 3));
  EXPECT_EQ(window->txtTitle->GetText(), "Free Cash");
  EXPECT_EQ(window->imgIcon->Sprite(), "Atlas/UI/coin_34");
}

TEST_F(HudFlyRewardTest, EachOfferShowsItsTextsAndGrantsItsReward) {
  Ready();
  struct Case {
    FlyRewardType type;
    const char* title;
    const char* sprite;
    SendType sent;  // GoldChange for cash
  };
  for (const Case& c : {Case{FlyRewardType::Coin, "Free Cash", "Atlas/UI/coin_34", SendType::GoldChange},
                        Case{FlyRewardType::Boost, "Boost", "Atlas/UI/energy", SendType::OpenBoost},
                        Case{FlyRewardType::AutoCollect, "Auto Collect", "Atlas/UI/Bonus_5B", SendType::OpenAutoCollect}}) {
    SCOPED_TRACE(c.title);
    // Opens the offer directly, without a flying reward. Power-ups carry an amount of 0, so the
    // balance check below expects cash to move only for the 5000 offer.
    game::FlyRewardWindow::Open(c.type, c.type == FlyRewardType::Coin ? 5000 : 0);
    Frames(30);
    game::FlyRewardWindow* window = game::FlyRewardWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtTitle->GetText(), c.title);
    EXPECT_EQ(window->imgIcon->Sprite(), c.sprite);
    if (c.type == FlyRewardType::Boost) {
      EXPECT_EQ(window->txtDes->GetText(), "SPEED UP YOUR PRODUCTION FOR 5 MIN!");
      EXPECT_EQ(window->txtTime->GetText(), "5m");
    }
    if (c.type == FlyRewardType::AutoCollect) {
      EXPECT_EQ(window->txtDes->GetText(), "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!");
    }
    const double cash = Eco::Currency().Gold();
    // Starts recording after the window has opened, so the one message counted is sent by Grant.
    BusRecorder bus({c.sent});
    game::FlyRewardWindow::Grant(c.type, window->reward);
    EXPECT_EQ(bus.Count(c.sent), 1u);
    EXPECT_DOUBLE_EQ(Eco::Currency().Gold(), cash + (c.type == FlyRewardType::Coin ? 5000 : 0));
    EXPECT_FALSE(window->hasOpen);
    // Gives the closing window half a second to finish before the next row opens it again.
    Frames(30);
  }
}

TEST_F(HudFlyRewardTest, ABadCashOfferPaysNothing) {
  Ready();
  const double cash = Eco::Currency().Gold();
  // The balance is compared once, after all three grants. A NaN that got in would still be caught,
  // since NaN equals nothing, and -50 must not be taken off the balance either.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -50.0})
    game::FlyRewardWindow::Grant(FlyRewardType::Coin, bad);
  EXPECT_DOUBLE_EQ(Eco::Currency().Gold(), cash);
}

}  // namespace
