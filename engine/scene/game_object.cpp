#include "engine/scene/game_object.h"

#include <algorithm>

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

GameObject& GameObject::CreateChild(std::string name) {
  GameObject& child = scene_.CreateObject(std::move(name));
  auto& roots = scene_.roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &child), roots.end());
  child.parent_ = this;
  children_.push_back(&child);
  return child;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  raw->Awake();
}

void GameObject::Destroy() { scene_.RequestDestroy(*this); }

Scene::~Scene() { Clear(); }

Scene& Scene::Active() {
  static Scene scene;
  return scene;
}

GameObject& Scene::CreateObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  roots_.push_back(&o);
  return o;
}

GameObject* Scene::Find(std::string_view name) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& o) {
    if (!found && !o.destroying_ && o.name_ == name) found = &o;
  });
  return found;
}

void Scene::Update() {
  updating_ = true;
  // Only the roots that existed when the frame began update this frame.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (!r->destroying_) UpdateObject(*r);
  updating_ = false;
  FlushDestroyed();
}

void Scene::UpdateObject(GameObject& o) {
  if (!o.active_ || o.destroying_) return;
  const size_t count = o.components_.size();
  for (size_t i = 0; i < count && !o.destroying_; ++i) {
    Component* c = o.components_[i].get();
    if (!c->enabled) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (o.destroying_) break;
    }
    c->Update();
  }
  std::vector<GameObject*> children = o.children_;
  for (GameObject* c : children) UpdateObject(*c);
}

void Scene::RequestDestroy(GameObject& o) {
  if (o.destroying_) return;
  auto mark = [](GameObject& x) { x.destroying_ = true; };
  VisitFrom(o, mark);
  pendingDestroy_.push_back(&o);
  if (!updating_) FlushDestroyed();
}

void Scene::DestroyNow(GameObject& o) {
  for (GameObject* c : std::vector<GameObject*>(o.children_)) DestroyNow(*c);
  for (auto& c : o.components_) c->OnDestroy();
  if (o.parent_) {
    auto& siblings = o.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& p) { return p.get() == &o; }),
                 objects_.end());
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    GameObject* o = pendingDestroy_.back();
    pendingDestroy_.pop_back();
    // A child asked for first may already have gone with its parent.
    bool alive = std::any_of(objects_.begin(), objects_.end(),
                             [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (alive) DestroyNow(*o);
  }
}

void Scene::Clear() {
  pendingDestroy_.clear();
  for (GameObject* r : std::vector<GameObject*>(roots_)) {
    auto mark = [](GameObject& x) { x.destroying_ = true; };
    VisitFrom(*r, mark);
    DestroyNow(*r);
  }
  objects_.clear();
  roots_.clear();
}

}  // namespace eng
