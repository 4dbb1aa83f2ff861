/*
 * Checks the rectangles that canvas scaling, anchors, layout groups, the grid and the size fitter
 * produce. Apart from the scaler test, which calls FactorFor directly, each test builds boxes
 * under a canvas, sets component fields, runs Layout and compares the results with numbers worked
 * out by hand. World coordinates are pixels with y growing upwards, and a rectangle is given by
 * its lower-left corner and size. At 750 x 1334 one unit is one pixel and the centre is (375,
 * 667).
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace {

using uitest::UiFixture;

void ExpectRect(const eng::UiRect& r, glm::vec2 min, glm::vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// For 1080 x 2400 the width ratio is 1.44 and the height ratio about 1.799. A match of 0.5 gives
// their geometric mean, about 1.609; a plain average, 1.62, would fail. A match of 7 is clamped to
// 1, and an empty screen gives 1 rather than a zero scale.
TEST(CanvasScalerTest, FactorFollowsWidthHeightOrABlend) {
  struct Case {
    glm::vec2 screen;
    float match;
    float factor;
  };
  const Case cases[] = {
      {{750, 1334}, 0.0f, 1.0f},   {{1080, 2400}, 0.0f, 1.44f},          {{1080, 2400}, 1.0f, 2400.0f / 1334.0f},
      {{375, 667}, 0.0f, 0.5f},    {{1080, 2400}, 0.5f, 1.6094f},         {{1080, 2400}, 7.0f, 2400.0f / 1334.0f},
      {{0, 0}, 0.0f, 1.0f},
  };
  eng::Scene scene;
  auto& scaler = scene.CreateObject("c").AddComponent<eng::CanvasScaler>();
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.FactorFor(c.screen), c.factor, 1e-3f) << c.screen.x << "x" << c.screen.y << " " << c.match;
  }
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, RootCanvasCoversTheScreenInReferenceUnits) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto* rt = canvas.GetComponent<eng::RectTransform>();
  Layout({1080, 2400});
  EXPECT_NEAR(rt->Size().x, 750.0f, 1e-3f);
  EXPECT_NEAR(rt->Size().y, 2400.0f / 1.44f, 1e-2f);
  ExpectRect(rt->WorldRect(), {0, 0}, {1080, 2400});
  EXPECT_FLOAT_EQ(canvas.GetComponent<eng::Canvas>()->ScaleFactor(), 1.44f);
}

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  struct Case {
    // The position is the pivot's offset from the anchors, and the size is added to the span
    // between them: across 750 units, -20 gives a width of 730. In the top-left case the top is
    // 1334 - 20 = 1314, so the bottom is 1264.
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    glm::vec2 worldMin, worldSize;  // at 750 x 1334
  };
  const Case cases[] = {
      // centred 100 x 100
      {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {325, 617}, {100, 100}},
      // top-left corner, pivot top-left, 20 in from both edges
      {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 50}, {20, 1264}, {200, 50}},
      // stretched across the width with 10 margins, 80 high at the bottom
      {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {-20, 80}, {10, 0}, {730, 80}},
      // full stretch
      {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {750, 1334}},
      // right edge, pivot right, moved left
      {{1, .5f}, {1, .5f}, {1, .5f}, {-10, 0}, {60, 60}, {680, 637}, {60, 60}},
  };
  eng::GameObject& canvas = Canvas("Canvas");
  for (const Case& c : cases) {
    auto& rt = Box(canvas, "b", c.pos, c.size);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    Layout();
    ExpectRect(rt.WorldRect(), c.worldMin, c.worldSize);
    rt.Owner().Destroy();
  }
}

TEST_F(LayoutTest, NarrowScreenKeepsTheWidthAndGrowsTheHeight) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& top = Box(canvas, "Top", {0, 0}, {0, 100});
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  Layout({1080, 2400});
  ExpectRect(top.WorldRect(), {0, 2400 - 144}, {1080, 144});
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& rt = Box(canvas, "b", {10, 20}, {50, 50});
  Layout();
  glm::vec3 p = rt.GetTransform().LocalPosition();
  // The next layout has to read this move back as (10 + 5, 20 - 5) = (15, 15) instead of restoring
  // the old position.
  rt.GetTransform().SetLocalPosition(p + glm::vec3(5, -5, 0));  // as a tween would
  Layout();
  EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(15, 15));
  EXPECT_EQ(glm::vec2(rt.GetTransform().LocalPosition()), glm::vec2(p) + glm::vec2(5, -5));
  rt.SetAnchoredPosition({0, 0});  // and the other way at once, before any layout
  EXPECT_EQ(glm::vec2(rt.GetTransform().LocalPosition()), glm::vec2(0, 0));
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& list = Box(canvas, "List", {0, 0}, {300, 400});
  auto& group = list.Owner().AddComponent<eng::VerticalLayoutGroup>();
  // The order is the two sides, then top, then bottom. The controlled width is 300 - 10 - 10 = 280
  // and replaces the children's 50; their heights stay as set.
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  group.childControlWidth = true;
  auto& a = Box(list.Owner(), "a", {0, 0}, {50, 100});
  auto& b = Box(list.Owner(), "b", {0, 0}, {50, 60});
  Box(list.Owner(), "hidden", {0, 0}, {50, 60}).Owner().SetActive(false);
  Layout();
  // List spans x 225..525, y 467..867.
  ExpectRect(a.WorldRect(), {235, 867 - 20 - 100}, {280, 100});
  ExpectRect(b.WorldRect(), {235, 867 - 20 - 100 - 5 - 60}, {280, 60});

}

TEST_F(LayoutTest, VerticalGroupAlignsTheBlockAndKeepsUncontrolledSizes) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& list = Box(canvas, "List", {0, 0}, {300, 400});
  auto& group = list.Owner().AddComponent<eng::VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  // The right edge is 525 - 10 = 515 and the bottom padding is 0, so the last child rests on y 467
  // and the one before it starts at 467 + 60 + 5 = 532.
  group.childAlignment = eng::TextAnchor::LowerRight;
  auto& a = Box(list.Owner(), "a", {0, 0}, {50, 100});
  auto& b = Box(list.Owner(), "b", {0, 0}, {50, 60});
  Layout();
  ExpectRect(b.WorldRect(), {515 - 50, 467}, {50, 60});
  ExpectRect(a.WorldRect(), {515 - 50, 467 + 60 + 5}, {50, 100});
  group.reverseArrangement = true;
  Layout();
  ExpectRect(a.WorldRect(), {515 - 50, 467}, {50, 100});
}

TEST_F(LayoutTest, HorizontalGroupCanShareTheSpareRoom) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& row = Box(canvas, "Row", {0, 0}, {300, 100});
  auto& group = row.Owner().AddComponent<eng::HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childControlWidth = true;
  // The spare room is split equally, not in proportion to width: 50 + 85 = 135 and 70 + 85 = 155,
  // which with the spacing fill the 300.
  group.childForceExpandWidth = true;
  group.childAlignment = eng::TextAnchor::MiddleCenter;
  auto& a = Box(row.Owner(), "a", {0, 0}, {50, 40});
  auto& b = Box(row.Owner(), "b", {0, 0}, {70, 40});
  Layout();
  // 300 - 10 spacing - 120 = 170 spare, 85 each.
  ExpectRect(a.WorldRect(), {225, 667 - 20}, {135, 40});
  ExpectRect(b.WorldRect(), {225 + 135 + 10, 667 - 20}, {155, 40});
}

// Two cells and a gap take 210 of the 250 units and three would need 320, so a flexible grid has
// two columns. The start corner only reorders cells inside that 210-wide block, which stays at the
// upper left; that is why UpperRight expects x 250 and not 290.
TEST_F(LayoutTest, GridFillsRowsFromTheChosenCorner) {
  struct Case {
    eng::GridCorner corner;
    eng::GridAxis axis;
    eng::GridConstraint constraint;
    glm::vec2 fourth;  // min corner of the fourth child
  };
  // Grid 250 x 250 at the canvas centre: x 250..500, y 542..792; cells 100, spacing 10.
  const Case cases[] = {
      {eng::GridCorner::UpperLeft, eng::GridAxis::Horizontal, eng::GridConstraint::Flexible, {360, 792 - 210}},
      {eng::GridCorner::UpperRight, eng::GridAxis::Horizontal, eng::GridConstraint::Flexible, {250, 792 - 210}},
      {eng::GridCorner::LowerLeft, eng::GridAxis::Horizontal, eng::GridConstraint::Flexible, {360, 792 - 100}},
      {eng::GridCorner::UpperLeft, eng::GridAxis::Vertical, eng::GridConstraint::Flexible, {360, 792 - 210}},
      {eng::GridCorner::UpperLeft, eng::GridAxis::Horizontal, eng::GridConstraint::FixedColumnCount, {250, 792 - 210}},
  };
  eng::GameObject& canvas = Canvas("Canvas");
  for (const Case& c : cases) {
    auto& grid = Box(canvas, "Grid", {0, 0}, {250, 250});
    auto& g = grid.Owner().AddComponent<eng::GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    g.startCorner = c.corner;
    g.startAxis = c.axis;
    g.constraint = c.constraint;
    // Only FixedColumnCount uses this. It keeps three columns although they overflow the grid, so
    // the fourth child opens the second row at x 250.
    g.constraintCount = 3;
    std::vector<eng::RectTransform*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(&Box(grid.Owner(), "k", {0, 0}, {1, 1}));
    Layout();
    ExpectRect(kids[3]->WorldRect(), c.fourth, {100, 100});
    grid.Owner().Destroy();
  }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsChildren) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& content = Box(canvas, "Content", {0, 0}, {300, 0});
  content.SetAnchors({0.5f, 1}, {0.5f, 1});
  content.SetPivot({0.5f, 1});
  auto& group = content.Owner().AddComponent<eng::VerticalLayoutGroup>();
  group.spacing = 10;
  group.padding = {0, 0, 5, 5};
  // The height comes from the group: 500 for the rows, 40 for the gaps and 10 for the padding.
  // With anchors and pivot at the top edge, the content grows downwards from 1334 to 784.
  content.Owner().AddComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  for (int i = 0; i < 5; ++i) Box(content.Owner(), "row", {0, 0}, {300, 100});
  Layout();
  EXPECT_FLOAT_EQ(content.Size().y, 5 * 100 + 4 * 10 + 10);
  ExpectRect(content.WorldRect(), {225, 1334 - 550}, {300, 550});
}

TEST_F(LayoutTest, RotatedAndScaledParentsCarryTheirChildren) {
  eng::GameObject& canvas = Canvas("Canvas");
  auto& panel = Box(canvas, "Panel", {0, 0}, {200, 100});
  // WorldRect gives the upright bounds of a turned box: 200 x 100 becomes 100 x 200 after the
  // quarter turn and 200 x 400 after doubling, about the same centre.
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  Layout();
  ExpectRect(panel.WorldRect(), {375 - 100, 667 - 200}, {200, 400});
}

}  // namespace
