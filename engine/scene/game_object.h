#pragma once
// The scene graph's core: named objects in a hierarchy, each with a Transform,
// carrying components with a small lifecycle.
//
// Component lifecycle:
//   Awake      once, when the component is added (at once; inside a
//              Scene::AwakeBatch, when the batch ends, after every field of a
//              template has been set). Awake runs even on an inactive object.
//   OnEnable   after Awake when the component is enabled and its object is
//              active in the hierarchy; again whenever that becomes true.
//   Start      once, just before the component's first Update.
//   Update     once per frame while enabled and active in the hierarchy.
//   OnDisable  whenever enabled-and-active stops being true, and before
//              OnDestroy when it was true.
//   OnDestroy  when the object goes (only for components that woke).
//
// Update order: depth-first over the roots in their sibling order, an
// object's components in the order they were added, then its children in
// sibling order. Objects (and components) created during the update pass
// first update on the next frame; so do those created between frames by
// routines or tweens. Destroy() inside the pass marks the object (and its
// children) at once and frees them at the end of the pass; outside the pass
// it frees them at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/scene/weak_ref.h"

namespace eng {

class GameObject;
class Scene;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  // Runs OnEnable/OnDisable when the effective state changes.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool Awoken() const { return awoken_; }
  WeakLife Life() const { return life_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  LifeToken life_ = MakeLifeToken();
  uint64_t bornFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Runs OnEnable/OnDisable over the part of the subtree whose
  // active-in-hierarchy state changes.
  void SetActive(bool active);
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Kept across scene loads (the start-up object and its services).
  bool Persistent() const { return persistent_; }
  void MarkPersistent() { persistent_ = true; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject& CreateChild(std::string name);
  // A descendant by slash path ("Panel/Button"), inactive ones included.
  GameObject* Find(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string Path() const;
  Scene& GetScene() const { return scene_; }

  // Adds a component; see the lifecycle above for when Awake runs.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds an already made component (the template reader's path).
  Component& AddComponent(std::unique_ptr<Component> c);
  // The first component of kind T (or derived from it). Answers are
  // remembered per kind until a component is added, so the per-frame lookups
  // of the UI and the game cost a short scan instead of a dynamic_cast each.
  template <class T>
  T* GetComponent() const {
    const std::type_info* kind = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.kind == kind) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    lookups_.push_back({kind, found});
    return found;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T& AddMissingComponent() {
    if (T* t = GetComponent<T>()) return *t;
    return AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Removes the object (with its children) from the scene.
  void Destroy();
  bool Destroying() const { return destroying_; }
  WeakLife Life() const { return life_; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  std::vector<GameObject*>& SiblingList();

  Scene& scene_;
  std::string name_;
  std::string tag_;
  int32_t layer_ = 0;
  bool active_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  uint64_t bornFrame_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* kind;
    void* found;  // a T*, or nullptr
  };
  mutable std::vector<Lookup> lookups_;
  Transform transform_{*this};
  LifeToken life_ = MakeLifeToken();
};

// A handle that answers nullptr once its object or component has been freed.
inline WeakRef<GameObject> MakeWeak(GameObject& o) { return {&o, o.Life()}; }
template <class T>
WeakRef<T> MakeWeak(T& c) {
  return {&c, c.Life()};
}

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene every scene-wide lookup goes to.
  static Scene& Active();

  GameObject& CreateObject(std::string name);
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Without a slash: the first object of that name, depth-first. With
  // slashes ("UIRoot/Win_Main/BtnOk"): the first object named by the first
  // segment (depth-first) under which the rest of the path resolves; a
  // leading "/" anchors the first segment at the roots. Objects being
  // destroyed are skipped; inactive ones are found.
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEach([&](GameObject& o) {
      if (!found && !o.destroying_) found = o.GetComponent<T>();
    });
    return found;
  }
  // Every object, depth-first in update (and draw) order.
  template <class F>
  void ForEach(F&& f) const {
    for (GameObject* r : roots_) VisitFrom(*r, f);
  }

  void Update();
  // Frames updated so far; an object created in frame N's pass first
  // updates in frame N + 1.
  uint64_t Frame() const { return frame_; }
  bool Updating() const { return updating_; }
  // Destroys everything, persistent objects included (tests, shutdown).
  void Clear();
  size_t ObjectCount() const { return objects_.size(); }

  // While one is alive, added components wait for Awake; when the outermost
  // batch ends each wakes (Awake, then OnEnable when due) in the order they
  // were added.
  class AwakeBatch {
   public:
    explicit AwakeBatch(Scene& scene);
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Scene& scene_;
  };

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  template <class F>
  static void VisitFrom(GameObject& o, F& f) {
    f(o);
    for (GameObject* c : o.children_) VisitFrom(*c, f);
  }
  void UpdateObject(GameObject& o);
  std::vector<WeakRef<GameObject>>& TakeSnapshot(size_t level, const std::vector<GameObject*>& objects);
  static void Wake(Component& c);
  static void PropagateActive(GameObject& o, bool nowActive);
  void RequestDestroy(GameObject& o);
  void DestroyNow(GameObject& o);
  void FlushDestroyed();
  void EndAwakeBatch();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<WeakRef<GameObject>> pendingDestroy_;
  std::vector<WeakRef<Component>> pendingAwake_;
  // The update pass's snapshot of each depth's objects, kept between frames.
  std::vector<std::vector<WeakRef<GameObject>>> snapshots_;
  size_t updateDepth_ = 0;
  // The same for showing and hiding (PropagateActive), per depth.
  std::vector<std::vector<WeakRef<Component>>> activeComps_;
  std::vector<std::vector<WeakRef<GameObject>>> activeChildren_;
  size_t activeDepth_ = 0;
  int awakeBatchDepth_ = 0;
  uint64_t frame_ = 0;
  bool updating_ = false;
};

}  // namespace eng
