#include "engine/store/store_sync_backoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using eng::StoreSyncBackoff;

namespace {

constexpr double FIRST = StoreSyncBackoff::FIRST_WAIT_SECONDS;
constexpr double MAX = StoreSyncBackoff::MAX_WAIT_SECONDS;

// The page around the schedule: commits numbered 1, 2, ...; a copy takes COPY_SECONDS and carries
// the newest commit at its start; the storage refuses copies that end while `full(now)` holds;
// the retry timer and the copies' ends are events on one timeline.
class SyncPage {
 public:
  static constexpr double COPY_SECONDS = 0.25;
  std::function<bool(double)> full = [](double) { return false; };

  void CommitAt(double t) { events_.emplace(t, Event{Kind::Commit, 0}); }
  void RunUntil(double end) {
    while (!events_.empty() && events_.begin()->first <= end) {
      auto [t, e] = *events_.begin();
      events_.erase(events_.begin());
      switch (e.kind) {
        case Kind::Commit:
          ++committed;
          Apply(t, schedule.Committed(t));
          break;
        case Kind::CopyEnd: {
          bool ok = !full(t);
          if (ok) stored = std::max(stored, e.version);
          Apply(t, schedule.CopyEnded(t, ok));
          break;
        }
        case Kind::Retry:
          --armedTimers;
          Apply(t, schedule.RetryDue(t));
          break;
      }
    }
  }

  StoreSyncBackoff schedule;
  int committed = 0;  // newest commit in memory
  int stored = 0;     // newest commit the storage holds
  std::vector<double> copyStarts;
  std::vector<double> failingLines, workingLines;
  int armedTimers = 0;
  int maxArmedTimers = 0;

