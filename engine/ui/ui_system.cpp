#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"

namespace eng {

namespace {

template <class T>
T* Enabled(const GameObject& o) {
  T* t = o.GetComponent<T>();
  return t && t->Enabled() ? t : nullptr;
}

}  // namespace

Component* FindPointerHandler(GameObject* obj, uint32_t kind) {
  for (GameObject* o = obj; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (h->PointerEvents() & kind) && c->IsActiveAndEnabled()) return c.get();
    }
  }
  return nullptr;
}

UiSystem& GetUi() {
  static UiSystem ui;
  return ui;
}

// ---- layout ----

void UiSystem::Layout(const glm::vec2& screenSize, Scene& scene) {
  screen_ = glm::max(screenSize, glm::vec2(1.0f));
  scene_ = &scene;
  // The lists of a layout are kept between frames: laying out and
  // collecting a steady screen allocates nothing.
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  bool anyWorld = false;
  scene.ForEach([&](GameObject& o) {
    if (o.Destroying() || !o.ActiveInHierarchy()) return;
    if (Canvas* c = Enabled<Canvas>(o); c && c->IsRoot()) {
      roots.push_back(c);
      anyWorld = anyWorld || c->IsWorldAnchored();
    }
  });
  const Camera* camera = anyWorld ? Camera::Main(scene) : nullptr;
  for (size_t i = 0; i < roots.size(); ++i) LayoutRootCanvas(*roots[i], screen_, camera);
  roots.clear();
  Collect(scene);
  fresh_ = true;
  freshFrame_ = scene.Frame();
  ++layoutCount_;
}

void UiSystem::LayoutIfStale(const glm::vec2& screenSize, Scene& scene) {
  const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
  if (fresh_ && screen == screen_ && &scene == scene_ && scene.Frame() == freshFrame_) return;
  Layout(screenSize, scene);
}

// How far a span [left, left + width) moves to lie inside [0, screenWidth);
// nothing when it is wider than the screen.
float UiSystem::InsideWidthShift(float left, float width, float screenWidth) {
  if (!(width <= screenWidth)) return 0.0f;
  if (left < 0.0f) return -left;
  if (left + width > screenWidth) return screenWidth - (left + width);
  return 0.0f;
}

bool UiSystem::PlaceWorldCanvas(Canvas& canvas, RectTransform& rt, const glm::vec2& screen, const Camera* camera) {
  Transform& t = canvas.Owner().GetTransform();
  if (!camera) return false;
  const glm::vec3 anchor(t.HierarchyToWorld()[3]);
  const glm::vec3 p = camera->WorldToScreenPoint(anchor, screen);
  if (!(p.z > camera->nearClip) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const CanvasScaler* scaler = Enabled<CanvasScaler>(canvas.Owner());
  const float s = scaler ? scaler->FactorFor(screen) : CanvasScaler{}.FactorFor(screen);
  canvas.scaleFactor_ = s;
  canvas.depth_ = p.z;
  // Far off the screen (a floor deep below the view) it is neither laid out
  // nor drawn; the margin of a whole rectangle each way keeps children that
  // reach beyond it.
  const glm::vec2 reach = glm::abs(rt.Size()) * s * 1.5f;
  if (p.x < -reach.x || p.y < -reach.y || p.x > screen.x + reach.x || p.y > screen.y + reach.y) return false;
  // The rectangle's centre (in its own space) lands on the projected point.
  const glm::vec2 centre = (glm::vec2(0.5f) - rt.Pivot()) * rt.Size();
  glm::vec2 origin = glm::vec2(p) - centre * s;
  if (canvas.keepInsideWidth) origin.x += InsideWidthShift(origin.x - rt.Pivot().x * rt.Size().x * s,
                                                           std::abs(rt.Size().x) * s, screen.x);
  t.SetScreenPlacement(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(origin, 0.0f)), glm::vec3(s, s, 1.0f)));
  return true;
}

