#include "economy/travel_clock.h"

#include <cmath>

namespace game {

bool TravelClock::Start(float step, float moveTime) {
  running_ = false;
  // NaN fails both tests.
  if (!(step > 0) || !(moveTime >= 0) || !std::isfinite(step) || !std::isfinite(moveTime)) return false;
  // The summed steps drift from moveTime / step by far less than a frame
  // over MAX_FRAMES; the margin only keeps a hopeless way from being summed.
  if (moveTime / step > static_cast<float>(MAX_FRAMES)) return false;
  if (times_.capacity() < static_cast<size_t>(MAX_FRAMES) + 1) times_.reserve(static_cast<size_t>(MAX_FRAMES) + 1);
  times_.clear();
  float t = 0;
  times_.push_back(t);
  while (t < moveTime) {
    if (static_cast<int64_t>(times_.size()) > MAX_FRAMES) return false;
    t += step;
    times_.push_back(t);
  }
  step_ = step;
  moveTime_ = moveTime;
  running_ = true;
  return true;
}

}  // namespace game
