/*
 * Turns the text of an enum declaration into a list of names and values, then answers lookups by
 * scanning it in declaration order.
 */
#include "engine/core/enum_reflect.h"

#include "engine/core/parse_number.h"

#include <cctype>
#include <stdexcept>

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseEnumInteger(std::string_view text, int64_t& out) { return ParseWholeNumber(text, out); }

// Numbers members as the language does: an entry without '=' takes the previous value plus one,
// starting at 0. "A = 5, B, C = 1" gives 5, 6 and 1.
EnumTable::EnumTable(std::string_view declaration) {
  int64_t next = 0;
  while (!declaration.empty()) {
    size_t comma = declaration.find(',');
    std::string_view entry = Trim(declaration.substr(0, comma));
    declaration = comma == std::string_view::npos ? std::string_view{} : declaration.substr(comma + 1);
    // Blank text after a trailing comma adds no member.
    if (entry.empty()) continue;
    size_t eq = entry.find('=');
    std::string_view name = Trim(entry.substr(0, eq));
    int64_t value = next;
    if (eq != std::string_view::npos && !ParseEnumInteger(entry.substr(eq + 1), value))
      throw std::logic_error("FACTORY_ENUM values must be plain integers: " + std::string(entry));
    members_.push_back({std::string(name), value});
    next = value + 1;
  }
}

// Of several members sharing a value, the first declared wins, so ToString gives that name.
const EnumTable::Member* EnumTable::ByValue(int64_t value) const {
  for (const auto& m : members_)
    if (m.value == value) return &m;
  return nullptr;
}

const EnumTable::Member* EnumTable::ByName(std::string_view name) const {
  for (const auto& m : members_)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace eng
