/*
 * Tests the daily sign-in: which day may be claimed, what it pays and what is stored. The table
 * has three days, and the stored count of days together with the date of the last claim decides
 * which one is open. Tests set the clock to chosen dates and then ask the manager again, without
 * another Init. Values planted in LocalSave or changed in the table have to be there before Init
 * reads them.
 */
#include "goals/sign_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/local_save.h"
#include "economy/economy_fixture.h"
#include "engine/core/log.h"

namespace {

using game::SendType;

using game::SignMgr;
using game::SignState;

// The fixture's clock starts on 7 March 2026 at 10:00 UTC, in UTC.
class SignMgrTest : public economytest::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // Three different amounts, so that the balance shows which day was paid. Days count from 1,
    // hence the day - 1 in the loop.
    const int32_t cash[] = {500, 1000, 2000};
    for (int32_t day = 1; day <= 3; ++day) {
      auto& row = Put<game::RefSign>(day);
      row.Day = day;
      row.RewardType = game::RewardType::Coin;
      row.RewardNum = cash[day - 1];
    }
    Currency().Init();
  }
  static SignMgr& Mgr() { return SignMgr::Instance(); }
  // The day claimable now, 0 when none.
  static int32_t Claimable() {
    // Asked before the list is searched: a no gives 0, whatever the states in the list say.
    if (!Mgr().HasCanSign()) return 0;
    for (const auto& info : Mgr().signInfoList)
      if (info.signState == SignState::CanSign) return info.refSign->Day;
    return 0;
  }
  // The time given is UTC, also in the test that changes the time zone.
  void At(int y, int m, int d, int h, int min = 0) { Clock().Set(eng::DateTime::FromCivil(y, m, d, h, min)); }
};

TEST_F(SignMgrTest, AClaimPaysItsCashStoresTodayAndTellsTheBus) {
  Mgr().Init();
  // With no stored date the last claim counts as 6 March, one day before the clock's date, so day
  // 1 is open at once.
  EXPECT_EQ(Mgr().LastSignedTime(), "3/6/2026 12:00:00 AM") << "never signed: yesterday";
  ASSERT_EQ(Claimable(), 1);
  EXPECT_EQ(Mgr().GetSignInfo(2)->signState, SignState::SignLock);
  // MissionValueAdd is recorded only to show that it does not come: the exact list of types below
  // would contain it.
  economytest::BusRecorder bus({SendType::TaskValueChange, SendType::SignDayChange, SendType::MissionValueAdd});
  Mgr().TrySign(1);
  EXPECT_EQ(Mgr().SignDay(), 1);
  EXPECT_EQ(Currency().Gold(), 500);
  // Stored as midnight, without the hour of the claim, which is why the next claim depends on the
  // date and not on 24 hours passing.
  EXPECT_EQ(game::LocalSave::GetString("LastSignedTime"), "3/7/2026 12:00:00 AM");
  EXPECT_EQ(game::LocalSave::GetInt("SignInDay"), 1);
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::TaskValueChange, SendType::SignDayChange}))
      << "cash set directly: no mission earnings";
  // The message carries the new number of claimed days.
  EXPECT_EQ(economytest::Arg<int32_t>(bus.Last(SendType::SignDayChange), 0), 1);
  EXPECT_EQ(Mgr().GetSignInfo(1)->signState, SignState::Signed);
  EXPECT_EQ(Mgr().dayInterval, 0);
}

// One claim a local calendar date: each case moves the clock after the
// first claim (7 March, 10:00) and says which day may be claimed then.
struct ClockCase {
  const char* what;
  int day, hour, minute;
  // Day 2 where a claim is open, 0 where none is.
  int32_t claimable;
};

class SignClockTest : public SignMgrTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SignClockTest, OneClaimPerCalendarDate) {
  Mgr().Init();
  Mgr().TrySign(1);
  const ClockCase& c = GetParam();
  At(2026, 3, c.day, c.hour, c.minute);
  EXPECT_EQ(Claimable(), c.claimable) << c.what;
  const double before = Currency().Gold();
  // Tried in every case, also where nothing is claimable: a refused claim must leave both the day
  // and the cash as they were. An accepted one brings 500 to 1500.
  Mgr().TrySign(2);
  EXPECT_EQ(Mgr().SignDay(), c.claimable ? 2 : 1) << c.what;
  EXPECT_EQ(Currency().Gold(), before + (c.claimable ? 1000 : 0)) << c.what;
}

