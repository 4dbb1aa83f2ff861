#pragma once
// A template after reading: plain values, every nested template already
// expanded and every field already checked against its component type, so
// instantiating one never fails and never logs.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component_registry.h"

namespace eng {

struct TemplateField {
  const FieldInfo* field = nullptr;
  Json value;
};

struct TemplateComponent {
  const ComponentType* type = nullptr;
  std::vector<TemplateField> fields;
  // Came from a nested template (or "rect"): a patch of the same type
  // amends it instead of adding a second one.
  bool inherited = false;

  void Set(const FieldInfo& field, Json value);
};

struct TemplateNode {
  std::string name = "GameObject";
  bool active = true;
  int32_t layer = 0;
  std::string tag;
  glm::vec3 pos{0.0f};
  glm::vec3 rot{0.0f};
  glm::vec3 scale{1.0f};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;

  // A descendant by slash path of names, or nullptr.
  TemplateNode* Find(std::string_view path);
  size_t CountNodes() const;
};

}  // namespace eng
