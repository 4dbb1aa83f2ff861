/*
 * Converts colours between float channels, hexadecimal text and JSON. Text goes through bytes, so
 * it keeps 256 steps per channel, while the JSON written holds the floats themselves. Reading JSON
 * accepts both forms and leaves the output alone on failure.
 */
#include "engine/ui/color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128 (hex
// 80).
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when the text has six digits: "#FF8000" gives 1, 128/255, 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToHex(const Color& c) {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

bool FromJson(const Json& j, Color& out, std::string& expected) {
  if (j.is_string()) {
    if (auto c = ParseHexColor(j.get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (j.is_array() && j.size() == 4) {
    float v[4];
    // An element's own message is dropped, as one message covers the whole colour.
    std::string ignored;
    bool ok = true;
    for (size_t i = 0; i < 4 && ok; ++i) ok = FromJson(j[i], v[i], ignored);
    if (ok) {
      out = {v[0], v[1], v[2], v[3]};
      return true;
    }
  }
  expected = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or 4 numbers)";
  return false;
}

// Exact channels, so a clone matches its source.
Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace eng
