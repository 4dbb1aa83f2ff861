/*
 * Tests the advert-free period and the reward counters that NotAdsMgr keeps, and the two functions
 * that turn them into a text line and a button look. The fixture moves a test clock and feeds the
 * manager frames by hand, so days pass at once. Results are read from the manager, from LocalSave
 * and from messages counted on the bus. Tests that depend on the period call Init first, since it
 * restores the stored times; the tests on the counters alone do without it.
 */
#include "goals/not_ads_mgr.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "core/send.h"
#include "core/time_mgr.h"
#include "engine/core/log.h"
#include "goals/goals_hooks.h"
#include "goals/reward_plus_logic.h"
#include "support/game_fixture.h"

namespace {

using game::NotAdsMgr;
using game::SendType;

// Counts one message kind on the bus.
struct MessageCounter {
  explicit MessageCounter(SendType type) : type(type) {
    // The callback holds this object's address, so a counter must stay where it was built and sees
    // only messages sent during its lifetime.
    game::Send::RegisterMsg(type, game::BroadcastCallBack(this, &MessageCounter::On));
  }
  // Builds the callback again from the same object and method to take it off the bus, which would
  // otherwise keep calling a destroyed counter.
  ~MessageCounter() { game::Send::UnregisterMsg(type, game::BroadcastCallBack(this, &MessageCounter::On)); }
  void On(const game::Objs&) { ++count; }
  SendType type;
  int count = 0;
};

class NotAdsMgrTest : public testsupport::GameFixture {
 protected:
  NotAdsMgr& Mgr() { return NotAdsMgr::Instance(); }
  void Frames(double seconds) {
    // Rounded to whole frames at 60 a second: 5.1 seconds give 306 frames. The clock moves before
    // each update, so the manager sees the new time in that same frame.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Clock().Advance(1.0 / 60);
      Mgr().m_Update(1.0f / 60);
    }
  }
  static int64_t Now() { return game::TimeMgr::GetTimeStamp(true); }
};

TEST_F(NotAdsMgrTest, ABoughtPeriodRunsSevenDaysAndItsEndIsNoticedWithinSeconds) {
  MessageCounter changes(SendType::LimitNotAdMsg);
  Mgr().Init();
  EXPECT_FALSE(Mgr().CanSkipAD());
  EXPECT_EQ(changes.count, 0);

  Mgr().SetLimit(7);
  // 7 * 86400 is 604800 seconds; the tolerance of one absorbs the rounding to whole seconds.
  EXPECT_NEAR(static_cast<double>(Mgr().GetLimitTime()), 7 * 86400.0, 1.0);
  EXPECT_TRUE(Mgr().CanSkipAD());
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(game::LocalSave::GetString("Last_Remove_AD_Time"), std::to_string(Now()));
  EXPECT_EQ(game::LocalSave::GetString("Remove_AD_Time"), std::to_string(Mgr().RemoveADTime()));

  Frames(60);
  EXPECT_EQ(changes.count, 1) << "no change while the period runs";
  // The clock jumps to the end without a frame in between. The 5.1 seconds of frames after it give
  // the manager time to notice, and the end sends the second message.
  Clock().Advance(static_cast<double>(Mgr().GetLimitTime()));
  Frames(5.1);
  EXPECT_FALSE(Mgr().CanSkipAD());
  EXPECT_EQ(changes.count, 2);
}

TEST_F(NotAdsMgrTest, StartUpRestoresThePeriodFromTheStoredTimes) {
  struct Case {
    const char* last;
    std::string end;
    bool running;
  };
  // An end one hour ahead still runs, an end one second ago is over, and text that is no number
  // counts as no period.
  const Case cases[] = {
      {"0", std::to_string(Now() + 3600), true},
      {"0", std::to_string(Now() - 1), false},
      {"not a number", "neither", false},
  };
  for (const auto& c : cases) {
    // Each row needs a new manager, so that Init works from the stored strings and not from what
    // the row before left in memory.
    game::SingletonRegistry::ResetAll();
    MessageCounter changes(SendType::LimitNotAdMsg);
    game::LocalSave::SetString("Last_Remove_AD_Time", c.last);
    game::LocalSave::SetString("Remove_AD_Time", c.end);
    Mgr().Init();
    EXPECT_EQ(Mgr().CanSkipAD(), c.running) << c.end;
    // Restoring a running period is announced once; finding none is not announced.
    EXPECT_EQ(changes.count, c.running ? 1 : 0) << c.end;
  }
}

TEST_F(NotAdsMgrTest, AClockSetBackBeforeThePurchaseSuspendsThePeriod) {
  Mgr().Init();
  Mgr().SetLimit(7);
  // One hour before the purchase, so the start of the period is checked as well as its end. Moving
  // on by 3601 seconds lands one second after the purchase.
  Clock().Advance(-3600);
  EXPECT_FALSE(Mgr().CanSkipAD());
  EXPECT_FALSE(Mgr().CanUse());
  EXPECT_TRUE(Mgr().m_limitNotAds) << "the running flag itself stays";
  Clock().Advance(3601);
  EXPECT_TRUE(Mgr().CanSkipAD());
}

