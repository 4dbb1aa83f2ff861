#pragma once
// The scene graph's core: named objects in a hierarchy, carrying components
// with a small lifecycle (Awake on creation, Start before the first Update,
// OnDestroy when the object goes).
//
// Update order: depth-first over the active roots in creation order, each
// object's components in the order they were added. An object created during
// a frame first updates on the next frame. Destroy() takes effect at the end
// of the frame's update (or at once outside it).
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace eng {

class GameObject;
class Scene;

class Component {
 public:
  virtual ~Component() = default;
  GameObject& Owner() const { return *owner_; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  bool enabled = true;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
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
  void SetActive(bool active) { active_ = active; }
  // Kept across scene loads (the start-up object and its services).
  bool Persistent() const { return persistent_; }
  void MarkPersistent() { persistent_ = true; }

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject& CreateChild(std::string name);
  Scene& GetScene() const { return scene_; }

  // Adds a component and runs its Awake at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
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

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  Scene& scene_;
  std::string name_;
  bool active_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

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
  // Depth-first, first match.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    Visit([&](GameObject& o) {
      if (!found && !o.destroying_) found = o.GetComponent<T>();
    });
    return found;
  }

  void Update();
  // Destroys everything, persistent objects included (tests, shutdown).
  void Clear();
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  template <class F>
  void Visit(F&& f) const {
    for (GameObject* r : roots_) VisitFrom(*r, f);
  }
  template <class F>
  static void VisitFrom(GameObject& o, F& f) {
    f(o);
    for (GameObject* c : o.children_) VisitFrom(*c, f);
  }
  void UpdateObject(GameObject& o);
  void RequestDestroy(GameObject& o);
  void DestroyNow(GameObject& o);
  void FlushDestroyed();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> pendingDestroy_;
  bool updating_ = false;
};

}  // namespace eng
