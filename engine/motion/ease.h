#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the shaped
// progress that is applied to the value. Every curve gives 0 at t = 0 and 1 at
// t = 1; Back and Elastic curves leave [0, 1] in between on purpose.
//
// The default ease is OutQuad: it starts at full speed and settles gently,
// which reads well for the UI and scene moves that make up most of the game's
// tweens, and it is the default most tween libraries share, so motion authored
// against those libraries looks the same here.
#include "engine/core/enum_reflect.h"

namespace eng {

FACTORY_ENUM(Ease, Linear = 0, InSine = 1, OutSine = 2, InOutSine = 3, InQuad = 4, OutQuad = 5, InOutQuad = 6,
             InCubic = 7, OutCubic = 8, InOutCubic = 9, InQuart = 10, OutQuart = 11, InOutQuart = 12, InExpo = 13,
             OutExpo = 14, InOutExpo = 15, InBack = 16, OutBack = 17, InOutBack = 18, InElastic = 19,
             OutElastic = 20, InOutElastic = 21, InBounce = 22, OutBounce = 23, InOutBounce = 24)

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Shaped progress for linear progress t; t is clamped to [0, 1] first. An
// undefined enumerator value falls back to linear.
float Evaluate(Ease ease, float t);

}  // namespace eng
