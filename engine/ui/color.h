#pragma once
// An RGBA colour with channels from 0 to 1. In templates a colour is text
// ("#RRGGBB" or "#RRGGBBAA") or an array of four numbers.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/json_field.h"

namespace eng {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(const Color&, const Color&) = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

// "#RRGGBB" or "#RRGGBBAA" (hexadecimal digits of either case).
std::optional<Color> ParseHexColor(std::string_view text);
// "#RRGGBBAA", channels rounded to the nearest step.
std::string ToHex(const Color& c);

bool FromJson(const Json& j, Color& out, std::string& expected);
Json ToJson(const Color& c);

}  // namespace eng
