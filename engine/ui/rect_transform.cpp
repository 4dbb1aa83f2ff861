/*
 * Turns anchors, pivot, size delta and anchored position into a real size and a Transform local
 * position, and keeps both views in step. The setters store their value and go through Relayout,
 * which repeats Layout in the remembered parent rectangle once the object has been placed.
 * SetDriven works backwards, from a given pivot position and size to the stored values. Both write
 * through WriteLocalPosition, whose record of position and version lets AdoptExternalMove fold
 * direct Transform moves into anchoredPosition_.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// The anchors' reference point for the pivot, in the parent's space.
glm::vec2 ReferencePoint(const UiRect& parent, const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                         const glm::vec2& pivot) {
  // For a parent spanning x 0 to 800, anchors 0.25 and 0.75 and pivot 0.5 give 800 * 0.5 = 400.
  // With equal anchors the pivot drops out.
  return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

}  // namespace

void RectTransform::SetAnchorMin(const glm::vec2& v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(const glm::vec2& v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
  // A pending outside move is taken in before v is stored; left to Layout, it would be added on
  // top of v.
  AdoptExternalMove();
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
  sizeDelta_ = v;
  Relayout();
}

void RectTransform::SetSize(const glm::vec2& size) {
  // Solves Layout's size formula for sizeDelta_: with anchors 0 and 1 in a parent 800 wide, a
  // width of 300 stores -500.
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentRect_.size;
  Relayout();
}

UiRect RectTransform::LocalRect() const { return {-pivot_ * size_, size_}; }

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const UiRect r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.min.x, r.min.y, 0}), t.TransformPoint({r.min.x, r.Max().y, 0}),
          t.TransformPoint({r.Max().x, r.Max().y, 0}), t.TransformPoint({r.Max().x, r.min.y, 0})};
}

UiRect RectTransform::WorldRect() const {
  // The bounds start inverted so that the first corner sets both.
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& c : WorldCorners()) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return {lo, hi - lo};
}

bool RectTransform::ContainsWorldPoint(const glm::vec2& point) const {
  // Into the object's own space, so rotation and scale count.
  const glm::vec3 local = GetTransform().InverseTransformPoint({point, GetTransform().Position().z});
  return LocalRect().Contains(glm::vec2(local));
}

void RectTransform::Layout(const UiRect& parentRect) {
  AdoptExternalMove();
  parentRect_ = parentRect;
  laidOut_ = true;
  size_ = (anchorMax_ - anchorMin_) * parentRect.size + sizeDelta_;
  WriteLocalPosition(ReferencePoint(parentRect, anchorMin_, anchorMax_, pivot_) + anchoredPosition_);
}

void RectTransform::Relayout() {
  if (laidOut_) {
    Layout(parentRect_);
  } else {
    // Not placed yet: the size is known as far as the anchors allow.
    size_ = (anchorMax_ - anchorMin_) * parentRect_.size + sizeDelta_;
  }
}

void RectTransform::SetDriven(const UiRect& parentRect, const glm::vec2& pivotPosition, const glm::vec2& size) {
  AdoptExternalMove();
  parentRect_ = parentRect;
  laidOut_ = true;
  size_ = size;
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentRect_.size;
  // Later calls to Relayout reproduce the driven rectangle, because both stored values are derived
  // from it here.
  anchoredPosition_ = pivotPosition - ReferencePoint(parentRect_, anchorMin_, anchorMax_, pivot_);
  WriteLocalPosition(pivotPosition);
}

void RectTransform::WriteLocalPosition(const glm::vec2& p) {
  Transform& t = GetTransform();
  const glm::vec3& cur = t.LocalPosition();
  if (cur.x != p.x || cur.y != p.y) t.SetLocalPosition({p, cur.z});
  written_ = p;
  // Read after the write, so that the layout's own change is not taken for an outside move.
  writtenVersion_ = t.Version();
}

void RectTransform::AdoptExternalMove() {
  const Transform& t = GetTransform();
  if (!laidOut_ || t.Version() == writtenVersion_) return;
  const glm::vec2 now(t.LocalPosition());
  // Only the difference is added: written at x = 40 and found at 55, the anchored position grows
  // by 15. A version change that left x and y alone adds zero.
  anchoredPosition_ += now - written_;
  written_ = now;
  writtenVersion_ = t.Version();
}

}  // namespace eng
