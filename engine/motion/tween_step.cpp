/*
 * Registers the tween pass with the frame loop; tweens is held by reference and must outlive that
 * step.
 */
#include "engine/motion/tween_step.h"

namespace eng {

void AddTweenStep(FrameLoop& loop, TweenManager& tweens) {
  loop.AddStep(Phase::Update, "tweens", [&tweens](const Time& time) { tweens.Update(time); });
}

}  // namespace eng
