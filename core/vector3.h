#pragma once
// A plain 3D point for the game's small geometry helpers (circular motion of
// view objects). Kept minimal on purpose: scene math belongs to the engine.
namespace game {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace game
