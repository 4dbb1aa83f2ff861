/*
 * Moves a content rectangle behind a viewport by dragging, gliding or setting a position. Drag
 * events and Step both feed MoveBy, which drops the disabled axes, converts screen pixels to
 * content units and lets Clamp pull the content back to an edge. Edges are compared in world
 * space, while the result is written to the content's anchored position. OnDrag leaves a velocity
 * behind that Step uses up once the drag has ended, and Step in turn supplies the frame time from
 * which OnDrag works that velocity out.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// How far the content is hidden beyond the viewport, per axis (>= 0).
glm::vec2 Hidden(const UiRect& content, const UiRect& view) { return glm::max(content.size - view.size, 0.0f); }

}  // namespace

// The path is looked up again on each call, and callers must expect null when the object or its
// RectTransform is not there.
RectTransform* ScrollRect::Content() const {
  GameObject* o = Owner().Find(content);
  return o ? o->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
  GameObject* o = viewport.empty() ? &Owner() : Owner().Find(viewport);
  return o ? o->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollRect::ContentPosition() const {
  const RectTransform* c = Content();
  return c ? c->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(const glm::vec2& anchored) {
  if (RectTransform* c = Content()) {
    c->SetAnchoredPosition(anchored);
    // Clamp can measure straight away, since SetAnchoredPosition writes the Transform at once for
    // content that has been laid out.
    Clamp();
  }
}

glm::vec2 ScrollRect::ContentScale() const {
  const RectTransform* c = Content();
  const Transform* parent = c ? c->GetTransform().Parent() : nullptr;
  const glm::vec3 s = parent ? parent->LossyScale() : glm::vec3(1.0f);
  // The anchored position is in the parent's units, so under a parent scaled by 2 a drag of 10
  // pixels moves it by 5. A zero scale counts as 1 because callers divide by the result.
  return {s.x != 0 ? s.x : 1.0f, s.y != 0 ? s.y : 1.0f};
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  const RectTransform* c = Content();
  const RectTransform* v = Viewport();
  if (!c || !v) return {0.0f, 1.0f};
  const UiRect cr = c->WorldRect();
  const UiRect vr = v->WorldRect();
  const glm::vec2 hidden = Hidden(cr, vr);
  glm::vec2 n(0.0f, 1.0f);
  if (hidden.x > 0) n.x = std::clamp((vr.min.x - cr.min.x) / hidden.x, 0.0f, 1.0f);
  // With 200 pixels hidden and the content's top 150 above the view's top, this gives 1 - 150 /
  // 200 = 0.25. An axis with nothing hidden keeps its default, left or top.
  if (hidden.y > 0) n.y = std::clamp(1.0f - (cr.Max().y - vr.Max().y) / hidden.y, 0.0f, 1.0f);
  return n;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& normalized) {
  RectTransform* c = Content();
  const RectTransform* v = Viewport();
  if (!c || !v) return;
  const UiRect cr = c->WorldRect();
  const UiRect vr = v->WorldRect();
  const glm::vec2 hidden = Hidden(cr, vr);
  const glm::vec2 n = glm::clamp(normalized, 0.0f, 1.0f);
  // Where the content's left and top edges belong for n.
  const glm::vec2 delta(vr.min.x - n.x * hidden.x - cr.min.x, vr.Max().y + (1.0f - n.y) * hidden.y - cr.Max().y);
  c->SetAnchoredPosition(c->AnchoredPosition() + delta / ContentScale());
  StopMovement();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }

void ScrollRect::SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, NormalizedPosition().y}); }

void ScrollRect::MoveBy(const glm::vec2& screenDelta) {
  RectTransform* c = Content();
  if (!c) return;
  const glm::vec2 d(horizontal ? screenDelta.x : 0.0f, vertical ? screenDelta.y : 0.0f);
  if (d == glm::vec2(0.0f)) return;
  c->SetAnchoredPosition(c->AnchoredPosition() + d / ContentScale());
  Clamp();
}

void ScrollRect::Clamp() {
  if (movementType != MovementType::Clamped) return;
  RectTransform* c = Content();
  const RectTransform* v = Viewport();
  if (!c || !v) return;
  const UiRect cr = c->WorldRect();
  const UiRect vr = v->WorldRect();
  // Hidden is never negative, which keeps the lower bound of each clamp below at or under the
  // upper one. Content smaller than the view gets equal bounds and is held at the left and top
  // edges.
  const glm::vec2 hidden = Hidden(cr, vr);
  glm::vec2 delta(0.0f);
  // Horizontal: the left edge between view.left - hidden and view.left.
  const float left = std::clamp(cr.min.x, vr.min.x - hidden.x, vr.min.x);
  if (horizontal) delta.x = left - cr.min.x;
  // Vertical: the top edge between view.top and view.top + hidden.
  const float top = std::clamp(cr.Max().y, vr.Max().y, vr.Max().y + hidden.y);
  if (vertical) delta.y = top - cr.Max().y;
  if (delta == glm::vec2(0.0f)) return;
  c->SetAnchoredPosition(c->AnchoredPosition() + delta / ContentScale());
  // Stopped at an edge: no gliding into it.
  if (delta.x != 0) velocity_.x = 0;
  if (delta.y != 0) velocity_.y = 0;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  MoveBy(e.delta);
  // A delta of 12 pixels with a frame time of 1/60 s gives 720 pixels per second.
  if (frameTime_ > 0) velocity_ = e.delta / frameTime_;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Step(float dt) {
  // Recorded before the early return, because OnDrag needs the frame time while dragging.
  if (dt > 0) frameTime_ = dt;
  if (dragging_ || velocity_ == glm::vec2(0.0f)) return;
  MoveBy(velocity_ * dt);
  // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a speed of
  // 1000 falls to 135 after one second, however many steps that takes.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  // Decay alone only approaches zero, so below one pixel per second the glide is ended.
  if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
}

}  // namespace eng
