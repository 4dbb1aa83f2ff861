/*
 * Turns loosely typed JSON into exact C++ values or nothing. The integer readers meet in
 * JsonToLong, which takes integers, floats without a fraction and numeric text; JsonToInt then
 * narrows its answer to 32 bits. Values outside the target integer's range are refused, not
 * clamped.
 */
#include "sdk/json_value.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/parse_number.h"

namespace game {
namespace {

std::optional<int64_t> ParseLong(std::string_view s) {
  int64_t value = 0;
  if (!eng::ParseWholeNumber(s, value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> JsonToLong(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    // Compared as unsigned before the signed read, because 2^63 would otherwise come back
    // negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return std::nullopt;
    return v.get<int64_t>();
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 gives 3 and 3.5 gives nothing. The limit stays just under 2^63 (about 9.22e18), from
    // where the cast would be undefined.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    return std::nullopt;
  }
  if (v.is_string()) return ParseLong(v.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<int32_t> JsonToInt(const nlohmann::json& v) {
  auto n = JsonToLong(v);
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*n);
}

std::optional<double> JsonToDouble(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    double d = 0;
    if (eng::ParseWholeNumber(std::string_view(v.get_ref<const std::string&>()), d)) return d;
  }
  return std::nullopt;
}

std::optional<bool> JsonToBool(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    // Only these spellings count, so "TRUE" or "1" gives nullopt.
    if (s == "true" || s == "True") return true;
    if (s == "false" || s == "False") return false;
  }
  return std::nullopt;
}

std::optional<std::string> JsonToText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  return std::nullopt;
}

}  // namespace game
