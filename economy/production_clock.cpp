#include "economy/production_clock.h"

#include <cmath>

namespace game {

bool ProductionClock::Cycle(float start, float step, float target, int64_t& frames, float& before) {
  // The floor's own test: a product once the timer is no longer below the
  // target (a NaN target makes one every frame).
  float t = start;
  int64_t k = 0;
  do {
    if (k >= MAX_FRAMES) return false;
    before = t;
    t += step;
    ++k;
  } while (t < target);
  frames = k;
  return true;
}

bool ProductionClock::Start(float start, float step, float target, int64_t frame) {
  running_ = false;
  // NaN fails both tests.
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(start)) return false;
  // A hopeless cycle is refused before it is summed.
  if (std::isfinite(target) && (target - start) / step > static_cast<float>(MAX_FRAMES)) return false;
  int64_t frames = 0;
  float before = 0;
  if (start == 0 && zeroKnown_ && step == zeroStep_ && target == zeroTarget_) {
    frames = zeroFrames_;
    before = zeroBefore_;
  } else {
    if (!Cycle(start, step, target, frames, before)) return false;
    if (start == 0) {
      zeroKnown_ = true;
      zeroStep_ = step;
      zeroTarget_ = target;
      zeroFrames_ = frames;
      zeroBefore_ = before;
    }
  }
  start_ = start;
  step_ = step;
  target_ = target;
  startFrame_ = frame;
  dueFrame_ = frame + frames;
  beforeDue_ = before;
  running_ = true;
  return true;
}

float ProductionClock::TimeAt(int64_t frame) const {
  const int64_t last = frame < dueFrame_ ? frame : dueFrame_ - 1;
  float t = start_;
  for (int64_t k = startFrame_; k < last; ++k) t += step_;
  return t;
}

}  // namespace game
