#pragma once
// An RGBA colour with channels from 0 to 1, as views hand it to the engine.
namespace game {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace game
