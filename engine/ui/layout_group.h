#pragma once
// Layout groups place the active children of their object (those with a
// RectTransform and without LayoutElement.ignoreLayout) inside the object's
// rectangle less the padding; the layout pass runs them top-down before the
// children lay out their own children. A ContentSizeFitter on the same
// object sizes the object to what its group needs (a scroll list's content).
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// left, right, top, bottom
struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};
bool FromJson(const Json& j, Padding& out, std::string& expected);
Json ToJson(const Padding& p);

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  // Negative: use the child's own size.
  float preferredWidth = -1;
  float preferredHeight = -1;
};

class LayoutGroup : public Component {
 public:
  // The children a group places, in order (a view of a list the caller keeps).
  using Children = std::span<RectTransform* const>;
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside rect (this object's own LocalRect).
  virtual void Arrange(const UiRect& rect, Children children) const = 0;
  // The size this group needs for the children, padding included.
  virtual glm::vec2 PreferredSize(const UiRect& rect, Children children) const = 0;

 protected:
  UiRect Inner(const UiRect& rect) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Size the children across the main axis to fill the group.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Share spare room along the main axis among the children.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Arrange(const UiRect& rect, Children children) const override;
  glm::vec2 PreferredSize(const UiRect& rect, Children children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

FACTORY_ENUM(GridCorner, UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3)
FACTORY_ENUM(GridAxis, Horizontal = 0, Vertical = 1)
FACTORY_ENUM(GridConstraint, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2)

// Children in cells of one size, filling rows (or columns) from a corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;

  // Columns and rows for n children in rect.
  glm::ivec2 GridSize(const UiRect& rect, size_t n) const;
  void Arrange(const UiRect& rect, Children children) const override;
  glm::vec2 PreferredSize(const UiRect& rect, Children children) const override;
};

FACTORY_ENUM(FitMode, Unconstrained = 0, PreferredSize = 2)

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// Appends the children a layout group on obj would place to out (a list the
// caller keeps and reuses, so laying out allocates nothing once it has grown).
void LayoutChildren(const GameObject& obj, std::vector<RectTransform*>& out);

}  // namespace eng
