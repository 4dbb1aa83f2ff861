#include "engine/core/frame_loop.h"

#include <algorithm>

#include "engine/core/dispatcher.h"

namespace eng {

void FrameLoop::AddStep(Phase phase, std::string name, Step step) {
  // Keep the list ordered by phase; within a phase, in the order added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), phase,
                             [](Phase p, const Entry& e) { return p < e.phase; });
  steps_.insert(at, Entry{phase, std::move(name), std::move(step)});
}

void FrameLoop::RunFrame(double rawSeconds) {
  time_.Advance(rawSeconds);
  GetDispatcher().Drain();
  // Index-based: a step may add steps; they run from the next frame's pass.
  const size_t count = steps_.size();
  for (size_t i = 0; i < count && i < steps_.size(); ++i) steps_[i].step(time_);
}

}  // namespace eng