TEST_F(NotAdsMgrTest, CappedActionsStopAtTheirCapAndOthersNever) {
  struct Case {
    const char* name;
    int32_t cap;
    // False for actions that have a cap number to display but are not stopped by it.
    bool capped;
  };
  const Case cases[] = {
      {"Spin", 10, true},          {"FreeUpgrade", 10, true}, {"FreeDiamond", 10, true},
      {"FreeCeoUpgrade", 5, true}, {"Offline", 10, false},    {"TipGift", 10, false},
  };
  MessageCounter changes(SendType::RewadPlusCountChange);
  for (const auto& c : cases) {
    EXPECT_EQ(Mgr().GetMaxRewardPlusCount(c.name), c.cap) << c.name;
    // Stops one short of the cap, then reaches it, then goes far beyond: 9, 10 and 50 for Spin.
    // The stored count is not cut off at the cap.
    Mgr().AddRewardPlusCount(c.name, c.cap - 1);
    EXPECT_FALSE(Mgr().IsMaxRewardPlusCount(c.name)) << c.name;
    Mgr().AddRewardPlusCount(c.name, 1);
    EXPECT_EQ(Mgr().IsMaxRewardPlusCount(c.name), c.capped) << c.name;
    Mgr().AddRewardPlusCount(c.name, 40);
    EXPECT_EQ(Mgr().IsMaxRewardPlusCount(c.name), c.capped) << c.name;
    EXPECT_EQ(game::LocalSave::GetInt(std::string("Reward_Plus_") + c.name), c.cap + 40) << c.name;
  }
  // Six names with three additions each: one message a call, whatever the amount.
  EXPECT_EQ(changes.count, 18);
}

TEST_F(NotAdsMgrTest, TheDailyResetClearsOnlyTheCappedCounters) {
  eng::LogCapture cap;
  // Five is exactly the cap of FreeCeoUpgrade, so that one stands at its cap before the reset.
  for (const char* name : {"Spin", "FreeCeoUpgrade", "Offline"}) Mgr().AddRewardPlusCount(name, 5);
  MessageCounter changes(SendType::RewadPlusCountChange);
  Mgr().ResetRewardPlusCount();
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "ResetDay"));
  EXPECT_EQ(Mgr().GetRewardPlusCount("Spin"), 0);
  EXPECT_EQ(Mgr().GetRewardPlusCount("FreeCeoUpgrade"), 0);
  EXPECT_EQ(Mgr().GetRewardPlusCount("Offline"), 5);
  EXPECT_FALSE(Mgr().IsMaxRewardPlusCount("FreeCeoUpgrade"));
  // The counter was built after the additions, so this is the reset's own message: one for the
  // whole reset, not one for each name.
  EXPECT_EQ(changes.count, 1);
}

TEST_F(NotAdsMgrTest, TheNoAdsOfferIsPushedOnlyWhileItCanHelp) {
  int opened = 0;
  bool plus = false;
  game::GoalsHooks::Instance().openNotAdsWindow = [&] { ++opened; };
  // The hook reads the local by reference, so changing plus later changes the answer without
  // installing a new hook.
  game::GoalsHooks::Instance().isRemoveADPlus = [&] { return plus; };
  Mgr().Init();
  Mgr().ShowPush();
  EXPECT_EQ(opened, 0) << "no pushes left";
  Mgr().SetNotAdsPushCount(2);
  Mgr().ShowPush();
  EXPECT_EQ(opened, 1);
  // A push that opens the window uses up one of the two and stores the rest.
  EXPECT_EQ(game::LocalSave::GetInt("NotAdsPush"), 1);
  plus = true;
  Mgr().ShowPush();
  EXPECT_EQ(opened, 1) << "every advertisement already removed";
  plus = false;
  Mgr().SetLimit(7);
  Mgr().ShowPush();
  EXPECT_EQ(opened, 1) << "the period already runs";
  // The two refused pushes cost nothing.
  EXPECT_EQ(Mgr().NotAdsPushCount(), 1);
}

TEST_F(NotAdsMgrTest, TheCounterLineAndTheButtonLookFollowCountsPeriodAndRemoval) {
  Mgr().Init();
  Mgr().AddRewardPlusCount("Spin", 3);
  auto line = game::RewardPlusTextFor("Spin", false);
  EXPECT_EQ(line.key, "Number of ads {0}");
  // What is left over the cap: 10 - 3 = 7.
  EXPECT_EQ(line.part, "7/10");
  EXPECT_EQ(game::RewardPlusTextFor("Spin", true).key, "Number of free {0}");
  EXPECT_EQ(game::RewardPlusTextFor("Offline", false).part, "10/10");

  using game::RewardPlusLook;
  EXPECT_EQ(game::RewardPlusLookFor("Spin", true, false), RewardPlusLook::Ad);
  EXPECT_EQ(game::RewardPlusLookFor("Spin", true, true), RewardPlusLook::Free);
  // Brings Spin to 3 + 7 = 10, its cap.
  Mgr().AddRewardPlusCount("Spin", 7);
  EXPECT_EQ(game::RewardPlusLookFor("Spin", true, true), RewardPlusLook::Countdown) << "the cap binds even when free";
  EXPECT_EQ(game::RewardPlusLookFor("Spin", false, false), RewardPlusLook::Ad) << "no countdown text to show";
  Mgr().SetLimit(7);
  // The running period makes the action free although the caller passes false.
  EXPECT_EQ(game::RewardPlusTextFor("Spin", false).key, "Number of free {0}");
  EXPECT_EQ(game::RewardPlusTextFor("Spin", false).part, "0/10");
  EXPECT_EQ(game::RewardPlusLookFor("FreeUpgrade", true, false), RewardPlusLook::Free);
}

}  // namespace
