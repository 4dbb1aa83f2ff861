/*
 * Moves a barrel along a curve through three points fixed by Start. The owner calls Step each
 * frame until it returns true, and can call Land to end a flight early.
 */
#include "scene/barrel_flight.h"

#include <algorithm>

namespace game {

namespace {

// Cubic Hermite piece from p0 to p1 with tangents m0 and m1.
glm::vec3 Hermite(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1, const glm::vec3& m1, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

}  // namespace

glm::vec3 CatmullRom3(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  // Both halves use this tangent at b, so they join without a kink.
  const glm::vec3 mb = (c - a) * 0.5f;
  if (u < 0.5f) return Hermite(a, b - a, b, mb, u * 2);
  return Hermite(b, mb, c, c - b, u * 2 - 1);
}

BarrelFlight BarrelFlight::Start(eng::Transform& t, const glm::vec3& end, const glm::vec3& lift, float duration,
                                 bool local) {
  BarrelFlight f;
  f.barrel = &t;
  f.local = local;
  f.from = local ? t.LocalPosition() : t.Position();
  f.to = end;
  f.mid = (f.from + end) * 0.5f + lift;
  f.duration = duration > 0 ? duration : 0;
  return f;
}

bool BarrelFlight::Step(float dt) {
  if (barrel == nullptr) return true;
  // A negative or NaN dt adds nothing, so a flight never runs backwards.
  time += dt > 0 ? dt : 0;
  // Tested before the division below, so a duration of 0 lands at once.
  if (time >= duration) {
    Land();
    return true;
  }
  const glm::vec3 p = CatmullRom3(from, mid, to, time / duration);
  if (local)
    barrel->SetLocalPosition(p);
  else
    barrel->SetPosition(p);
  return false;
}

void BarrelFlight::Land() {
  if (barrel == nullptr) return;
  if (local)
    barrel->SetLocalPosition(to);
  else
    barrel->SetPosition(to);
}

}  // namespace game