void UiSystem::LayoutRootCanvas(Canvas& canvas, const glm::vec2& screen, const Camera* camera) {
  GameObject& o = canvas.Owner();
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (canvas.IsWorldAnchored()) {
    canvas.onScreen_ = rt && PlaceWorldCanvas(canvas, *rt, screen, camera);
    if (!canvas.onScreen_) return;
    LayoutCanvasChildren(o, rt->LocalRect());
    return;
  }
  canvas.onScreen_ = true;
  o.GetTransform().ClearScreenPlacement();
  const CanvasScaler* scaler = Enabled<CanvasScaler>(o);
  const float s = scaler ? scaler->FactorFor(screen) : 1.0f;
  canvas.scaleFactor_ = s;
  if (!rt) return;
  Transform& t = o.GetTransform();
  if (t.LocalScale() != glm::vec3(s, s, 1.0f)) t.SetLocalScale({s, s, 1.0f});
  if (t.LocalEulerAngles() != glm::vec3(0.0f)) t.SetLocalEulerAngles(glm::vec3(0.0f));
  // The canvas's pivot at the same fraction of the screen, in pixels.
  rt->SetDriven({{0.0f, 0.0f}, screen}, rt->Pivot() * screen, screen / s);
  LayoutCanvasChildren(o, rt->LocalRect());
}

void UiSystem::LayoutCanvasChildren(GameObject& o, const UiRect& rect) {
  // A snapshot, in a kept list (root canvases do not nest).
  rootChildren_.assign(o.Children().begin(), o.Children().end());
  for (size_t i = 0; i < rootChildren_.size(); ++i) LayoutNode(*rootChildren_[i], rect, false);
  rootChildren_.clear();
}

void UiSystem::LayoutNode(GameObject& o, const UiRect& parentRect, bool driven) {
  if (!o.ActiveSelf() || o.Destroying()) return;
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    for (GameObject* child : o.Children()) LayoutNode(*child, parentRect, false);
    return;
  }
  if (!driven) rt->Layout(parentRect);
  const LayoutGroup* group = Enabled<LayoutGroup>(o);
  // This node's driven children sit at [begin, end) of a list kept between
  // frames that nested groups extend and give back; indices, not pointers,
  // since a nested group may grow it.
  const size_t begin = layoutKids_.size();
  if (group) {
    LayoutChildren(o, layoutKids_);
    const LayoutGroup::Children kids(layoutKids_.data() + begin, layoutKids_.size() - begin);
    if (const ContentSizeFitter* fit = Enabled<ContentSizeFitter>(o)) {
      const glm::vec2 pref = group->PreferredSize(rt->LocalRect(), kids);
      glm::vec2 size = rt->Size();
      if (fit->horizontalFit == FitMode::PreferredSize) size.x = pref.x;
      if (fit->verticalFit == FitMode::PreferredSize) size.y = pref.y;
      if (size != rt->Size()) rt->SetSize(size);
    }
    group->Arrange(rt->LocalRect(), kids);
  }
  const size_t end = layoutKids_.size();
  const UiRect rect = rt->LocalRect();
  for (GameObject* child : o.Children()) {
    const RectTransform* crt = child->GetComponent<RectTransform>();
    bool childDriven = false;
    for (size_t i = begin; crt && i < end && !childDriven; ++i) childDriven = layoutKids_[i] == crt;
    LayoutNode(*child, rect, childDriven);
  }
  layoutKids_.resize(begin);
}

// ---- draw list ----

