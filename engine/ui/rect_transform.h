#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle) give the reference area;
// the size is that area's size plus sizeDelta; anchoredPosition places the
// pivot relative to the anchors' reference point (the point of the anchor
// area at the pivot's fractions). The layout pass (UiSystem) turns this into
// the object's Transform local position (x, y; z is left alone), so a
// renderer or a hit test reads real rectangles through the Transform:
// LocalRect() in the object's own space, WorldCorners() in screen pixels for
// objects under a screen canvas.
//
// Moving the Transform's local position directly (a tween) moves
// anchoredPosition by the same amount at the next layout, so both views stay
// one.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"

namespace eng {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
 public:
  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const glm::vec2& v);
  void SetAnchorMax(const glm::vec2& v);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetPivot(const glm::vec2& v);
  void SetAnchoredPosition(const glm::vec2& v);
  void SetSizeDelta(const glm::vec2& v);
  // Size along each axis, whatever the anchors (changes sizeDelta).
  void SetSize(const glm::vec2& size);

  // The rectangle in the object's own space (the pivot at the origin), as of
  // the last layout or change.
  UiRect LocalRect() const;
  glm::vec2 Size() const { return size_; }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners() const;
  // The corners' bounding box in world x/y (screen pixels under a screen canvas).
  UiRect WorldRect() const;
  // Whether a world point (screen pixel) falls inside the rectangle.
  bool ContainsWorldPoint(const glm::vec2& point) const;

  // Places this rectangle inside the parent's rectangle (the parent's own
  // space); the layout pass calls it top-down.
  void Layout(const UiRect& parentRect);
  // Lays this rectangle out again in the parent's last known rectangle.
  void Relayout();
  // The rectangle it was last laid out in.
  const UiRect& ParentRect() const { return parentRect_; }
  // Layout groups and canvases drive the rectangle themselves: the pivot at
  // pivotPosition of the parent's rectangle, with this size. Anchors stay;
  // sizeDelta and anchoredPosition follow.
  void SetDriven(const UiRect& parentRect, const glm::vec2& pivotPosition, const glm::vec2& size);

 private:
  void WriteLocalPosition(const glm::vec2& p);
  void AdoptExternalMove();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 size_{100.0f};
  UiRect parentRect_{};
  bool laidOut_ = false;
  // What the layout last wrote into the Transform, to notice outside moves.
  glm::vec2 written_{0.0f};
  uint64_t writtenVersion_ = 0;
};

}  // namespace eng
