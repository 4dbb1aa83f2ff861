/*
 * Advances the frame clock by one clamped step, treating NaN, infinite or negative durations as
 * zero-length frames.
 */
#include "engine/core/time.h"

#include <cmath>

namespace eng {

void Time::Advance(double rawSeconds) {
  if (!std::isfinite(rawSeconds) || rawSeconds < 0) rawSeconds = 0;
  unscaledDelta_ = rawSeconds > kMaxDelta ? kMaxDelta : rawSeconds;
  delta_ = unscaledDelta_ * timeScale_;
  ++frameCount_;
  scaledTime_ += delta_;
  unscaledTime_ += unscaledDelta_;
}

}  // namespace eng
