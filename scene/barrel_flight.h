#pragma once
// The hop of one oil barrel: from where it is, over a raised midpoint, to
// where it lands, on a smooth (Catmull-Rom) curve through the three points,
// at an even pace over a fixed time. Flights are plain values stepped by the
// view that owns them, so hundreds of barrels in the air cost no allocation.
#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"

namespace game {

// The point at u (0 … 1) of the Catmull-Rom curve through a, b and c; the
// ends are mirrored so the curve starts towards b and arrives from b.
glm::vec3 CatmullRom3(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float u);

struct BarrelFlight {
  eng::Transform* barrel = nullptr;
  glm::vec3 from{0.0f};
  glm::vec3 mid{0.0f};
  glm::vec3 to{0.0f};
  float time = 0;
  float duration = 1;
  // Local: the points are in the barrel's parent's space; else world space.
  bool local = false;
  // The car's slot counter at take-on (its layer on the car), or the
  // floor's barrel count; whatever the owner keeps with the flight.
  int32_t slot = 0;

  // A flight from the barrel's current place to `end`, its midpoint raised by `lift`.
  static BarrelFlight Start(eng::Transform& t, const glm::vec3& end, const glm::vec3& lift, float duration,
                            bool local);
  // Moves the barrel on by dt; true once it has landed (placed exactly at `to`).
  bool Step(float dt);
  // Puts the barrel where it lands.
  void Land();
};

}  // namespace game
