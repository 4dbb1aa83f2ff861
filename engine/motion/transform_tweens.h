#pragma once
// Tweens of a Transform: moves (world or local, whole vector or one axis),
// scales, rotations, path moves and shakes. Each is linked to the transform's
// object, so destroying the object ends its tweens quietly. They run on the
// game's tween manager unless another is given.
//
// Rotations are Euler angles in degrees, in the Transform's own convention.
// RotateMode::Fast turns each angle the short way (never more than 180
// degrees); Beyond360 takes the angles literally, so 0 -> 1080 spins three
// times. A relative rotation always adds its angles literally.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/motion/shake_track.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/transform.h"

namespace eng {

FACTORY_ENUM(RotateMode, Fast = 0, Beyond360 = 1)

// The link that ends a tween when this transform's object goes.
TweenLink LinkTo(const Transform& t);

Tween DoMove(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens = GetTweens());
Tween DoMoveX(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoMoveY(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoMoveZ(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoLocalMove(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens = GetTweens());
Tween DoLocalMoveX(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoLocalMoveY(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoLocalMoveZ(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());

// Local scale.
Tween DoScale(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens = GetTweens());
Tween DoScale(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoScaleX(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoScaleY(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());
Tween DoScaleZ(Transform& t, float to, float duration, TweenManager& tweens = GetTweens());

// World and local Euler rotation.
Tween DoRotate(Transform& t, const glm::vec3& degrees, float duration, RotateMode mode = RotateMode::Fast,
               TweenManager& tweens = GetTweens());
Tween DoLocalRotate(Transform& t, const glm::vec3& degrees, float duration, RotateMode mode = RotateMode::Fast,
                    TweenManager& tweens = GetTweens());

// A smooth (Catmull-Rom) move from the current position through the
// waypoints, at an even speed; world or local coordinates.
Tween DoPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, TweenManager& tweens = GetTweens());
Tween DoLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                  TweenManager& tweens = GetTweens());

// Shakes of the local position, local scale and local Euler angles; they end
// where they started. Linear by default: the offsets carry the motion.
Tween DoShakePosition(Transform& t, float duration, ShakeSettings settings = {}, TweenManager& tweens = GetTweens());
Tween DoShakeScale(Transform& t, float duration, ShakeSettings settings = {}, TweenManager& tweens = GetTweens());
Tween DoShakeRotation(Transform& t, float duration, ShakeSettings settings = {}, TweenManager& tweens = GetTweens());

// Kills every tween linked to the transform's object.
void DoKill(Transform& t, bool complete = false, TweenManager& tweens = GetTweens());

}  // namespace eng
