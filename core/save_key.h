#pragma once
// A save key declared once with its stored type and its value when absent.
// The type picks the encoding: int32_t and float as they are, bool as 1/0,
// std::string_view as text, double as a whole-number amount text, int64_t as
// decimal text. Composed keys are patterns with {0}, {1}, {2} filled by ids.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/short_text.h"

namespace game {

template <class T>
struct SaveKey {
  std::string_view name;
  T absent;
};

template <class T>
struct SaveKeyPattern {
  std::string_view pattern;
  T absent;

  template <class... Args>
  std::string Name(const Args&... args) const {
    return fmt::format(fmt::runtime(pattern), args...);
  }
  // The same text without the heap (for saves that run while the game plays).
  template <class... Args>
  ShortText Fill(const Args&... args) const {
    return ShortText(pattern, args...);
  }
};

// A date key: its absent value is computed (today, yesterday...) by its owner.
struct DateKey {
  std::string_view name;
};

}  // namespace game
