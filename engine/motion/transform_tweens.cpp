/*
 * Builds tweens that read and write a Transform and hands them to a TweenManager. The public
 * functions choose a slot, an axis or a rotation space and pass it to a shared helper, which
 * starts the tween and links it to the transform's owner. The closures and RotationTrack hold the
 * Transform by reference, so a helper that leaves out the link would let a tween outlive its
 * target. Rotation has a track of its own because its end may have to be adjusted once the start
 * angles are known.
 */
#include "engine/motion/transform_tweens.h"

#include <cmath>
#include <memory>

#include "engine/motion/path_track.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace {

// Which vector of the transform a tween drives.
enum class Slot { Position, LocalPosition, LocalScale };

// Each slot must name the same quantity here and in Write: Axis reads a vector, changes one
// component and writes the whole vector back.
glm::vec3 Read(const Transform& t, Slot slot) {
  switch (slot) {
    case Slot::Position: return t.Position();
    case Slot::LocalPosition: return t.LocalPosition();
    case Slot::LocalScale: return t.LocalScale();
  }
  // Reached only by a value outside the enum; it gives the function a result on every path.
  return {};
}

void Write(Transform& t, Slot slot, const glm::vec3& v) {
  switch (slot) {
    case Slot::Position: t.SetPosition(v); break;
    case Slot::LocalPosition: t.SetLocalPosition(v); break;
    case Slot::LocalScale: t.SetLocalScale(v); break;
  }
}

Tween Vector(Transform& t, Slot slot, const glm::vec3& to, float duration, TweenManager& tweens) {
  // The slot is captured by value because the parameter is gone by the time the tween runs; only
  // the transform is held by reference.
  return tweens
      .To<glm::vec3>([&t, slot] { return Read(t, slot); }, [&t, slot](const glm::vec3& v) { Write(t, slot, v); }, to,
                     duration)
      .SetLink(LinkTo(t));
}

// One axis only: the other two are read fresh at every write, so tweens of
// different axes of one transform combine.
Tween Axis(Transform& t, Slot slot, int axis, float to, float duration, TweenManager& tweens) {
  return tweens
      .To<float>([&t, slot, axis] { return Read(t, slot)[axis]; },
                 [&t, slot, axis](const float& v) {
                   glm::vec3 now = Read(t, slot);
                   now[axis] = v;
                   Write(t, slot, now);
                 },
                 to, duration)
      .SetLink(LinkTo(t));
}

// The shortest signed turn from a to b, in (-180, 180].
float ShortestTurn(float a, float b) {
  // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction is
  // enough. From 350 to 10 the difference is -340 and becomes 20; from 10 to 350 it is 340 and
  // becomes -20; a half turn of -180 becomes 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Interpolates Euler angles component by component, in world or local space. Begin has to run once
// before the first Apply: it reads the start angles and rewrites end_ in place, so a second
// relative Begin would add the start again.
class RotationTrack final : public TweenTrack {
 public:
  RotationTrack(Transform& t, bool world, glm::vec3 to, RotateMode mode)
      : t_(t), world_(world), end_(to), mode_(mode) {}

  void Begin(bool relative) override {
    start_ = world_ ? t_.EulerAngles() : t_.LocalEulerAngles();
    if (relative) {
      end_ = start_ + end_;
    } else if (mode_ == RotateMode::Fast) {
      // Starting at 350 with a target of 10, the end becomes 370, so the angle climbs 20 degrees
      // instead of falling 340. The stored end may therefore lie outside 0 to 360.
      for (int i = 0; i < 3; ++i) end_[i] = start_[i] + ShortestTurn(start_[i], end_[i]);
    }
  }
  void Apply(float p) override {
    // At p = 1 the end is used directly, since start_ + (end_ - start_) can miss it by rounding.
    const glm::vec3 v = p >= 1 ? end_ : start_ + (end_ - start_) * p;
    if (world_)
      t_.SetEulerAngles(v);
    else
      t_.SetLocalEulerAngles(v);
  }

 private:
  Transform& t_;
  // Chooses the getter in Begin and the setter in Apply; both must use the same space.
  bool world_;
  glm::vec3 start_{0};
  // Holds the angles as requested, or the change for a relative tween, until Begin makes it the
  // absolute end.
  glm::vec3 end_;
  RotateMode mode_;
};

Tween Rotation(Transform& t, bool world, const glm::vec3& degrees, float duration, RotateMode mode,
               TweenManager& tweens) {
  return tweens.Start(std::make_unique<RotationTrack>(t, world, degrees, mode), duration).SetLink(LinkTo(t));
}

Tween Path(Transform& t, Slot slot, std::vector<glm::vec3> waypoints, float duration, TweenManager& tweens) {
  auto track = std::make_unique<PathTrack>([&t, slot] { return Read(t, slot); },
                                           [&t, slot](const glm::vec3& v) { Write(t, slot, v); },
                                           std::move(waypoints));
  return tweens.Start(std::move(track), duration).SetLink(LinkTo(t));
}

template <class Get, class Set>
Tween Shake(Transform& t, Get get, Set set, float duration, const ShakeSettings& settings, TweenManager& tweens) {
  // The duration goes to the track as well as to the manager, and the two must agree. Ease and
  // link are set before the handle is returned, so a caller who chains SetEase or SetLink replaces
  // them.
  return tweens.Start(std::make_unique<ShakeTrack>(get, set, settings, duration), duration)
      .SetEase(Ease::Linear)
      .SetLink(LinkTo(t));
}

}  // namespace

