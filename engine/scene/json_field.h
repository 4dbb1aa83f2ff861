/*
 * Converts between JSON values and typed C++ values through two overload sets chosen by the C++
 * type. A failed read returns false and leaves in expected a phrase that fits after the word
 * "expected". That phrase has meaning only after a false return, since the glm vector reader fills
 * it in before it knows the result. The array readers and writers call the overload of their
 * element type, so a type that gains its own pair also works inside a std::vector.
 */
#pragma once
// Reading and writing component fields as JSON values, for templates and for
// cloning. Each supported type has a FromJson that checks the value's type
// (and says what it expected when it is wrong) and a ToJson. Other engine
// folders add overloads for their own types in namespace eng (found by ADL).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/enum_reflect.h"

namespace eng {

using Json = nlohmann::json;

// A short description of a JSON value for error lines: "a string", "3.5".
std::string DescribeJson(const Json& value);

inline bool FromJson(const Json& j, bool& out, std::string& expected) {
  if (!j.is_boolean()) return expected = "true or false", false;
  out = j.get<bool>();
  return true;
}

// The library stores 3.0 as a float, so it is refused here although its value is whole. 3000000000
// fits int64_t but lies above 2147483647, so it fails and does not wrap to a negative number.
inline bool FromJson(const Json& j, int32_t& out, std::string& expected) {
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(v);
      return true;
    }
  } else if (j.is_number_unsigned() && j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)) {
    out = static_cast<int32_t>(j.get<uint64_t>());
    return true;
  }
  expected = "a whole number";
  return false;
}

inline bool FromJson(const Json& j, double& out, std::string& expected) {
  if (!j.is_number()) return expected = "a number", false;
  out = j.get<double>();
  return true;
}

inline bool FromJson(const Json& j, float& out, std::string& expected) {
  double d = 0;
  if (!FromJson(j, d, expected)) return false;
  // The range is checked on the double, before narrowing: 1e39 is a valid double but too large for
  // a float.
  if (std::abs(d) > std::numeric_limits<float>::max()) return expected = "a number in float range", false;
  out = static_cast<float>(d);
  return true;
}

inline bool FromJson(const Json& j, std::string& out, std::string& expected) {
  if (!j.is_string()) return expected = "a string", false;
  out = j.get<std::string>();
  return true;
}

template <int N>
bool FromJsonVector(const Json& j, glm::vec<N, float>& out, std::string& expected) {
  expected = "an array of " + std::to_string(N) + " numbers";
  if (!j.is_array() || j.size() != static_cast<size_t>(N)) return false;
  // Elements are collected in v first, so out keeps its old value when a later element is bad.
  glm::vec<N, float> v;
  // An element's own message is dropped because the one set above already describes the whole
  // shape, such as "an array of 3 numbers".
  std::string ignored;
  for (int i = 0; i < N; ++i)
    if (!FromJson(j[static_cast<size_t>(i)], v[i], ignored)) return false;
  out = v;
  return true;
}
inline bool FromJson(const Json& j, glm::vec2& out, std::string& expected) { return FromJsonVector(j, out, expected); }
inline bool FromJson(const Json& j, glm::vec3& out, std::string& expected) { return FromJsonVector(j, out, expected); }
inline bool FromJson(const Json& j, glm::vec4& out, std::string& expected) { return FromJsonVector(j, out, expected); }

// An enumeration by member name (or number).
template <ReflectedEnum E>
bool FromJson(const Json& j, E& out, std::string& expected) {
  // A string that names no member falls through to the message that lists the names. A number is
  // accepted only if IsDefined agrees after the cast.
  if (j.is_string() && TryParse(j.get<std::string>(), out)) return true;
  if (j.is_number_integer()) {
    out = static_cast<E>(j.get<int64_t>());
    if (IsDefined(out)) return true;
  }
  expected = "one of";
  for (const auto& m : TableOf<E>().Members()) expected += " " + m.name;
  return false;
}

template <class T>
bool FromJson(const Json& j, std::vector<T>& out, std::string& expected) {
  if (!j.is_array()) return expected = "an array", false;
  std::vector<T> v(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!FromJson(j[i], v[i], expected)) {
      // The item's message is wrapped at each level, so a bad item in a list of strings gives "an
      // array whose items are a string".
      expected = "an array whose items are " + expected;
      return false;
    }
  }
  out = std::move(v);
  return true;
}

inline Json ToJson(bool v) { return v; }
inline Json ToJson(int32_t v) { return v; }
inline Json ToJson(float v) { return v; }
inline Json ToJson(double v) { return v; }
inline Json ToJson(const std::string& v) { return v; }
template <int N>
Json ToJson(const glm::vec<N, float>& v) {
  Json a = Json::array();
  for (int i = 0; i < N; ++i) a.push_back(v[i]);
  return a;
}
template <ReflectedEnum E>
Json ToJson(E e) {
  return ToString(e);
}
template <class T>
Json ToJson(const std::vector<T>& v) {
  // Starting from an explicit array makes an empty vector come out as [] and not as null, which
  // FromJson would refuse.
  Json a = Json::array();
  for (const T& x : v) a.push_back(ToJson(x));
  return a;
}

}  // namespace eng
