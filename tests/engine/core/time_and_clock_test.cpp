/*
 * Covers the pieces that tell the game what time it is and when work runs: frame time, calendar
 * dates, local time zones, the main-thread dispatcher and the frame loop. Date tests compare exact
 * values and texts. Dispatcher tests post from other threads and drain on the test's own. The
 * frame loop tests go through the shared GetDispatcher(), whose posts run inside RunFrame before
 * the loop's own steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/dispatcher.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using eng::DateTime;

TEST(Time, ClampsLongFramesAndScalesOnlyTheScaledDelta) {
  struct Case {
    double raw, scale, delta, unscaled;
  };
  // The raw time is first held between 0 and 1/3 second, then scaled: 5.0 becomes 1/3 and -1.0
  // becomes 0. With scale 2, a raw 0.1 gives a delta of 0.2 while the unscaled one stays 0.1.
  const Case cases[] = {
      {0.016, 1.0, 0.016, 0.016}, {5.0, 1.0, 1.0 / 3.0, 1.0 / 3.0}, {0.1, 2.0, 0.2, 0.1},
      {0.1, 0.0, 0.0, 0.1},       {-1.0, 1.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    eng::Time t;
    t.SetTimeScale(c.scale);
    t.Advance(c.raw);
    EXPECT_DOUBLE_EQ(t.Delta(), c.delta) << c.raw;
    EXPECT_DOUBLE_EQ(t.UnscaledDelta(), c.unscaled) << c.raw;
    // A frame counts even when its time was clamped to zero or its scale is 0.
    EXPECT_EQ(t.FrameCount(), 1u);
  }
}

TEST(DateTime, EnUsTextRoundTrips) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // The cases take the edges of the 12-hour clock, where midnight is 12 AM and noon 12 PM, a leap
  // day, and a date before 1970.
  const Case cases[] = {
      {DateTime::FromCivil(2026, 3, 7), "3/7/2026 12:00:00 AM"},
      {DateTime::FromCivil(2026, 12, 31, 23, 59, 59), "12/31/2026 11:59:59 PM"},
      {DateTime::FromCivil(2024, 2, 29, 12, 5, 0), "2/29/2024 12:05:00 PM"},
      {DateTime::FromCivil(1969, 7, 20, 1, 2, 3), "7/20/1969 1:02:03 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToEnUsString(), c.text);
    auto parsed = DateTime::ParseEnUs(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
}

TEST(DateTime, RejectsTextThatIsNotADate) {
  // Each text breaks one rule: no content, no date, month 13, February 30, hour 13 with PM, text
  // left over, hour 25.
  for (const char* bad : {"", "garbage", "13/1/2026 12:00:00 AM", "2/30/2026", "1/1/2026 13:00:00 PM",
                          "1/1/2026 12:00:00 AM junk", "1/1/2026 25:00:00"}) {
    EXPECT_FALSE(DateTime::ParseEnUs(bad)) << bad;
  }
  // A date without a time means midnight.
  EXPECT_EQ(DateTime::ParseEnUs("1/2/2026"), DateTime::FromCivil(2026, 1, 2));
}

TEST(DateTime, CountdownTextDropsDaysAndPadsFields) {
  // The input is in microseconds, and the part below a second is cut off, not rounded: 9.999999 s
  // shows as 09.
  EXPECT_EQ(eng::FormatHhMmSs((5 * 3600 + 3 * 60 + 9) * DateTime::kMicrosPerSecond + 999'999), "05:03:09");
  EXPECT_EQ(eng::FormatHhMmSs(0), "00:00:00");
  // 25 hours are one day and one hour; the day is dropped.
  EXPECT_EQ(eng::FormatHhMmSs((25 * 3600) * DateTime::kMicrosPerSecond), "01:00:00");
}

// Sets TZ for one test and restores it.
class WithTimeZone {
 public:
  explicit WithTimeZone(const char* tz) {
    // The old value is copied, since setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
  }
  ~WithTimeZone() {
    // An empty old_ stands for a TZ that was not set, so the variable is removed again.
    if (old_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(Clock, LocalDatesFollowTheProcessTimeZone) {
  DateTime utc = DateTime::FromCivil(2026, 3, 7, 23, 30, 0);
  {
    WithTimeZone tz("UTC0");
    EXPECT_EQ(eng::Clock::ToLocal(utc), utc);
  }
  {
    // In a POSIX TZ string the number is what is added to local time to reach UTC, so -9 lies nine
    // hours ahead: 23:30 on the 7th is 08:30 on the 8th.
    WithTimeZone tz("JST-9");
    EXPECT_EQ(eng::Clock::ToLocal(utc), DateTime::FromCivil(2026, 3, 8, 8, 30, 0));
    EXPECT_EQ(eng::Clock::ToUtc(DateTime::FromCivil(2026, 3, 8, 8, 30, 0)), utc);
  }
  {
    // Five hours behind UTC, 23:30 is 18:30 on the same day; six hours later it is 00:30 on the
    // 8th, so LocalToday moves on.
    WithTimeZone tz("EST5");
    eng::FakeClock clock(utc);
    EXPECT_EQ(clock.LocalToday(), DateTime::FromCivil(2026, 3, 7));
    clock.Advance(6 * 3600);
    EXPECT_EQ(clock.LocalToday(), DateTime::FromCivil(2026, 3, 8));
  }
}

TEST(Dispatcher, RunsPostsFromOtherThreadsOnDrainAndDefersPostsMadeWhileDraining) {
  eng::MainThreadDispatcher d;
  std::atomic<int> sum{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 100; ++k) d.Post([&] { sum += 1; });
    });
  // Joining first makes sure that all 800 posts are queued before the drain is counted.
  for (auto& t : threads) t.join();
  int later = 0;
  d.Post([&] { d.Post([&] { ++later; }); });
  // 8 × 100 posts and the outer one make 801. The post made by that outer one waits for the next
  // Drain, so work that posts again cannot keep a drain from ending.
  EXPECT_EQ(d.Drain(), 801u);
  EXPECT_EQ(sum, 800);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(d.Drain(), 1u);
  EXPECT_EQ(later, 1);
}

TEST(FrameLoop, RunsPhasesInTheirFixedOrderWhateverTheOrderOfAdding) {
  eng::FrameLoop loop;
  std::vector<std::string> order;
  loop.AddStep(eng::Phase::Commit, "commit", [&](const eng::Time&) { order.push_back("commit"); });
  loop.AddStep(eng::Phase::Update, "update1", [&](const eng::Time&) { order.push_back("update1"); });
  loop.AddStep(eng::Phase::Routines, "routines", [&](const eng::Time&) { order.push_back("routines"); });
  loop.AddStep(eng::Phase::Update, "update2", [&](const eng::Time&) { order.push_back("update2"); });
  eng::GetDispatcher().Post([&] { order.push_back("dispatched"); });
  loop.RunFrame(0.016);
  // Phases come in their own order, while two steps of one phase keep the order in which they were
  // added.
  EXPECT_EQ(order, (std::vector<std::string>{"dispatched", "update1", "update2", "routines", "commit"}));
  EXPECT_EQ(loop.GetTime().FrameCount(), 1u);
}

TEST(Dispatcher, WaitsForExpectedResultsUntilPostedOrDropped) {
  using namespace std::chrono_literals;
  eng::MainThreadDispatcher d;
  EXPECT_TRUE(d.WaitForExpected(0ms)) << "nothing expected";
  // The returned object keeps the count of expected results up until it is posted along with the
  // work or destroyed.
  auto expected = d.Expect();
  EXPECT_EQ(d.Expecting(), 1u);
  EXPECT_FALSE(d.WaitForExpected(20ms));
  int ran = 0;
  // The lambda is mutable because the expectation it owns is moved on into Post.
  std::thread late([&d, &ran, e = std::move(expected)]() mutable {
    std::this_thread::sleep_for(100ms);
    d.Post([&ran] { ++ran; }, std::move(e));
  });
  EXPECT_TRUE(d.WaitForExpected(10s));
  // Checked before the join on purpose: the wait may end only once the work is in the queue,
  // otherwise a Drain right after it could miss the result.
  EXPECT_EQ(d.Pending(), 1u) << "posted before the wait ended";
  late.join();
  EXPECT_EQ(d.Drain(), 1u);
  EXPECT_EQ(ran, 1);
  // Work abandoned on its thread ends the wait too.
  std::thread dropped([e = d.Expect()]() mutable { eng::MainThreadDispatcher::Expected gone = std::move(e); });
  EXPECT_TRUE(d.WaitForExpected(10s));
  dropped.join();
  EXPECT_EQ(d.Expecting(), 0u);
}

// A result that takes 150 ms of real time to come: an unpaced loop runs it
// in its very next frame; a paced one goes on and gets it some frames later.
TEST(FrameLoop, AnUnpacedLoopWaitsForExpectedWorkBeforeItsFrame) {
  using namespace std::chrono_literals;
  for (bool unpaced : {true, false}) {
    eng::FrameLoop loop;
    loop.SetUnpaced(unpaced);
    uint64_t arrivedIn = 0;
    // arrivedIn needs no lock, as the posted work runs inside RunFrame on the test's thread, not
    // on the worker. The frame count is already 1 when the first frame's posts run, so 0 can mean
    // "not yet arrived".
    std::thread worker([&loop, &arrivedIn, e = eng::GetDispatcher().Expect()]() mutable {
      std::this_thread::sleep_for(150ms);
      eng::GetDispatcher().Post([&loop, &arrivedIn] { arrivedIn = loop.GetTime().FrameCount(); }, std::move(e));
    });
    while (arrivedIn == 0) loop.RunFrame(1.0 / 60);
    worker.join();
    if (unpaced)
      EXPECT_EQ(arrivedIn, 1u);
    else
      EXPECT_GT(arrivedIn, 1u) << "a paced loop never waits";
  }
}

// Work that never reports back costs one bounded wait, not one per frame.
TEST(FrameLoop, AnUnpacedLoopGivesUpOnWorkThatNeverReports) {
  using namespace std::chrono_literals;
  eng::LogCapture cap;
  eng::FrameLoop loop;
  loop.SetUnpaced(true, 50ms);
  // Held until the test ends, so the expectation stays open during all 20 frames.
  auto stuck = eng::GetDispatcher().Expect();
  for (int i = 0; i < 20; ++i) loop.RunFrame(1.0 / 60);
  int warnings = 0;
  // Adding the bool counts the matching lines; one warning shows that the loop gave up once and
  // not in each frame.
  for (const auto& line : cap.Lines()) warnings += line.text.find("has not reported back") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
