#pragma once
// The camera settings of one factory, set in the factory's template on its
// child "Camera". The camera manager takes them over whenever the factory's
// view becomes current.
//
//   { "type": "CameraPropertyProxy", "DefaultPos": [0, 1, -10], "DefaultEul": [10, 0, 0],
//     "dir": "XY", "floorHeight": -1.5, "FOV": 35 }
#include <glm/vec3.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace game {

// XY: floors stacked downwards, the view moves in y. XZ: floors recede along
// z, the view moves in z with a little sideways play in x.
FACTORY_ENUM(MoveDir, XY = 0, XZ = 1)

class CameraPropertyProxy : public eng::Component {
 public:
  // The camera's world position at the top of the factory.
  glm::vec3 DefaultPos{0.0f};
  // The camera's orientation, degrees.
  glm::vec3 DefaultEul{0.0f};
  MoveDir dir = MoveDir::XY;
  // Camera travel per floor: negative for XY (deeper is lower), positive for XZ.
  float floorHeight = -1.5f;
  float FOV = 60.0f;
};

// Registers "CameraPropertyProxy" (DefaultPos, DefaultEul, dir, floorHeight, FOV).
void RegisterCameraPropertyProxy();

}  // namespace game
