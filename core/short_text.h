#pragma once
// A formatted short text (a composed save key, a number as saved) in a buffer
// of its own when it fits, as every key and number the game saves does, so a
// save that writes many rows while the game plays allocates nothing. A longer
// text is still whole (on the heap).
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class ShortText {
 public:
  static constexpr size_t kInline = 96;

  template <class... Args>
  ShortText(std::string_view pattern, const Args&... args) {
    const auto written = fmt::format_to_n(inline_, kInline, fmt::runtime(pattern), args...);
    if (written.size <= kInline) {
      size_ = written.size;
    } else {
      spilled_ = fmt::format(fmt::runtime(pattern), args...);
      size_ = spilled_.size();
    }
  }
  ShortText(const ShortText&) = delete;
  ShortText& operator=(const ShortText&) = delete;

  std::string_view View() const { return {spilled_.empty() ? inline_ : spilled_.data(), size_}; }
  operator std::string_view() const { return View(); }  // NOLINT(google-explicit-constructor)

 private:
  char inline_[kInline];
  size_t size_ = 0;
  std::string spilled_;
};

}  // namespace game
