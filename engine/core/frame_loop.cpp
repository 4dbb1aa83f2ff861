#include "engine/core/frame_loop.h"

#include <algorithm>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"

namespace eng {

void FrameLoop::AddStep(Phase phase, std::string name, Step step) {
  // Keep the list ordered by phase; within a phase, in the order added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), phase,
                             [](Phase p, const Entry& e) { return p < e.phase; });
  steps_.insert(at, Entry{phase, std::move(name), std::move(step)});
}

void FrameLoop::RunFrame(double rawSeconds) {
  time_.Advance(rawSeconds);
  MainThreadDispatcher& dispatcher = GetDispatcher();
  if (!unpaced_ || dispatcher.Expecting() == 0) {
    gaveUp_ = false;
  } else if (!gaveUp_ && !dispatcher.WaitForExpected(waitLimit_)) {
    // Waiting on every frame for work that never reports would stop the game.
    gaveUp_ = true;
    LogWarning("frame loop: work of another thread has not reported back; frames go on without waiting for it");
  }
  dispatcher.Drain();
  // Index-based: a step may add steps; they run from the next frame's pass.
  const size_t count = steps_.size();
  for (size_t i = 0; i < count && i < steps_.size(); ++i) steps_[i].step(time_);
}

}  // namespace eng