void UiSystem::Collect(Scene& scene) {
  draw_.clear();
  clips_.clear();
  scrolls_.clear();
  // Kept between frames; the first layerCount_ entries are this frame's.
  std::vector<Layer>& layers = layers_;
  layerCount_ = 0;
  auto addLayer = [&](int32_t order, bool world, float depth) {
    if (layerCount_ == layers.size()) layers.emplace_back();
    Layer& l = layers[layerCount_];
    l.order = order;
    l.seq = layerCount_;
    l.items.clear();
    l.world = world;
    l.depth = depth;
    return layerCount_++;
  };
  struct Ctx {
    size_t layer;
    Canvas* canvas;
    float alpha;
    bool blocks;
    uint32_t clipBegin;
    uint32_t clipCount;
  };
  std::vector<const RectTransform*>& clipStack = clipStack_;
  clipStack.clear();

  auto visit = [&](auto& self, GameObject& o, Ctx ctx) -> void {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (Canvas* c = Enabled<Canvas>(o); c && c->overrideSorting && ctx.canvas && ctx.canvas != c) {
      const bool world = layers[ctx.layer].world;
      const float depth = layers[ctx.layer].depth;
      ctx.layer = addLayer(c->sortingOrder, world, depth);
      ctx.canvas = c;
    }
    if (const CanvasGroup* g = Enabled<CanvasGroup>(o)) {
      ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
      ctx.blocks = g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocks && g->blocksRaycasts;
    }
    const size_t stackSize = clipStack.size();
    if (Enabled<RectMask>(o)) {
      if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
        clipStack.push_back(rt);
        ctx.clipBegin = static_cast<uint32_t>(clips_.size());
        ctx.clipCount = static_cast<uint32_t>(clipStack.size());
        clips_.insert(clips_.end(), clipStack.begin(), clipStack.end());
      }
    }
    // One graphic per object, as a renderer draws it.
    if (Graphic* g = Enabled<Graphic>(o))
      layers[ctx.layer].items.push_back({g, o.GetComponent<RectTransform>(), g->Life(), ctx.alpha, ctx.blocks,
                                         ctx.clipBegin, ctx.clipCount, ctx.canvas});
    if (ScrollRect* s = Enabled<ScrollRect>(o)) scrolls_.push_back(MakeWeak(static_cast<Component&>(*s)));
    for (GameObject* child : o.Children()) self(self, *child, ctx);
    clipStack.resize(stackSize);
  };

  scene.ForEach([&](GameObject& o) {
    if (o.Destroying() || !o.ActiveInHierarchy()) return;
    Canvas* c = Enabled<Canvas>(o);
    if (!c || !c->IsRoot()) return;
    if (c->IsWorldAnchored() && !c->OnScreen()) return;
    const size_t layer = addLayer(c->sortingOrder, c->IsWorldAnchored(), c->Depth());
    clipStack.clear();
    visit(visit, o, Ctx{layer, c, 1.0f, true, 0, 0});
  });

  // World-anchored canvases under the screen ones; among them far first.
  // A stable insertion sort of the layers' indices: few layers, and no
  // buffer to allocate (std::stable_sort takes one).
  auto before = [&](const Layer& a, const Layer& b) {
    if (a.world != b.world) return a.world;
    if (a.order != b.order) return a.order < b.order;
    return a.world && a.depth > b.depth;
  };
  layerOrder_.clear();
  for (size_t i = 0; i < layerCount_; ++i) {
    size_t at = layerOrder_.size();
    layerOrder_.push_back(i);
    while (at > 0 && before(layers[i], layers[layerOrder_[at - 1]])) {
      layerOrder_[at] = layerOrder_[at - 1];
      --at;
    }
    layerOrder_[at] = i;
  }
  for (size_t i : layerOrder_) draw_.insert(draw_.end(), layers[i].items.begin(), layers[i].items.end());
  clipStack.clear();
}

// ---- raycasts ----

std::vector<Graphic*> UiSystem::Hits(const glm::vec2& p, bool firstOnly) const {
  std::vector<Graphic*> hits;
  for (auto it = draw_.rbegin(); it != draw_.rend(); ++it) {
    const DrawItem& item = *it;
    if (item.life.expired() || !item.rect) continue;
    if (!item.graphic->raycastTarget || item.groupAlpha <= 0.0f || !item.blocksRaycasts) continue;
    // Hidden or disabled since the list was built (by an earlier event).
    if (!item.graphic->IsActiveAndEnabled() || item.graphic->Owner().Destroying()) continue;
    if (!item.rect->ContainsWorldPoint(p)) continue;
    if (!RaycastFiltersAccept(*item.graphic, p)) continue;
    bool clipped = false;
    for (uint32_t i = 0; i < item.clipCount && !clipped; ++i)
      clipped = !clips_[item.clipBegin + i]->ContainsWorldPoint(p);
    if (clipped) continue;
    hits.push_back(item.graphic);
    if (firstOnly) break;
  }
  return hits;
}

GameObject* UiSystem::Raycast(const glm::vec2& screenPoint) {
  Layout();
  auto hits = Hits(screenPoint, true);
  return hits.empty() ? nullptr : &hits.front()->Owner();
}

std::vector<Graphic*> UiSystem::RaycastAll(const glm::vec2& screenPoint) {
  Layout();
  return Hits(screenPoint, false);
}

// ---- pointer events ----

