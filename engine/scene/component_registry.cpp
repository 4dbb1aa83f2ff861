/*
 * Keeps the registered component types and looks them up by name or C++ type. The vector owns the
 * entries while both maps only point at them, and Add returns a reference through which the caller
 * goes on to fill in the fields.
 */
#include "engine/scene/component_registry.h"

#include <algorithm>

namespace eng {

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::string: {
      std::string s = value.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      // Cutting at 40 bytes can split a multi-byte UTF-8 character; the replace handler
      // substitutes the broken part, where the default handler would throw.
      return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    default: return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

const FieldInfo* ComponentType::Field(std::string_view fieldName) const {
  // The pointer leads into the fields vector, so adding another field can invalidate it.
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
  // Earlier entries stay alive: parsed templates may still point at them.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  // Each entry has its own heap block, so its address holds when types_ grows.
  ComponentType* t = types_.back().get();
  byName_[t->name] = t;
  byType_[t->type] = t;
  return *t;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, t] : byName_) names.push_back(name);
  // Hash map order is unspecified; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
