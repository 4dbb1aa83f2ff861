/*
 * Tests the game clock with a fake time source: the countdown it sends each second, the minutes of
 * play it counts, and the reset when the day changes. Each simulated frame moves the fake clock
 * and the frame time together and then calls Update. The date of the last run is kept in the
 * store, so the tests for later launches drop the singletons, start again with Init and see what
 * the stored date leads to.
 */
#include "core/time_mgr.h"

#include <gtest/gtest.h>

#include "core/send.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace {

using eng::DateTime;
using game::LocalSave;
using game::Objs;
using game::Send;
using game::SendType;
using game::TimeMgr;

// Records the messages the clock sends.
struct Recorder {
  std::vector<std::string> countdowns;
  int daily = 0;
  std::vector<std::tuple<game::MissionType, double, int>> missions;
  void Countdown(const Objs& o) {
    // TextArg gives a pointer that may be null, and the marker text keeps such a message visible
    // in the results.
    const std::string* text = game::TextArg(o, 0);
    countdowns.push_back(text ? *text : "(no text)");
  }
  void Daily(const Objs&) { ++daily; }
  void Mission(const Objs& o) {
    // The casts need the exact types sent: a mission type, a double and an int. Another type or a
    // short list throws.
    missions.emplace_back(std::any_cast<game::MissionType>(o.at(0)), std::any_cast<double>(o.at(1)),
                          std::any_cast<int>(o.at(2)));
  }
  // The callbacks hold this recorder's address, so it must stay where it is while registered.
  void Listen() {
    Send::RegisterMsg(SendType::RefreshRewardPlusTime, game::BroadcastCallBack(this, &Recorder::Countdown));
    Send::RegisterMsg(SendType::RefreshDaily, game::BroadcastCallBack(this, &Recorder::Daily));
    Send::RegisterMsg(SendType::MissionValueAdd, game::BroadcastCallBack(this, &Recorder::Mission));
  }
};

class TimeMgrTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rec.Listen();
    // Income is read through the hook on each call, so a test can change it before running frames.
    game::GameHooks::Get().factorysPerSecondIncome = [this] { return income; };
    game::GameHooks::Get().resetRewardPlusCount = [this] { ++resets; };
  }
  // Runs frames of dt seconds of game time, advancing the fake clock too.
  void Run(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) {
      // Both must move: the frame time drives the counting and the clock gives the date and the
      // countdown.
      time.Advance(dt);
      Clock().Advance(dt);
      TimeMgr::Instance().Update(time);
    }
  }
  // Acts out a new launch. The recorder's contents are replaced in place and it listens again,
  // because the old registrations went with the singletons, while the stored values remain.
  void Restart() {
    game::SingletonRegistry::ResetAll();
    rec = {};
    rec.Listen();
    TimeMgr::Instance().Init();
  }
  Recorder rec;
  eng::Time time;
  double income = 10;
  int resets = 0;
};

TEST_F(TimeMgrTest, FirstLaunchStoresTodayAndLeavesTheNewPlayerState) {
  EXPECT_FALSE(LocalSave::HasKey("IS_NEW_PLAYER"));
  TimeMgr::Instance().Init();
  // The stored date is the start of the day and not the time of launch, so a launch an hour later
  // still compares as the same day.
  EXPECT_EQ(Store().GetString("LAST_DATE_TIME", ""), "3/7/2026 12:00:00 AM");
  EXPECT_FALSE(LocalSave::GetBool("IS_NEW_PLAYER", true));
  Clock().Advance(3600);
  Restart();
  Run(8);
  EXPECT_EQ(rec.daily, 0) << "a second launch on the same day is not a new day";
  EXPECT_EQ(resets, 0);
}

TEST_F(TimeMgrTest, CountsNothingWithoutIncome) {
  income = 0;
  TimeMgr::Instance().Init();
  Run(4 * 120);
  EXPECT_TRUE(rec.countdowns.empty());
  EXPECT_TRUE(rec.missions.empty());
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);
}

TEST_F(TimeMgrTest, SendsTheCountdownAtOnceThenEverySecondAndAMinuteAfterSixtySeconds) {
  TimeMgr::Instance().Init();
  Run(1);
  ASSERT_EQ(rec.countdowns.size(), 1u) << "the first counted frame sends the countdown";
  EXPECT_EQ(rec.countdowns[0], "13:59:59");
  // With the first frame this makes 240 frames of 0.25 s, which is 60 seconds: one countdown at
  // the start and 59 after it.
  Run(4 * 60 - 1);
  EXPECT_EQ(rec.countdowns.size(), 60u) << "once at the start, then after every further full second";
  ASSERT_EQ(rec.missions.size(), 1u);
  EXPECT_EQ(rec.missions[0], std::make_tuple(game::MissionType::PlayTime, 1.0, 0));
  EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 1);
}

