/*
 * Loads templates into a cache, builds live objects from them, and turns live objects back into
 * templates for cloning. Load reads a file and hands the reader a resolver that leads back through
 * Resolve into Load, so nested templates are cached in the same way. The chain of templates being
 * read is kept in loading_, which is how a cycle is noticed. Both instantiation and cloning end in
 * Build, run inside an awake batch so that no component wakes before its tree is complete.
 */
#include "engine/scene/template_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace eng {

TemplateLibrary& TemplateLibrary::Get() {
  static TemplateLibrary library;
  return library;
}

std::string TemplateLibrary::Key(std::string_view logical) const {
  // The same path under another content root (tests) is another template.
  return GetContent().Root().string() + "|" + std::string(logical);
}

std::shared_ptr<const TemplateNode> TemplateLibrary::Load(std::string_view logical) {
  const std::string key = Key(logical);
  // A hit can hold a null node: a template that failed to read is remembered, so it is neither
  // read nor logged again until Clear.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.node;
  std::optional<Asset> asset = GetContent().Load(logical, AssetKind::Template);
  if (!asset) return nullptr;  // not cached: the file may appear later
  const std::string file = std::string(logical) + ".prefab.json";
  // The loader only locates templates; their text is read here.
  std::ifstream in(asset->file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  asset->text = text.str();
  // Must be pushed before the read and popped after it, because ReadTemplate can come back into
  // Load for each nested "use".
  loading_.emplace_back(logical);
  TemplateResolver resolve = [this](std::string_view path, std::string& why) { return Resolve(path, why); };
  TemplateReadResult read = ReadTemplate(asset->text, file, asset->name, resolve);
  loading_.pop_back();
  Entry& entry = cache_[key];
  entry.node = std::move(read.root);
  entry.errors = std::move(read.errors);
  return entry.node;
}

std::shared_ptr<const TemplateNode> TemplateLibrary::Resolve(std::string_view logical, std::string& why) {
  // This check has to come before Load: a template still being read has no cache entry yet, so a
  // cycle would recurse without end. If A uses B and B uses A, loading_ holds A and B, and the
  // message ends in "A -> B -> A".
  if (std::find(loading_.begin(), loading_.end(), logical) != loading_.end()) {
    why = "template uses itself:";
    for (const std::string& p : loading_) why.append(" ").append(p).append(" ->");
    why.append(" ").append(logical);
    return nullptr;
  }
  if (!Content::IsSafeLogicalPath(logical)) {
    why = "bad template path " + DescribeJson(Json(std::string(logical)));
    return nullptr;
  }
  auto node = Load(logical);
  if (!node) why = "missing template " + std::string(logical);
  return node;
}

// The list is also empty for a template that was never loaded. The shared empty vector lets a
// reference be returned in that case.
const std::vector<std::string>& TemplateLibrary::Errors(std::string_view logical) const {
  static const std::vector<std::string> none;
  auto it = cache_.find(Key(logical));
  return it == cache_.end() ? none : it->second.errors;
}

// Nodes already handed out live on through their shared_ptr, but references obtained from Errors
// end here.
void TemplateLibrary::Clear() { cache_.clear(); }

namespace {

// Builds depth first, parent before children. The parent must belong to the same scene, as
// SetParent refuses any other.
GameObject& Build(const TemplateNode& node, Transform* parent, Scene& scene) {
  GameObject& o = scene.CreateObject(node.name);
  if (parent) o.GetTransform().SetParent(parent, false);
  o.GetTransform().SetLocal(node.pos, node.rot, node.scale);
  o.SetLayer(node.layer);
  o.SetTag(node.tag);
  for (const TemplateComponent& tc : node.components) {
    Component& c = o.AddComponent(tc.type->create());
    for (const TemplateField& f : tc.fields) f.field->write(c, f.value);
  }
  for (const TemplateNode& child : node.children) Build(child, &o.GetTransform(), scene);
  // Nothing here is awake yet, so hiding it calls nothing.
  o.SetActive(node.active);
  return o;
}

}  // namespace

GameObject* Instantiate(std::string_view logical, Transform* parent, Scene& scene) {
  // Holding the shared_ptr keeps the node alive even if an Awake run below clears the library.
  std::shared_ptr<const TemplateNode> node = TemplateLibrary::Get().Load(logical);
  return node ? Instantiate(*node, parent, scene) : nullptr;
}

GameObject* Instantiate(const TemplateNode& node, Transform* parent, Scene& scene) {
  // Held weakly because an Awake may destroy the new root. The inner block ends the batch, and so
  // runs the wake-up, before the reference is read.
  WeakRef<GameObject> root;
  {
    Scene::AwakeBatch batch(scene);
    root = MakeWeak(Build(node, parent, scene));
  }
  return root.Get();
}

TemplateNode Describe(const GameObject& source) {
  TemplateNode node;
  node.name = source.Name();
  node.active = source.ActiveSelf();
  node.layer = source.Layer();
  node.tag = source.Tag();
  const Transform& t = source.GetTransform();
  node.pos = t.LocalPosition();
  node.rot = t.LocalEulerAngles();
  node.scale = t.LocalScale();
  for (const auto& c : source.Components()) {
    const Component& comp = *c;
    const ComponentType* type = ComponentRegistry::Get().TypeOf(comp);
    if (!type) {
      LogError("Clone of " + source.Path() + ": component " + UnqualifiedTypeName(typeid(comp)) +
               " is not registered; left out");
      continue;
    }
    TemplateComponent tc{type, {}, false};
    for (const FieldInfo& f : type->fields) tc.fields.push_back({&f, f.read(comp)});
    node.components.push_back(std::move(tc));
  }
  // Children already being destroyed are not copied.
  for (const GameObject* child : source.Children())
    if (!child->Destroying()) node.children.push_back(Describe(*child));
  return node;
}

// The description is complete before anything is built, so an object can be cloned under itself
// without the copy being copied again. The copy goes into the source's scene, not the active one.
GameObject* Clone(const GameObject& source, Transform* parent) {
  return Instantiate(Describe(source), parent, source.GetScene());
}

}  // namespace eng
