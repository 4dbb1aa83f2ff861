#pragma once
// Reading typed values out of hand-written strategy documents, where a
// number may be written as text ("3") and any value may be of the wrong
// kind. A value that does not convert gives nullopt, never an exception.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

std::optional<int32_t> JsonToInt(const nlohmann::json& v);
std::optional<int64_t> JsonToLong(const nlohmann::json& v);
std::optional<double> JsonToDouble(const nlohmann::json& v);
std::optional<bool> JsonToBool(const nlohmann::json& v);
// Texts as they are; numbers and booleans as their JSON text.
std::optional<std::string> JsonToText(const nlohmann::json& v);

template <class T>
std::optional<T> JsonAs(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, bool>)
    return JsonToBool(v);
  else if constexpr (std::is_same_v<T, int32_t>)
    return JsonToInt(v);
  else if constexpr (std::is_same_v<T, int64_t>)
    return JsonToLong(v);
  else if constexpr (std::is_same_v<T, double>)
    return JsonToDouble(v);
  else if constexpr (std::is_same_v<T, std::string>)
    return JsonToText(v);
  else if constexpr (std::is_same_v<T, nlohmann::json>)
    return v;
  else
    static_assert(sizeof(T) == 0, "no conversion from a JSON value to this type");
}

}  // namespace game
