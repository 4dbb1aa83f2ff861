#pragma once
// Reflection for enumerations whose member names matter (save keys, table cells,
// log lines). Declare once with FACTORY_ENUM and get ToString / TryParse / the
// member list without writing a name table by hand:
//
//   FACTORY_ENUM(GameState, None = 0, Loading = 1, Main = 2)
//   eng::ToString(GameState::Main)      -> "Main"
//   eng::TryParse("Loading", state)     -> true
//
// The member list is read from the declaration's own text on first use, so the
// names can never drift from the enumerators.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class EnumTable {
 public:
  struct Member {
    std::string name;
    int64_t value;
  };
  explicit EnumTable(std::string_view declaration);

  const std::vector<Member>& Members() const { return members_; }
  const Member* ByValue(int64_t value) const;
  const Member* ByName(std::string_view name) const;

 private:
  std::vector<Member> members_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

template <ReflectedEnum E>
const EnumTable& TableOf() {
  return EnumTableOf(E{});
}

// The member's name; a value that names no member gives its decimal text.
template <ReflectedEnum E>
std::string ToString(E e) {
  auto v = static_cast<int64_t>(e);
  if (const auto* m = TableOf<E>().ByValue(v)) return m->name;
  return std::to_string(v);
}

// Member name (exact spelling) only.
template <ReflectedEnum E>
bool TryParseName(std::string_view text, E& out) {
  if (const auto* m = TableOf<E>().ByName(text)) {
    out = static_cast<E>(m->value);
    return true;
  }
  return false;
}

// Member name, or a decimal integer (which need not name a member).
bool ParseEnumInteger(std::string_view text, int64_t& out);
template <ReflectedEnum E>
bool TryParse(std::string_view text, E& out) {
  if (TryParseName(text, out)) return true;
  int64_t v = 0;
  if (!ParseEnumInteger(text, v)) return false;
  out = static_cast<E>(v);
  return true;
}

template <ReflectedEnum E>
bool IsDefined(E e) {
  return TableOf<E>().ByValue(static_cast<int64_t>(e)) != nullptr;
}

template <ReflectedEnum E>
std::vector<E> Values() {
  std::vector<E> out;
  for (const auto& m : TableOf<E>().Members()) out.push_back(static_cast<E>(m.value));
  return out;
}

}  // namespace eng

#define FACTORY_ENUM(Name, ...)                                   \
  enum class Name : int32_t { __VA_ARGS__ };                      \
  inline const ::eng::EnumTable& EnumTableOf(Name) {              \
    static const ::eng::EnumTable table(#__VA_ARGS__);            \
    return table;                                                 \
  }