 private:
  enum class Kind { Commit, CopyEnd, Retry };
  struct Event {
    Kind kind;
    int version;
  };
  void Apply(double t, const StoreSyncBackoff::Step& step) {
    if (step.startedFailing) failingLines.push_back(t);
    if (step.workingAgain) workingLines.push_back(t);
    if (step.retryIn >= 0.0) {
      EXPECT_LE(step.retryIn, MAX);
      events_.emplace(t + step.retryIn, Event{Kind::Retry, 0});
      maxArmedTimers = std::max(maxArmedTimers, ++armedTimers);
    }
    if (step.copy) {
      copyStarts.push_back(t);
      events_.emplace(t + COPY_SECONDS, Event{Kind::CopyEnd, committed});
    }
  }
  std::multimap<double, Event> events_;
};

std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

TEST(StoreSyncBackoff, WorkingStorageCopiesEachCommitOneCopyAtATime) {
  SyncPage page;
  for (double t = 0.0; t < 2.0; t += 0.1) page.CommitAt(t);  // faster than a copy takes
  page.RunUntil(10.0);
  // The first commit starts a copy; commits during a copy ask for one more after it.
  ASSERT_FALSE(page.copyStarts.empty());
  for (double gap : Gaps(page.copyStarts)) EXPECT_GE(gap, SyncPage::COPY_SECONDS - 1e-9);
  EXPECT_LE(page.copyStarts.size(), 9u);
  EXPECT_EQ(page.stored, page.committed) << "the last commit was not copied";
  EXPECT_TRUE(page.failingLines.empty());
  EXPECT_FALSE(page.schedule.Pending());
  EXPECT_FALSE(page.schedule.Copying());
}

TEST(StoreSyncBackoff, FailingCopiesWaitTwiceAsLongEachTimeUpToTheCap) {
  SyncPage page;
  page.full = [](double) { return true; };
  for (double t = 0.0; t < 3600.0; t += 0.5) page.CommitAt(t);  // an hour of commits, two a second
  page.RunUntil(3600.0);
  // Tries end COPY_SECONDS after they start and the wait runs from the end.
  std::vector<double> gaps = Gaps(page.copyStarts);
  ASSERT_GE(gaps.size(), 10u);
  double wait = FIRST;
  for (double gap : gaps) {
    EXPECT_NEAR(gap, wait + SyncPage::COPY_SECONDS, 1e-6);
    wait = std::min(wait * 2.0, MAX);
  }
  EXPECT_EQ(page.schedule.Wait(), MAX);
  EXPECT_LT(page.copyStarts.size(), 25u) << "7200 commits should not each try a copy";
  EXPECT_EQ(page.failingLines.size(), 1u);
  EXPECT_TRUE(page.workingLines.empty());
  EXPECT_EQ(page.maxArmedTimers, 1) << "one retry timer at a time";
  EXPECT_EQ(page.stored, 0);
  EXPECT_TRUE(page.schedule.Pending());
}

TEST(StoreSyncBackoff, CommitsStoppedDuringTheWaitAreCopiedWhenTheStorageRecovers) {
  SyncPage page;
  page.full = [](double t) { return t >= 10.0 && t < 100.0; };
  for (double t = 0.0; t < 50.0; t += 0.5) page.CommitAt(t);  // the player stops at 50 s
  page.RunUntil(1000.0);
  EXPECT_EQ(page.stored, page.committed) << "the commits made while the storage was full were lost";
  ASSERT_EQ(page.failingLines.size(), 1u);
  EXPECT_NEAR(page.failingLines[0], 10.0, 1.0);
  ASSERT_EQ(page.workingLines.size(), 1u);
  // Tries at about 10, 12, 16, 24, 40, 72 and 136 s: the first after the recovery is within one wait.
  EXPECT_GT(page.workingLines[0], 100.0);
  EXPECT_LT(page.workingLines[0], 100.0 + 64.0 + 1.0);
  EXPECT_FALSE(page.schedule.Failing());
  EXPECT_EQ(page.schedule.Wait(), 0.0);
}

TEST(StoreSyncBackoff, ASuccessStartsTheNextFailuresFromTheFirstWait) {
  SyncPage page;
  // Full twice: long enough the first time for the wait to grow past 8 s.
  page.full = [](double t) { return (t >= 5.0 && t < 40.0) || (t >= 200.0 && t < 300.0); };
  for (double t = 0.0; t < 400.0; t += 1.0) page.CommitAt(t);
  page.RunUntil(400.0);
  ASSERT_EQ(page.failingLines.size(), 2u);
  ASSERT_EQ(page.workingLines.size(), 2u);
  // The first try after the second failure comes the first wait after it, not the grown one.
  auto next = std::lower_bound(page.copyStarts.begin(), page.copyStarts.end(), page.failingLines[1]);
  ASSERT_NE(next, page.copyStarts.end());
  EXPECT_NEAR(*next - page.failingLines[1], FIRST, 1e-6);
  EXPECT_EQ(page.stored, page.committed);
}

TEST(StoreSyncBackoff, TheClockGoingBackWaitsOneWaitNotUntilItCatchesUp) {
  StoreSyncBackoff s;
  ASSERT_TRUE(s.Committed(1000.0).copy);
  StoreSyncBackoff::Step failed = s.CopyEnded(1000.0, false);
  EXPECT_TRUE(failed.startedFailing);
  EXPECT_NEAR(failed.retryIn, FIRST, 1e-9);
  EXPECT_FALSE(failed.copy);
  StoreSyncBackoff::Step early = s.RetryDue(10.0);  // an hour and more back
  EXPECT_FALSE(early.copy);
  EXPECT_NEAR(early.retryIn, FIRST, 1e-9);
  EXPECT_TRUE(s.RetryDue(10.0 + FIRST).copy);
}

TEST(StoreSyncBackoff, StrayEventsChangeNothing) {
  StoreSyncBackoff s;
  // A copy's end with no copy running, a timer with nothing to copy.
  StoreSyncBackoff::Step stray = s.CopyEnded(0.0, false);
  EXPECT_FALSE(stray.copy || stray.startedFailing || stray.workingAgain || stray.retryIn >= 0.0);
  EXPECT_FALSE(s.Failing());
  EXPECT_FALSE(s.RetryDue(1.0).copy);
  EXPECT_TRUE(s.Committed(2.0).copy);
  // A second commit during the copy asks for none yet; the copy's end starts it.
  EXPECT_FALSE(s.Committed(2.1).copy);
  EXPECT_TRUE(s.CopyEnded(2.2, true).copy);
  EXPECT_FALSE(s.CopyEnded(2.3, true).copy);
  EXPECT_FALSE(s.Pending());
}

}  // namespace
