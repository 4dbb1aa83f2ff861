#pragma once
// Puts the tween pass into the frame loop: one step of the Update phase,
// named "tweens". Add it after the scene's update step so that a tween's
// write is the last one of the frame and the renderer shows it.
#include "engine/core/frame_loop.h"
#include "engine/motion/tween_manager.h"

namespace eng {

void AddTweenStep(FrameLoop& loop, TweenManager& tweens = GetTweens());

}  // namespace eng