// Carries the owner's Life() together with its address; DoKill names the same owner when it looks
// for linked tweens.
TweenLink LinkTo(const Transform& t) { return TweenLink(t.Owner().Life(), &t.Owner()); }

Tween DoMove(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens) {
  return Vector(t, Slot::Position, to, duration, tweens);
}
// The axis number indexes the vector, from 0 for X to 2 for Z. Moves of X and Y can run side by
// side, but a DoMove on the same transform writes all three components, so the later write wins.
Tween DoMoveX(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::Position, 0, to, duration, tweens);
}
Tween DoMoveY(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::Position, 1, to, duration, tweens);
}
Tween DoMoveZ(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::Position, 2, to, duration, tweens);
}
// A parent that moves meanwhile carries the object along, whereas DoMove writes world positions
// and keeps to its course.
Tween DoLocalMove(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens) {
  return Vector(t, Slot::LocalPosition, to, duration, tweens);
}
Tween DoLocalMoveX(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalPosition, 0, to, duration, tweens);
}
Tween DoLocalMoveY(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalPosition, 1, to, duration, tweens);
}
Tween DoLocalMoveZ(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalPosition, 2, to, duration, tweens);
}

Tween DoScale(Transform& t, const glm::vec3& to, float duration, TweenManager& tweens) {
  return Vector(t, Slot::LocalScale, to, duration, tweens);
}
// One factor serves all three axes: 2 becomes (2, 2, 2), so an unevenly scaled object ends up even
// unless the tween is relative.
Tween DoScale(Transform& t, float to, float duration, TweenManager& tweens) {
  return Vector(t, Slot::LocalScale, glm::vec3(to), duration, tweens);
}
Tween DoScaleX(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalScale, 0, to, duration, tweens);
}
Tween DoScaleY(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalScale, 1, to, duration, tweens);
}
Tween DoScaleZ(Transform& t, float to, float duration, TweenManager& tweens) {
  return Axis(t, Slot::LocalScale, 2, to, duration, tweens);
}

Tween DoRotate(Transform& t, const glm::vec3& degrees, float duration, RotateMode mode, TweenManager& tweens) {
  return Rotation(t, true, degrees, duration, mode, tweens);
}
Tween DoLocalRotate(Transform& t, const glm::vec3& degrees, float duration, RotateMode mode, TweenManager& tweens) {
  return Rotation(t, false, degrees, duration, mode, tweens);
}

Tween DoPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, TweenManager& tweens) {
  return Path(t, Slot::Position, std::move(waypoints), duration, tweens);
}
Tween DoLocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, TweenManager& tweens) {
  return Path(t, Slot::LocalPosition, std::move(waypoints), duration, tweens);
}

Tween DoShakePosition(Transform& t, float duration, ShakeSettings settings, TweenManager& tweens) {
  return Shake(
      t, [&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, duration, settings,
      tweens);
}
Tween DoShakeScale(Transform& t, float duration, ShakeSettings settings, TweenManager& tweens) {
  return Shake(
      t, [&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, duration, settings, tweens);
}
Tween DoShakeRotation(Transform& t, float duration, ShakeSettings settings, TweenManager& tweens) {
  return Shake(
      t, [&t] { return t.LocalEulerAngles(); }, [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); }, duration,
      settings, tweens);
}

// Acts on the given manager, so tweens started on another one have to be killed through that one.
void DoKill(Transform& t, bool complete, TweenManager& tweens) { tweens.KillLinked(t.Owner(), complete); }

}  // namespace eng