TEST_F(TimeMgrTest, ALaterDayResetsOnceOnTheFirstCountedSecond) {
  TimeMgr::Instance().Init();
  Clock().Advance(2 * 86400.0);
  Restart();
  Run(1);
  ASSERT_EQ(rec.countdowns.size(), 1u);
  // The frame that finds the new day sends zeros, resets, and stores the new date. A second later
  // the normal countdown is back and no further reset comes.
  EXPECT_EQ(rec.countdowns[0], "00:00:00");
  EXPECT_EQ(rec.daily, 1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Store().GetString("LAST_DATE_TIME", ""), "3/9/2026 12:00:00 AM");
  Run(4);
  EXPECT_EQ(rec.countdowns.back(), "13:59:58");
  EXPECT_EQ(rec.daily, 1);
}

TEST_F(TimeMgrTest, MidnightWhileRunningFiresWithinASecond) {
  Clock().Set(DateTime::FromCivil(2026, 3, 7, 23, 59, 59));
  TimeMgr::Instance().Init();
  // The first frame checks at 23:59:59.25 and the next check comes one second later, at
  // 00:00:00.25, so the reset falls in the second run of four frames.
  Run(4);
  EXPECT_EQ(rec.daily, 0);
  Run(4);
  EXPECT_EQ(rec.daily, 1);
}

TEST_F(TimeMgrTest, MidnightIsNoticedWithoutAnyoneShowingTheCountdown) {
  // The simulator has no countdown on screen: the new day still comes.
  Send::UnregisterMsg(SendType::RefreshRewardPlusTime, game::BroadcastCallBack(&rec, &Recorder::Countdown));
  Clock().Set(DateTime::FromCivil(2026, 3, 7, 23, 59, 59));
  TimeMgr::Instance().Init();
  Run(4);
  EXPECT_EQ(rec.daily, 0);
  Run(4);
  EXPECT_EQ(rec.daily, 1);
  EXPECT_EQ(resets, 1);
  Run(8);
  EXPECT_EQ(rec.daily, 1) << "once a day";
  EXPECT_TRUE(rec.countdowns.empty());
}

TEST_F(TimeMgrTest, AClockSetBackNeverFiresTheReset) {
  TimeMgr::Instance().Init();
  // The stored date is now later than today. A reset needs a later day, not merely a different
  // one.
  Clock().Advance(-3 * 86400.0);
  Restart();
  Run(8);
  EXPECT_EQ(rec.daily, 0);
}

TEST_F(TimeMgrTest, ADamagedLastDateIsLoggedOnceAndReplacedWithToday) {
  TimeMgr::Instance().Init();
  Store().SetString("LAST_DATE_TIME", "31/31/31 nonsense");
  {
    eng::LogCapture cap;
    // Init must replace the damaged text with today's date. Left in place, it would be logged at
    // each launch and later day changes would have nothing to compare with.
    Restart();
    EXPECT_EQ(cap.Count(eng::LogLevel::Error, "LAST_DATE_TIME unreadable: 31/31/31 nonsense"), 1u);
  }
  EXPECT_EQ(TimeMgr::Instance().LastDateTime(), DateTime::FromCivil(2026, 3, 7));
  EXPECT_EQ(Store().GetString("LAST_DATE_TIME", ""), "3/7/2026 12:00:00 AM");
  Run(8);
  EXPECT_EQ(rec.daily, 0);
  {
    eng::LogCapture cap;
    Clock().Advance(86400);
    Restart();
    EXPECT_FALSE(cap.ContainsSubstring(eng::LogLevel::Error, "LAST_DATE_TIME")) << "repaired, not logged again";
  }
  Run(8);
  EXPECT_EQ(rec.daily, 1) << "the next day's start sees the day change";
  EXPECT_EQ(resets, 1);
}

// A half goes to the even neighbour: 1.5 s and 2.5 s both give 2, while one microsecond more than
// 2.5 s gives 3. Milliseconds follow the same rule, 2000.5 to 2000 and 2001.5 to 2002, and are
// rounded from the microseconds, not from the seconds.
TEST_F(TimeMgrTest, TimestampsRoundHalvesToEven) {
  struct Case {
    int64_t micros;
    int64_t seconds, millis;
  };
  const Case cases[] = {
      {1'500'000, 2, 1500}, {2'500'000, 2, 2500}, {2'500'001, 3, 2500}, {1'499'999, 1, 1500}, {2'000'500, 2, 2000},
      {2'001'500, 2, 2002},
  };
  for (const auto& c : cases) {
    Clock().Set(DateTime::FromUnixMicros(c.micros));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.micros;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis) << c.micros;
  }
  // This is midnight of that date in UTC, so no local time offset enters the conversion.
  EXPECT_EQ(TimeMgr::GetTimeStamp(DateTime::FromCivil(2026, 3, 7), true), 1772841600);
}

}  // namespace
