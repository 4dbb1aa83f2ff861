#pragma once
// The unqualified name of a type ("game::Launch" -> "Launch"), for objects
// named after their component type and for log lines.
#include <string>
#include <typeinfo>

namespace eng {

std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = UnqualifiedTypeName(typeid(T));
  return name;
}

}  // namespace eng
