#pragma once
// Component types by name, so that templates can create them and set their
// fields, and so that objects can be cloned. Each type declares its fields
// once, with the member (or getter and setter) that holds them:
//
//   eng::RegisterComponent<Image>("Image")
//       .Field("color", &Image::color)
//       .Property("sprite", &Image::Sprite, &Image::SetSprite);
//
// Registering a name again replaces the earlier entry (tests re-register).
// Game components register themselves the same way from their folder's
// registration function, which the composition root calls at start-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/json_field.h"

namespace eng {

struct FieldInfo {
  std::string name;
  // Checks the value's type without touching any component; on a mismatch
  // fills expected ("a number", "an array of 2 numbers").
  std::function<bool(const Json&, std::string& expected)> check;
  // Sets the field from a value that passed check.
  std::function<void(Component&, const Json&)> write;
  std::function<Json(const Component&)> read;
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;

  const FieldInfo* Field(std::string_view fieldName) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  ComponentType& Add(ComponentType type);
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
  std::vector<std::string> Names() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
class ComponentFields {
 public:
  explicit ComponentFields(ComponentType& type) : type_(type) {}

  // The member may belong to a base class of T.
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  ComponentFields& Field(std::string name, M B::*member) {
    return Add<M>(
        std::move(name), [member](T& c, M v) { c.*member = std::move(v); },
        [member](const T& c) { return c.*member; });
  }
  // For values whose change has side effects (a sprite that resizes).
  template <class M, class R, class B1, class B2>
    requires std::is_base_of_v<B1, T> && std::is_base_of_v<B2, T>
  ComponentFields& Property(std::string name, R (B1::*getter)() const, void (B2::*setter)(M)) {
    using V = std::remove_cvref_t<M>;
    return Add<V>(
        std::move(name), [setter](T& c, V v) { (c.*setter)(std::move(v)); },
        [getter](const T& c) { return V((c.*getter)()); });
  }

 private:
  template <class V, class Set, class Get>
  ComponentFields& Add(std::string name, Set set, Get get) {
    FieldInfo f;
    f.name = std::move(name);
    f.check = [](const Json& j, std::string& expected) {
      V v{};
      return FromJson(j, v, expected);
    };
    f.write = [set](Component& c, const Json& j) {
      V v{};
      std::string ignored;
      if (FromJson(j, v, ignored)) set(static_cast<T&>(c), std::move(v));
    };
    f.read = [get](const Component& c) { return ToJson(get(static_cast<const T&>(c))); };
    type_.fields.push_back(std::move(f));
    return *this;
  }
  ComponentType& type_;
};

template <class T>
ComponentFields<T> RegisterComponent(std::string name) {
  ComponentType t;
  t.name = std::move(name);
  t.type = std::type_index(typeid(T));
  t.create = [] { return std::make_unique<T>(); };
  return ComponentFields<T>(ComponentRegistry::Get().Add(std::move(t)));
}

}  // namespace eng
