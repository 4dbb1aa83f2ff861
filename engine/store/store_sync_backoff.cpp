#include "engine/store/store_sync_backoff.h"

#include <algorithm>
#include <cmath>

namespace eng {

StoreSyncBackoff::Step StoreSyncBackoff::Committed(double now) {
  pending_ = true;
  return Next(now, {});
}

StoreSyncBackoff::Step StoreSyncBackoff::CopyEnded(double now, bool ok) {
  Step step;
  if (!copying_) return step;  // no copy of ours was running
  copying_ = false;
  if (ok) {
    step.workingAgain = failing_;
    failing_ = false;
    wait_ = 0.0;
    notBefore_ = 0.0;
    return Next(now, step);
  }
  // What that copy carried is still only in memory.
  pending_ = true;
  step.startedFailing = !failing_;
  failing_ = true;
  wait_ = wait_ <= 0.0 ? FIRST_WAIT_SECONDS : std::min(wait_ * 2.0, MAX_WAIT_SECONDS);
  notBefore_ = now + wait_;
  return Next(now, step);
}

StoreSyncBackoff::Step StoreSyncBackoff::RetryDue(double now) {
  timerArmed_ = false;
  return Next(now, {});
}

StoreSyncBackoff::Step StoreSyncBackoff::Next(double now, Step step) {
  if (copying_ || !pending_) return step;
  if (failing_ && std::isfinite(now)) {
    double left = notBefore_ - now;
    if (left > wait_) {  // the clock went back: wait once more, not until it is where it was
      notBefore_ = now + wait_;
      left = wait_;
    }
    if (left > 0.0) {
      if (!timerArmed_) {
        timerArmed_ = true;
        step.retryIn = left;
      }
      return step;
    }
  }
  copying_ = true;
  pending_ = false;
  step.copy = true;
  return step;
}

}  // namespace eng
