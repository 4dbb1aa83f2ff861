/*
 * Arranges the children of a layout group in a row, a column or a grid, and works out the size the
 * group would need for them. LayoutChildren picks the rectangles that take part; Arrange aligns
 * them as one block inside the padding and hands each its place through Place. PreferredSize
 * measures by the same rules, without moving anything. Coordinates have y up, so rows and columns
 * are laid from the top edge downwards.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool FromJson(const Json& j, Padding& out, std::string& expected) {
  glm::vec4 v;
  if (!FromJson(j, v, expected)) {
    expected = "an array of 4 numbers (left, right, top, bottom)";
    return false;
  }
  out = {v.x, v.y, v.z, v.w};
  return true;
}

Json ToJson(const Padding& p) { return Json::array({p.left, p.right, p.top, p.bottom}); }

// Appends to out without clearing it, in child order. A disabled LayoutElement cannot take its
// object out of the layout.
void LayoutChildren(const GameObject& obj, std::vector<RectTransform*>& out) {
  for (GameObject* c : obj.Children()) {
    if (!c->ActiveSelf() || c->Destroying()) continue;
    if (const LayoutElement* e = c->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
    if (RectTransform* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  }
}

namespace {

// The rectangle's current size, overridden per axis by an enabled LayoutElement; a negative
// preferred value means unset, while 0 counts as a size.
glm::vec2 Preferred(const RectTransform& rt) {
  glm::vec2 s = rt.Size();
  if (const LayoutElement* e = rt.Owner().GetComponent<LayoutElement>(); e && e->Enabled()) {
    if (e->preferredWidth >= 0) s.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.y = e->preferredHeight;
  }
  return s;
}

// 0 left / upper, 1 centre / middle, 2 right / lower.
int AlignColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
// Both helpers rely on TextAnchor being numbered row by row: LowerCenter is 7, so column 1 and row
// 2.
int AlignRow(TextAnchor a) { return static_cast<int>(a) / 3; }

// min is the lower left corner, while the position handed on is the pivot's: min 100, width 80 and
// pivot 0.5 give 140. The parent is the group's full rectangle, not the padded one.
void Place(RectTransform& child, const UiRect& parent, const glm::vec2& min, const glm::vec2& size) {
  child.SetDriven(parent, min + child.Pivot() * size, size);
}

}  // namespace

UiRect LayoutGroup::Inner(const UiRect& rect) const {
  return {{rect.min.x + padding.left, rect.min.y + padding.bottom},
          {rect.size.x - padding.left - padding.right, rect.size.y - padding.top - padding.bottom}};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const UiRect& rect, Children children) const {
  if (children.empty()) return;
  const UiRect inner = Inner(rect);
  // Index of the main axis in a vec2 (0 is x, 1 is y); c is the cross axis.
  const int m = vertical_ ? 1 : 0;
  const int c = 1 - m;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;

  // A child's size before the share of spare room: worked out again when
  // placing instead of kept in a list, so arranging allocates nothing.
  auto sizeOf = [&](const RectTransform& child) {
    glm::vec2 s = Preferred(child);
    if (controlCross) s[c] = inner.size[c];
    return s;
  };
  // The empty check above keeps size() - 1 from wrapping round.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (const RectTransform* child : children) total += sizeOf(*child)[m];
  float extra = 0.0f;
  // Three children 80 wide with spacing 10 total 260; in a room of 320 each gets 20 more. Once
  // total equals the room, the alignment below has no slack left to shift by.
  if (controlMain && expandMain && total < inner.size[m]) {
    extra = (inner.size[m] - total) / static_cast<float>(children.size());
    total = inner.size[m];
  }

  const int col = AlignColumn(childAlignment);
  const int row = AlignRow(childAlignment);
  // Cursor along the main axis: the top edge (vertical) or left edge (horizontal).
  float cursor = vertical_ ? inner.Max().y - (inner.size.y - total) * static_cast<float>(row) / 2.0f
                           : inner.min.x + (inner.size.x - total) * static_cast<float>(col) / 2.0f;
  for (size_t k = 0; k < children.size(); ++k) {
    // Only the choice of child is reversed; the cursor still starts at the same edge.
    const size_t i = reverseArrangement ? children.size() - 1 - k : k;
    glm::vec2 s = sizeOf(*children[i]);
    s[m] += extra;
    glm::vec2 min;
    if (vertical_) {
      min = {inner.min.x + (inner.size.x - s.x) * static_cast<float>(col) / 2.0f, cursor - s.y};
      cursor -= s.y + spacing;
    } else {
      min = {cursor, inner.Max().y - s.y - (inner.size.y - s.y) * static_cast<float>(row) / 2.0f};
      cursor += s.x + spacing;
    }
    Place(*children[i], rect, min, s);
  }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const UiRect& rect, Children children) const {
  const int m = vertical_ ? 1 : 0;
  const int c = 1 - m;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const UiRect inner = Inner(rect);
  glm::vec2 need(0.0f);
  for (const RectTransform* child : children) {
    const glm::vec2 s = Preferred(*child);
    need[m] += s[m];
    // A child whose cross size is controlled asks for the room already there, so it does not
    // shrink the group across.
    need[c] = std::max(need[c], controlCross ? inner.size[c] : s[c]);
  }
  if (!children.empty()) need[m] += spacing * static_cast<float>(children.size() - 1);
  return need + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

// Columns and rows are each at least 1, so callers can divide by them. With 3 fixed columns, 7
// children need (7 + 3 - 1) / 3 = 3 rows.
glm::ivec2 GridLayoutGroup::GridSize(const UiRect& rect, size_t n) const {
  const UiRect inner = Inner(rect);
  const int count = static_cast<int>(n);
  auto fit = [](float room, float cell, float gap) {
    const float step = cell + gap;
    if (step <= 0) return 1;
    // n cells have n - 1 gaps, hence the gap added to the room: 320 with cells of 100 and gaps of
    // 10 gives 330 / 110 = 3. The small term keeps a float result just under 3 from losing a cell.
    return std::max(1, static_cast<int>(std::floor((room + gap) / step + 1e-4f)));
  };
  auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
  int cols = 1;
  int rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = std::max(1, ceilDiv(count, cols));
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = std::max(1, ceilDiv(count, rows));
  } else if (startAxis == GridAxis::Horizontal) {
    cols = fit(inner.size.x, cellSize.x, spacing.x);
    rows = std::max(1, ceilDiv(count, cols));
  } else {
    rows = fit(inner.size.y, cellSize.y, spacing.y);
    cols = std::max(1, ceilDiv(count, rows));
  }
  // A short last line does not widen the block.
  if (startAxis == GridAxis::Horizontal) cols = std::min(cols, std::max(1, count));
  // Two children in room for 5 rows make a block of 2, so alignment centres what is filled.
  if (startAxis == GridAxis::Vertical) rows = std::min(rows, std::max(1, count));
  return {cols, rows};
}

void GridLayoutGroup::Arrange(const UiRect& rect, Children children) const {
  if (children.empty()) return;
  const UiRect inner = Inner(rect);
  const glm::ivec2 grid = GridSize(rect, children.size());
  const glm::vec2 block = glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid) - 1.0f, 0.0f) * spacing;
  const float left = inner.min.x + (inner.size.x - block.x) * static_cast<float>(AlignColumn(childAlignment)) / 2.0f;
  const float top = inner.Max().y - (inner.size.y - block.y) * static_cast<float>(AlignRow(childAlignment)) / 2.0f;
  const bool flipX = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool flipY = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (size_t i = 0; i < children.size(); ++i) {
    const int idx = static_cast<int>(i);
    // With 3 columns, child 4 lands in column 1 of row 1 when filling by rows; the vertical axis
    // fills each column first.
    int col = startAxis == GridAxis::Horizontal ? idx % grid.x : idx / grid.y;
    int row = startAxis == GridAxis::Horizontal ? idx / grid.x : idx % grid.y;
    // Mirroring runs over the whole grid, so a short last row then leaves its gap on the left.
    if (flipX) col = grid.x - 1 - col;
    if (flipY) row = grid.y - 1 - row;
    // The lower left corner of the cell: row 0 already sits one cell height below top.
    const glm::vec2 min(left + static_cast<float>(col) * (cellSize.x + spacing.x),
                        top - static_cast<float>(row + 1) * cellSize.y - static_cast<float>(row) * spacing.y);
    Place(*children[i], rect, min, cellSize);
  }
}

// Without a fixed count, the room in rect still decides how many cells fit along the start axis,
// so the size needed depends on the size given.
glm::vec2 GridLayoutGroup::PreferredSize(const UiRect& rect, Children children) const {
  const glm::vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
  if (children.empty()) return pad;
  const glm::ivec2 grid = GridSize(rect, children.size());
  return glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid) - 1.0f, 0.0f) * spacing + pad;
}

}  // namespace eng
