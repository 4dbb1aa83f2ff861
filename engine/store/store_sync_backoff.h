#pragma once
// When to copy the save folder out to storage that can fail for a while (the browser's IndexedDB,
// web/store_sync.cpp): one copy at a time; a commit during a copy asks for one more afterwards; and
// while copies fail, the next one waits, FIRST_WAIT_SECONDS after the first failure and twice as long
// after each further one, up to MAX_WAIT_SECONDS. A copy that succeeds ends the waiting. No commit
// is dropped: the folder in memory holds it, and the copy after the wait takes it along, with or
// without a later commit. Plain state on seconds of a steady clock, so the schedule runs anywhere.
namespace eng {

class StoreSyncBackoff {
 public:
  static constexpr double FIRST_WAIT_SECONDS = 2.0;
  static constexpr double MAX_WAIT_SECONDS = 240.0;

  // What the caller does after an event, in this order: log a change, arm the timer, start a copy.
  struct Step {
    bool startedFailing = false;  // the first failure after working copies (one log line)
    bool workingAgain = false;    // the first success after failures (one log line)
    double retryIn = -1.0;        // call RetryDue after this many seconds; below 0: no timer to arm
    bool copy = false;            // start a copy now, then report its end with CopyEnded
  };

  // A commit was written to the folder in memory.
  Step Committed(double now);
  // The copy started by the last step ended.
  Step CopyEnded(double now, bool ok);
  // The timer armed by a step went off.
  Step RetryDue(double now);

  bool Copying() const { return copying_; }
  // A commit that no finished copy has taken out yet (counting the one a failed copy carried).
  bool Pending() const { return pending_; }
  bool Failing() const { return failing_; }
  // The wait after the latest failure (0 while copies work).
  double Wait() const { return wait_; }

 private:
  Step Next(double now, Step step);

  bool copying_ = false;
  bool pending_ = false;
  bool timerArmed_ = false;
  bool failing_ = false;
  double wait_ = 0.0;
  double notBefore_ = 0.0;
};

}  // namespace eng
