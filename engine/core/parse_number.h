#pragma once
// Number text as the game writes and reads it in saves, settings, documents
// and scripts: the whole text (white space around it allowed) must be the
// number, with an optional leading '+' or '-'. Floating values must be
// finite. Culture-independent.
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>
#if defined(__EMSCRIPTEN__)
// The browser build's libc++ has no floating-point from_chars; fast_float is the same contract.
#include <fast_float/fast_float.h>
#endif

namespace eng {

namespace detail {
// fast_float reads a value too large or too small for the type as inf or 0 without an error;
// std::from_chars reports those as out of range, and callers tell them apart. [first, end) is the
// text fast_float read; finite and zero describe the value it made of it.
inline bool FloatTextOutOfRange(const char* first, const char* end, bool finite, bool zero) {
  const char* p = first;
  if (p != end && *p == '-') ++p;
  if (!finite) return p != end && ((*p >= '0' && *p <= '9') || *p == '.');
  if (!zero) return false;
  for (; p != end && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '1' && *p <= '9') return true;
  }
  return false;
}
}  // namespace detail

// std::from_chars for every arithmetic type, on every toolchain the game builds with: the one
// place text becomes a number (decimal, culture-independent, no leading '+').
template <class T>
  requires std::is_arithmetic_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::is_floating_point_v<T>) {
    T parsed{};
    auto r = fast_float::from_chars(first, last, parsed);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    if (detail::FloatTextOutOfRange(first, r.ptr, std::isfinite(parsed), parsed == 0)) {
      return {r.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {r.ptr, r.ec};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

template <class T>
  requires std::is_arithmetic_v<T>
bool ParseWholeNumber(std::string_view text, T& out) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  T value{};
  auto [ptr, ec] = FromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

}  // namespace eng
