#pragma once
// Templates by logical path ("ui/Win_MainWindow"), read once through the
// content loader and kept; instantiating and cloning objects.
//
// Instantiation builds the whole tree first (names, transforms, components
// with their template fields set), then wakes every component in tree order
// (Awake, then OnEnable for active ones), so Awake sees its fields and its
// children. The new root keeps its template's local transform under the
// given parent.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/template_reader.h"

namespace eng {

class TemplateLibrary {
 public:
  static TemplateLibrary& Get();

  // The parsed template, or nullptr when no template file is at the path or
  // the file is not a JSON object (that fault is logged once). Nested "use"
  // paths go through the same cache.
  std::shared_ptr<const TemplateNode> Load(std::string_view logical);
  // Errors logged when the template was read (empty when it read cleanly).
  const std::vector<std::string>& Errors(std::string_view logical) const;
  // Forgets every parsed template (content changed, tests).
  void Clear();

 private:
  struct Entry {
    std::shared_ptr<const TemplateNode> node;
    std::vector<std::string> errors;
  };
  std::shared_ptr<const TemplateNode> Resolve(std::string_view logical, std::string& why);
  std::string Key(std::string_view logical) const;

  std::unordered_map<std::string, Entry> cache_;
  std::vector<std::string> loading_;
};

// The template at the logical path under parent (nullptr: a scene root), or
// nullptr when it cannot be loaded. The caller logs a missing template in its
// own words.
GameObject* Instantiate(std::string_view logical, Transform* parent = nullptr, Scene& scene = Scene::Active());
// nullptr only when a component's Awake destroyed the new root.
GameObject* Instantiate(const TemplateNode& node, Transform* parent = nullptr, Scene& scene = Scene::Active());

// A description of a live object as a template: name, active state, layer,
// tag, local transform and the fields of every registered component;
// children in order. Components of unregistered types are left out with one
// error line each.
TemplateNode Describe(const GameObject& source);
// A copy of source (and its subtree) under parent, made through Describe.
GameObject* Clone(const GameObject& source, Transform* parent = nullptr);

}  // namespace eng
