/*
 * Runs the life of objects and components: creation, waking, the per-frame pass, showing and
 * hiding, and destruction. The scene's objects_ list owns every object, while roots_ and children_
 * hold plain pointers that form the hierarchy. Since callbacks may add, move or destroy objects,
 * the update and activation walks go over weak snapshots and check each entry again before using
 * it. Destruction first marks a subtree and then frees it, and during an update pass the freeing
 * waits until the pass is over.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

namespace eng {

namespace {

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
  // Removes every match and keeps the order of the rest, on which the update order depends.
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// ---- Component ----

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake only the flag changes; Wake reads it later and calls OnEnable itself if it is
  // due.
  if (!awoken_ || !owner_ || owner_->Destroying() || !owner_->ActiveInHierarchy()) return;
  if (enabled)
    OnEnable();
  else
    OnDisable();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
  // Outside a pass bornFrame_ stays 0, which never equals the current frame during a pass because
  // Update raises frame_ to at least 1 first.
  if (scene.updating_) bornFrame_ = scene.frame_;
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Compares the effective state before and after. Switching on a child of an inactive parent
  // changes its flag but not that state, so no callback runs.
  const bool was = ActiveInHierarchy();
  active_ = active;
  if (was != ActiveInHierarchy() && !destroying_) Scene::PropagateActive(*this, !was);
}

GameObject& GameObject::CreateChild(std::string name) {
  GameObject& child = scene_.CreateObject(std::move(name));
  child.transform_.SetParent(&transform_, false);
  return child;
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->Owner() : nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

// The list that holds this object: its parent's children, or the scene's roots when it has no
// parent.
std::vector<GameObject*>& GameObject::SiblingList() { return parent_ ? parent_->children_ : scene_.roots_; }

Component& GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  Attach(std::move(c));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  if (scene_.updating_) c->bornFrame_ = scene_.frame_;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // A remembered answer, above all a remembered nullptr, may be wrong once another component is
  // there.
  lookups_.clear();
  // The queue holds weak handles, so a component freed before the batch ends is skipped.
  if (scene_.awakeBatchDepth_ > 0)
    scene_.pendingAwake_.push_back(MakeWeak(*raw));
  else
    Scene::Wake(*raw);
}

void GameObject::Destroy() { scene_.RequestDestroy(*this); }

// ---- Scene ----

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

namespace {

// "Panel/Button" yields "Panel" and leaves "Button" in rest; without a slash rest becomes empty.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(slash + 1);
  return path.substr(0, slash);
}

}  // namespace

GameObject* Scene::Find(std::string_view path) const {
  const bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  std::string_view rest;
  const std::string_view first = FirstSegment(path, rest);
  // An empty path and a lone "/" both end here.
  if (first.empty()) return nullptr;
  GameObject* found = nullptr;
  auto tryFrom = [&](GameObject& o) {
    if (found || o.destroying_ || o.name_ != first) return;
    // When the rest doesn't resolve under this object, found stays null and the search goes on to
    // the next object with the same first name.
    GameObject* hit = rest.empty() ? &o : o.Find(rest);
    if (hit && !hit->destroying_) found = hit;
  };
  if (anchored) {
    for (GameObject* r : roots_) tryFrom(*r);
  } else {
    ForEach(tryFrom);
  }
  return found;
}

void Scene::Wake(Component& c) {
  if (c.awoken_) return;
  // Set before the callback, so a further Wake of the same component returns at once.
  c.awoken_ = true;
  // Taken before Awake, since afterwards c itself may be gone and can't be asked.
  const WeakLife life = c.Life();
  c.Awake();
  // Awake may have destroyed the object (a second singleton does).
  if (life.expired()) return;
  GameObject& o = c.Owner();
  // Read after Awake, so a component that disables itself there gets no OnEnable.
  if (!o.destroying_ && c.enabled_ && o.ActiveInHierarchy()) c.OnEnable();
}

void Scene::PropagateActive(GameObject& o, bool nowActive) {
  // Snapshots of the components and children (OnEnable/OnDisable may change
  // either), in lists kept per depth of propagation: showing and hiding
  // objects allocates nothing once the lists have their size. Lists are
  // indexed afresh: a nested propagation may grow the outer vectors.
  Scene& s = o.scene_;
  const size_t level = s.activeDepth_++;
  struct Depth {
    size_t& depth;
    // Lowers the depth on every way out, including the early returns after the object was freed.
    ~Depth() { --depth; }
  } depth{s.activeDepth_};
  if (s.activeComps_.size() <= level) {
    s.activeComps_.resize(level + 1);
    s.activeChildren_.resize(level + 1);
  }
  const WeakLife life = o.Life();
  s.activeComps_[level].clear();
  for (auto& c : o.components_) s.activeComps_[level].push_back(MakeWeak(*c));
  const size_t comps = s.activeComps_[level].size();
  for (size_t i = 0; i < comps; ++i) {
    Component* c = s.activeComps_[level][i].Get();
    // A component still waiting for Awake is left out; Wake handles its OnEnable.
    if (!c || !c->awoken_ || !c->enabled_) continue;
    if (nowActive)
      c->OnEnable();
    else
      c->OnDisable();
    // The callback may have freed o, and the code below reads its children.
    if (life.expired()) return;
  }
  s.activeComps_[level].clear();
  s.activeChildren_[level].clear();
  for (GameObject* c : o.children_) s.activeChildren_[level].push_back(MakeWeak(*c));
  const size_t children = s.activeChildren_[level].size();
  for (size_t i = 0; i < children; ++i) {
    GameObject* c = s.activeChildren_[level][i].Get();
    // A child switched off itself was inactive before and stays so, and so does everything below
    // it. One that has been moved to another parent is no longer part of this change.
    if (!c || !c->active_ || c->parent_ != &o) continue;
    PropagateActive(*c, nowActive);
    if (life.expired()) return;
  }
  s.activeChildren_[level].clear();
}

// The pass walks snapshots of each level's children (an update may add,
// move or destroy objects); the snapshot lists are kept per depth, so a
// steady frame allocates nothing.
std::vector<WeakRef<GameObject>>& Scene::TakeSnapshot(size_t level, const std::vector<GameObject*>& objects) {
  // Growing the outer vector can move the lists, so the returned reference holds only until a
  // deeper level is taken; the callers use just its size.
  if (snapshots_.size() <= level) snapshots_.resize(level + 1);
  auto& list = snapshots_[level];
  list.clear();
  for (GameObject* o : objects) list.push_back(MakeWeak(*o));
  return list;
}

void Scene::Update() {
  // Raised before updating_ is set, so whatever is created in this pass carries this pass's
  // number.
  ++frame_;
  updating_ = true;
  updateDepth_ = 0;
  const size_t count = TakeSnapshot(0, roots_).size();
  updateDepth_ = 1;
  // Indexed afresh each step: a deeper level may grow snapshots_.
  for (size_t i = 0; i < count; ++i)
    if (GameObject* r = snapshots_[0][i].Get()) UpdateObject(*r);
  for (auto& list : snapshots_) list.clear();
  updateDepth_ = 0;
  updating_ = false;
  // Comes after updating_ is cleared, so a Destroy() called from OnDisable or OnDestroy here frees
  // at once and isn't left for the next pass.
  FlushDestroyed();
}

void Scene::UpdateObject(GameObject& o) {
  // Returning here skips the whole subtree, not just this object's components.
  if (!o.active_ || o.destroying_ || o.bornFrame_ == frame_) return;
  const size_t count = o.components_.size();
  // The count is fixed at the start, so components added by an update aren't reached in this pass.
  for (size_t i = 0; i < count && i < o.components_.size() && !o.destroying_; ++i) {
    Component* c = o.components_[i].get();
    if (!c->enabled_ || !c->awoken_ || c->bornFrame_ == frame_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have destroyed or hidden the object or disabled the component; Update then
      // doesn't follow. started_ stays set, so Start won't run again.
      if (o.destroying_ || !o.active_ || !c->enabled_) continue;
    }
    c->Update();
  }
  if (o.destroying_ || !o.active_ || o.children_.empty()) return;
  // Roots use list 0, their children list 1, and so on; siblings at the same depth reuse one list
  // in turn.
  const size_t level = updateDepth_;
  const size_t children = TakeSnapshot(level, o.children_).size();
  ++updateDepth_;
  for (size_t i = 0; i < children; ++i) {
    GameObject* c = snapshots_[level][i].Get();
    // A child moved elsewhere during the pass updates in its new place next frame.
    if (c && c->parent_ == &o) UpdateObject(*c);
  }
  --updateDepth_;
}

void Scene::RequestDestroy(GameObject& o) {
  // Marking covers the subtree, so a later request for a child of a marked object also ends here.
  if (o.destroying_) return;
  auto mark = [](GameObject& x) { x.destroying_ = true; };
  VisitFrom(o, mark);
  // Only the top object is queued, as DestroyNow takes the children along.
  pendingDestroy_.push_back(MakeWeak(o));
  if (!updating_) FlushDestroyed();
}

void Scene::DestroyNow(GameObject& o) {
  // Children go first, while their parent still exists. The list is copied because each child
  // removes itself from children_.
  for (GameObject* c : std::vector<GameObject*>(o.children_)) DestroyNow(*c);
  const bool active = o.ActiveInHierarchy();
  for (auto& c : o.components_) {
    if (!c->awoken_) continue;
    if (active && c->enabled_) c->OnDisable();
    c->OnDestroy();
  }
  // Has to precede the erase below, which frees o; nothing may touch o after that.
  EraseValue(o.SiblingList(), &o);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& p) { return p.get() == &o; }),
                 objects_.end());
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    WeakRef<GameObject> ref = pendingDestroy_.back();
    // Popped before the callbacks run, because a Destroy() inside them flushes this same list
    // again.
    pendingDestroy_.pop_back();
    // A child asked for first may already have gone with its parent.
    if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
}

void Scene::Clear() {
  pendingDestroy_.clear();
  pendingAwake_.clear();
  for (GameObject* r : std::vector<GameObject*>(roots_)) {
    // Marks the subtree first, so a callback's Destroy() on any object in it does nothing.
    auto mark = [](GameObject& x) { x.destroying_ = true; };
    VisitFrom(*r, mark);
    DestroyNow(*r);
  }
  objects_.clear();
  roots_.clear();
}

Scene::AwakeBatch::AwakeBatch(Scene& scene) : scene_(scene) { ++scene_.awakeBatchDepth_; }

Scene::AwakeBatch::~AwakeBatch() {
  // Batches nest by counting: with two open, the inner one's end leaves 1 and wakes nothing, and
  // the outer one's end reaches 0.
  if (--scene_.awakeBatchDepth_ == 0) scene_.EndAwakeBatch();
}

void Scene::EndAwakeBatch() {
  // Components added while waking go through the same list, in order.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    if (Component* c = pendingAwake_[i].Get()) Wake(*c);
  }
  pendingAwake_.clear();
}

}  // namespace eng