// One minute past midnight is enough, though only 14 hours have passed since the claim. A gap of
// five days still opens just day 2: missed dates neither skip days nor add claims. Dates before
// the claim open nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SignClockTest,
                         ::testing::Values(ClockCase{"later the same day", 7, 23, 59, 0},
                                           ClockCase{"just after midnight", 8, 0, 1, 2},
                                           ClockCase{"days later", 12, 9, 0, 2},
                                           ClockCase{"the clock set back a day", 6, 12, 0, 0},
                                           ClockCase{"the clock set back a month", 1, 12, 0, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SignMgrTest, AClockSetBackNeverGrantsTheSameDateTwice) {
  Mgr().Init();
  At(2026, 3, 9, 10);  // the clock put forward, claimed, then put back
  Mgr().TrySign(1);
  // The last claim is dated the 9th, so nothing opens on the 7th or when the 9th returns; the 10th
  // is the first later date.
  At(2026, 3, 7, 10);
  EXPECT_EQ(Claimable(), 0);
  At(2026, 3, 9, 18);
  EXPECT_EQ(Claimable(), 0) << "the stored date comes round again";
  At(2026, 3, 10, 0);
  EXPECT_EQ(Claimable(), 2);
}

TEST_F(SignMgrTest, AStoredDateFromTheFutureIsToldOnceAndWaitedFor) {
  // Thirteen days ahead of the fixture's clock. Claims stay closed through the 20th and open on
  // the 21st.
  game::LocalSave::SetDate("LastSignedTime", eng::DateTime::FromCivil(2026, 3, 20));
  game::LocalSave::SetInt("SignInDay", 1);
  eng::LogCapture cap;
  Mgr().Init();
  EXPECT_EQ(Claimable(), 0);
  // Asked a second time on purpose: the warning must still have been logged just once.
  EXPECT_EQ(Claimable(), 0);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning,
                      "LastSignedTime 3/20/2026 12:00:00 AM is later than today: no sign-in until that date has passed"),
            1u);
  At(2026, 3, 21, 8);
  EXPECT_EQ(Claimable(), 2);
}

TEST_F(SignMgrTest, BadSavedValuesAreResetToASoundState) {
  game::LocalSave::SetInt("SignInDay", -4);
  game::LocalSave::SetString("LastSignedTime", "not a date");
  // Capturing starts before Init, because that is where the bad values are read and reported.
  eng::LogCapture cap;
  Mgr().Init();
  EXPECT_EQ(Mgr().SignDay(), 0);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "SignInDay -4 is negative: reset to 0"));
  EXPECT_EQ(Claimable(), 1) << "an unreadable date counts as yesterday";
}

TEST_F(SignMgrTest, OnlyTodaysDayCanBeClaimed) {
  Mgr().Init();
  eng::LogCapture cap;
  // Day 2 exists but is still locked, while day 9 has no row at all, which is logged as an error.
  // Neither changes anything.
  Mgr().TrySign(2);
  Mgr().TrySign(9);
  EXPECT_EQ(Mgr().SignDay(), 0);
  EXPECT_EQ(Currency().Gold(), 0);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "signInfo is null:9"));
  Mgr().TrySign(1);
  Mgr().TrySign(1);
  EXPECT_EQ(Currency().Gold(), 500) << "paid once";
}

TEST_F(SignMgrTest, ADiamondDayPaysDiamondsAndAnItemDayNothing) {
  // Changes the table rows in place, before Init builds its list from them.
  game::RefSign::cacheMap.Find(1)->get()->RewardType = game::RewardType::Diamond;
  game::RefSign::cacheMap.Find(1)->get()->RewardNum = 5;
  auto& item = *game::RefSign::cacheMap.Find(2)->get();
  item.RewardType = game::RewardType::Item;
  Mgr().Init();
  Mgr().TrySign(1);
  EXPECT_EQ(Currency().Diamond(), 5);
  EXPECT_EQ(Currency().Gold(), 0);
  At(2026, 3, 8, 9);
  Mgr().TrySign(2);
  // The day still moves on, so an item day cannot block the days after it.
  EXPECT_EQ(Mgr().SignDay(), 2) << "claimed, though it pays nothing";
  EXPECT_EQ(Currency().Gold(), 0);
  EXPECT_EQ(Currency().Diamond(), 5);
}

TEST_F(SignMgrTest, AfterTheLastDayNothingIsClaimable) {
  // No date is stored, so the last claim counts as yesterday and the date would allow a claim:
  // only the end of the three-day table prevents it.
  game::LocalSave::SetInt("SignInDay", 3);
  Mgr().Init();
  EXPECT_EQ(Claimable(), 0);
  for (const auto& info : Mgr().signInfoList) EXPECT_EQ(info.signState, SignState::Signed);
}

TEST_F(SignMgrTest, TheDateIsThePlayersLocalOne) {
  // In a POSIX TZ string the sign is reversed: JST-9 is nine hours ahead of UTC. tzset makes the C
  // library read the new value.
  setenv("TZ", "JST-9", 1);
  tzset();
  At(2026, 3, 7, 14, 0);  // 23:00 in Tokyo
  Mgr().Init();
  Mgr().TrySign(1);
  EXPECT_EQ(game::LocalSave::GetString("LastSignedTime"), "3/7/2026 12:00:00 AM");
  At(2026, 3, 7, 15, 30);  // 00:30 on the 8th in Tokyo, still the 7th in UTC
  EXPECT_EQ(Claimable(), 2);
}

}  // namespace
