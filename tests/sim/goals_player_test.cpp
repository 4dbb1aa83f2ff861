// What the bot takes from the missions, the sign-in and the gift tips, on
// small tables with the real managers.
#include <gtest/gtest.h>

#include <limits>

#include "economy/economy_fixture.h"
#include "goals/mission_mgr.h"
#include "goals/sign_mgr.h"
#include "goals/tip_mgr.h"
#include "sim/goals_player.h"

namespace {

constexpr double kStays = std::numeric_limits<double>::infinity();

// The rows are put in place before the economy and the managers start, so Init finds them.
class GoalsPlayerTest : public economytest::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    const int32_t diamonds[] = {5, 8};
    for (int32_t day = 1; day <= 2; ++day) {
      auto& row = Put<game::RefSign>(day);
      row.Day = day;
      // The array counts from 0 and the days from 1: day 1 pays 5 diamonds, day 2 pays 8.
      row.RewardType = game::RewardType::Diamond;
      row.RewardNum = diamonds[day - 1];
    }
    auto& gift = Put<game::RefTipGift>(1);
    gift.Index = 1;
    gift.TipGiftType = game::TipGiftType::Cash;
    StartEconomy();
    game::MissionMgr::Instance().Init();
    game::SignMgr::Instance().Init();
    game::TipMgr::Instance().Init();
  }
  // The player writes its results here while the test reads them, so the report has to outlive
  // every player built on it.
  game::SimReport report;
};

TEST_F(GoalsPlayerTest, ClaimsTheDaysSignInOnceADay) {
  game::GoalsPlayer player(report);
  player.Start(0);
  player.Play(0, kStays);
  player.Play(1, kStays);
  EXPECT_EQ(report.signIns, 1);
  EXPECT_DOUBLE_EQ(Currency().Diamond(), 5);
  // The calendar clock and the seconds given to Play are separate: a new day begins here while
  // Play's time only moves from 1 to 2.
  Clock().Advance(24 * 3600);
  player.Play(2, kStays);
  EXPECT_EQ(report.signIns, 1) << "the calendar is looked at once a minute";
  player.Play(61, kStays);
  EXPECT_EQ(report.signIns, 2);
  // 5 for the first day and 8 for the second.
  EXPECT_DOUBLE_EQ(report.signDiamonds, 13);
}

TEST_F(GoalsPlayerTest, TakesAnOfferedGiftWithThePlainButton) {
  // With an income of 1000 the bounds below are 1000 x 10 x 0.3 = 3000 and 1000 x 29 x 0.3 = 8700.
  Factories().FactorysPerSecondIncome = 1000;
  game::GoalsPlayer player(report);
  auto& gifts = game::TipMgr::Instance().tipGift;
  gifts.RandomTip();  // the first gift is always cash
  ASSERT_EQ(gifts.curShowCount, 1);
  player.Play(0, kStays);
  EXPECT_EQ(report.tips, 1);
  // Income x 10..29 x 0.3, paid once; the tip goes back to its group.
  EXPECT_GE(report.tipCash, 3000);
  EXPECT_LE(report.tipCash, 8700);
  EXPECT_DOUBLE_EQ(Currency().Gold(), report.tipCash);
  EXPECT_EQ(gifts.curShowCount, 0);
  player.Play(1, kStays);
  EXPECT_EQ(report.tips, 1);
}

TEST_F(GoalsPlayerTest, CollectsAMissionOnceItIsDone) {
  game::GoalsPlayer player(report);
  // Without income only a play-time mission is offered: 5 to 8 minutes.
  const game::MissionInfo* slot = nullptr;
  // The manager keeps ownership; `slot` only points into its list.
  for (const auto& s : game::MissionMgr::Instance().CurMissionList)
    if (s->MissionType() == game::MissionType::PlayTime) slot = s.get();
  ASSERT_NE(slot, nullptr);
  // Reward and target are copied while the mission is still in its slot; the pointer is not used
  // once the mission is collected.
  const int32_t reward = slot->Reward();
  const auto minutes = static_cast<int32_t>(slot->TargetValue());
  // Sends one minute fewer than the target: for 5 minutes `m` runs from 0 to 3, four messages. The
  // mission must stay open until the single message further down.
  for (int32_t m = 0; m + 1 < minutes; ++m)
    game::Send::SendMsg(game::SendType::MissionValueAdd, {game::MissionType::PlayTime, 1.0, 0});
  player.Play(0, kStays);
  EXPECT_EQ(report.missions, 0);
  game::Send::SendMsg(game::SendType::MissionValueAdd, {game::MissionType::PlayTime, 1.0, 0});
  player.Play(1, kStays);
  EXPECT_EQ(report.missions, 1);
  // The first Play also claims the sign-in, so its diamonds are taken off before comparing with
  // the mission's reward.
  EXPECT_DOUBLE_EQ(Currency().Diamond() - report.signDiamonds, reward) << "the day's sign-in aside";
  EXPECT_DOUBLE_EQ(report.missionDiamonds, reward);
}

}  // namespace