PointerEventData UiSystem::EventAt(const glm::vec2& position, GameObject* hit) const {
  PointerEventData e;
  e.position = position;
  e.pressPosition = press_.start;
  e.delta = position - press_.last;
  e.hit = hit;
  return e;
}

namespace {

PointerHandler* AsHandler(const WeakRef<Component>& ref) {
  Component* c = ref.Get();
  return c && !c->Owner().Destroying() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

WeakRef<Component> WeakOrEmpty(Component* c) { return c ? MakeWeak(*c) : WeakRef<Component>(); }

}  // namespace

void UiSystem::PointerDown(const glm::vec2& position) {
  if (press_.active) {
    PointerMove(position);
    return;
  }
  auto hits = Hits(position, true);
  GameObject* hit = hits.empty() ? nullptr : &hits.front()->Owner();
  press_ = Press{};
  press_.active = true;
  press_.start = press_.last = position;
  press_.object = hit ? MakeWeak(*hit) : WeakRef<GameObject>();
  press_.down = WeakOrEmpty(FindPointerHandler(hit, kPointerDown));
  press_.click = WeakOrEmpty(FindPointerHandler(hit, kPointerClick));
  press_.drag = WeakOrEmpty(FindPointerHandler(hit, kPointerDrag));
  if (PointerHandler* h = AsHandler(press_.down)) h->OnPointerDown(EventAt(position, hit));
}

void UiSystem::PointerMove(const glm::vec2& position) {
  if (!press_.active) return;
  if (!press_.dragging && AsHandler(press_.drag) && glm::distance(position, press_.start) >= kDragThreshold) {
    press_.dragging = true;
    PointerEventData begin = EventAt(position, press_.object.Get());
    if (PointerHandler* h = AsHandler(press_.drag)) h->OnBeginDrag(begin);
    // The first drag step covers the whole way from the press.
    press_.last = press_.start;
  }
  PointerEventData e = EventAt(position, press_.object.Get());
  press_.last = position;
  if (press_.dragging)
    if (PointerHandler* h = AsHandler(press_.drag)) h->OnDrag(e);
}

void UiSystem::PointerUp(const glm::vec2& position) {
  if (!press_.active) return;
  if (position != press_.last) PointerMove(position);
  auto hits = Hits(position, true);
  GameObject* hit = hits.empty() ? nullptr : &hits.front()->Owner();
  const Press press = press_;
  press_ = Press{};
  const PointerEventData e = EventAt(position, hit);
  if (PointerHandler* h = AsHandler(press.down)) h->OnPointerUp(e);
  if (!press.dragging) {
    Component* receiver = press.click.Get();
    if (receiver && FindPointerHandler(hit, kPointerClick) == receiver)
      if (PointerHandler* h = AsHandler(press.click)) h->OnPointerClick(e);
  } else if (PointerHandler* h = AsHandler(press.drag)) {
    h->OnEndDrag(e);
  }
}

void UiSystem::Update(const Input& input, float unscaledDelta) {
  // Presses and clicks hit what is on screen now, and a new screen size is
  // taken at once; a steady frame without events needs no layout here (the
  // loop's late layout comes after the updates).
  const glm::vec2 screen = glm::max(glm::vec2(input.ScreenSize()), glm::vec2(1.0f));
  if (!input.Events().empty() || screen != screen_) Layout(screen, *scene_);
  for (const PointerEvent& e : input.Events()) {
    switch (e.action) {
      case PointerAction::Down:
        PointerDown(e.position);
        break;
      case PointerAction::Move:
        PointerMove(e.position);
        break;
      case PointerAction::Up:
        PointerUp(e.position);
        break;
    }
  }
  // A snapshot (a step may lay out and collect again), in a kept list.
  scrollSteps_.assign(scrolls_.begin(), scrolls_.end());
  for (const auto& ref : scrollSteps_)
    if (auto* s = dynamic_cast<ScrollRect*>(ref.Get())) s->Step(unscaledDelta);
  scrollSteps_.clear();
  fresh_ = false;  // the handlers and the gliding may have moved anything
}

void UiSystem::Reset() {
  draw_.clear();
  clips_.clear();
  scrolls_.clear();
  press_ = Press{};
  screen_ = glm::vec2(Input::kDefaultScreen);
  scene_ = &Scene::Active();
  fresh_ = false;
}

}  // namespace eng
