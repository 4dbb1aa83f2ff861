/*
 * Checks which graphic a raycast finds when several overlap, and how layers, filters, groups,
 * masks and transforms change the answer. The parameterized suite takes a table of small scenes:
 * each case's builder fills a fresh fixture, then one shared test body asks for the name of the
 * object hit at the canvas centre, where "(none)" means no hit. Most of what a case proves lies in
 * what would win without the rule it tests, so the losing objects matter as much as the expected
 * one. Separate tests cover hit shapes, screen scale and the full hit list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace {

class RaycastTest : public uitest::UiFixture {};

// Refuses every point, like a pass-through overlay.
struct RefuseAll : eng::RaycastFilter {
  // The point is ignored, so an object that carries this filter can be hit only if the filter was
  // not asked.
  bool IsRaycastLocationValid(const glm::vec2&) const override { return false; }
};

// Each case builds a scene, then names the object a raycast at the canvas
// centre must hit.
struct OrderCase {
  const char* title;
  // The parameter is the base fixture because RaycastOrderTest is declared later and itself needs
  // OrderCase. The builders cast it back down, which holds because the test body passes a
  // RaycastOrderTest.
  std::function<void(RaycastTest&)> build;
  const char* expected;
  // GoogleTest finds this by argument-dependent lookup and prints the title; without it a failing
  // parameter would show as raw bytes.
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.title; }
};

// The using-declarations make the fixture's helpers public here, since the case builders are free
// lambdas and not members.
class RaycastOrderTest : public RaycastTest, public ::testing::WithParamInterface<OrderCase> {
 public:
  using RaycastTest::Canvas;
  using RaycastTest::ImageBox;
  eng::Scene& Scene() { return scene; }
};

TEST_P(RaycastOrderTest, TopmostEligibleGraphicWins) {
  GetParam().build(*this);
  EXPECT_EQ(HitName(Px(0, 0)), GetParam().expected) << GetParam().title;
}

// Large enough to cover the centre from any position at the origin, so overlapping boxes differ
// only in order and eligibility.
const glm::vec2 kBig{200, 200};

// Test names may not contain spaces, so cases are named by index instead of title. Inserting a
// case in the middle renumbers those after it, which matters to filters that use the names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastOrderTest,
    ::testing::Values(
        OrderCase{"later sibling is on top",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "first", {0, 0}, kBig);
                    f.ImageBox(c, "second", {0, 0}, kBig);
                  },
                  "second"},
        OrderCase{"child is on top of its parent and of its parent's earlier siblings",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    auto& parent = f.ImageBox(c, "parent", {0, 0}, kBig);
                    f.ImageBox(parent, "child", {0, 0}, {50, 50});
                  },
                  "child"},
        OrderCase{"higher sorting order wins over hierarchy order",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    // This canvas is made first, so hierarchy order alone would put it underneath;
                    // only the sorting order of 10 against 0 lifts it.
                    auto& top = f.Canvas("Top", 10);
                    auto& low = f.Canvas("Low", 0);
                    f.ImageBox(top, "onTop", {0, 0}, kBig);
                    f.ImageBox(low, "below", {0, 0}, kBig);
                  },
                  "onTop"},
        OrderCase{"equal sorting orders keep hierarchy order",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    f.ImageBox(f.Canvas("A"), "a", {0, 0}, kBig);
                    f.ImageBox(f.Canvas("B"), "b", {0, 0}, kBig);
                  },
                  "b"},
        OrderCase{"nested canvas with override sorting draws as its own layer",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& root = f.Canvas("Root", 0);
                    auto& popup = f.ImageBox(root, "popup", {0, 0}, kBig);
                    auto& nested = popup.AddComponent<eng::Canvas>();
                    // The popup's own image moves to the nested layer too. Order 5 beats the
                    // separate canvas at 3, and that beats the later sibling, which stays in the
                    // root layer at 0.
                    nested.overrideSorting = true;
                    nested.sortingOrder = 5;
                    f.ImageBox(root, "laterSibling", {0, 0}, kBig);
                    f.ImageBox(f.Canvas("Middle", 3), "middle", {0, 0}, kBig);
                  },
                  "popup"},
        OrderCase{"a graphic that is not a raycast target lets the pointer through",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    f.ImageBox(c, "glass", {0, 0}, kBig).GetComponent<eng::Image>()->raycastTarget = false;
                  },
                  "below"},
        OrderCase{"a raycast filter that refuses lets the pointer through its object",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    f.ImageBox(c, "overlay", {0, 0}, kBig).AddComponent<RefuseAll>();
                  },
                  "below"},
        OrderCase{"and through the objects below it",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    auto& overlay = f.ImageBox(c, "overlay", {0, 0}, kBig);
                    overlay.AddComponent<RefuseAll>();
                    // The tip has no filter and lies on top, so it is skipped only because its
                    // ancestor's filter is asked as well.
                    f.ImageBox(overlay, "tip", {0, 0}, kBig);
                  },
                  "below"},
        OrderCase{"a disabled raycast filter refuses nothing",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    // Without the disabling this is the earlier pass-through case, and "below"
                    // would be hit.
                    f.ImageBox(c, "overlay", {0, 0}, kBig).AddComponent<RefuseAll>().SetEnabled(false);
                  },
                  "overlay"},
        OrderCase{"a filter above a nested canvas does not reach into it",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& holder = f.ImageBox(f.Canvas("C"), "holder", {0, 0}, kBig);
                    holder.AddComponent<RefuseAll>();
                    auto& popup = f.ImageBox(holder, "popup", {0, 0}, kBig);
                    // The search for filters upwards ends at this canvas, so the refusal on the
                    // holder never applies to the popup.
                    popup.AddComponent<eng::Canvas>().overrideSorting = true;
                  },
                  "popup"},
        OrderCase{"inactive objects are not hit",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    f.ImageBox(c, "hidden", {0, 0}, kBig).SetActive(false);
                  },
                  "below"},
        OrderCase{"a disabled image is not hit",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    // Only the component is switched off; the object stays active, unlike in the
                    // case before.
                    f.ImageBox(c, "off", {0, 0}, kBig).GetComponent<eng::Image>()->SetEnabled(false);
                  },
                  "below"},
        OrderCase{"a canvas group at alpha 0 hides its subtree from the pointer",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    auto& faded = f.ImageBox(c, "faded", {0, 0}, kBig);
                    faded.AddComponent<eng::CanvasGroup>().alpha = 0;
                    // The child has no group and its own image is opaque to the pointer, so it is
                    // let through only because the parent's alpha reaches it.
                    f.ImageBox(faded, "fadedChild", {0, 0}, kBig);
                  },
                  "below"},
        OrderCase{"a transparent image still blocks (only group alpha counts)",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    // The colour's alpha plays no part in hit testing, so an invisible image can
                    // serve as a blocker.
                    f.ImageBox(c, "blocker", {0, 0}, kBig).GetComponent<eng::Image>()->color.a = 0;
                  },
                  "blocker"},
        OrderCase{"a group that does not block raycasts",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    f.ImageBox(c, "ghost", {0, 0}, kBig).AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
                  },
                  "below"},
        OrderCase{"a mask clips its children's hits",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    auto& c = f.Canvas("C");
                    f.ImageBox(c, "below", {0, 0}, kBig);
                    // The view covers x 250 to 350 from the centre. The child is shifted back by
                    // 300 and covers -100 to 100, so its rectangle holds the tested point and only
                    // the mask keeps it from being hit.
                    auto& view = f.ImageBox(c, "view", {300, 0}, {100, 100});
                    view.AddComponent<eng::RectMask>();
                    view.GetComponent<eng::Image>()->raycastTarget = false;
                    f.ImageBox(view, "overflow", {-300, 0}, kBig);  // reaches the centre, outside the view
                  },
                  "below"},
        OrderCase{"the point misses a small box",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    // The box covers x 75 to 125, so the centre lies outside it.
                    f.ImageBox(f.Canvas("C"), "aside", {100, 0}, {50, 50});
                  },
                  "(none)"},
        OrderCase{"a hidden canvas takes nothing",
                  [](RaycastTest& t) {
                    auto& f = static_cast<RaycastOrderTest&>(t);
                    f.ImageBox(f.Canvas("Below"), "below", {0, 0}, kBig);
                    auto& top = f.Canvas("Top", 9);
                    f.ImageBox(top, "top", {0, 0}, kBig);
                    // With order 9 this canvas would win if it were active.
                    top.SetActive(false);
                  },
                  "below"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(RaycastTest, RotationAndScaleShapeTheHitArea) {
  auto& c = Canvas("C");
  // The bar reaches 100 units sideways and 10 up and down, so (90, 0) is inside and (0, 90)
  // outside; a quarter turn swaps the two. An upright bounding box computed before the turn would
  // give the old answers.
  auto& bar = ImageBox(c, "bar", {0, 0}, {200, 20});
  EXPECT_EQ(HitName(Px(90, 0)), "bar");
  EXPECT_EQ(HitName(Px(0, 90)), "(none)");
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(HitName(Px(90, 0)), "(none)");
  EXPECT_EQ(HitName(Px(0, 90)), "bar");
  // A scale of zero has no inverse, so a point cannot be mapped back into the box. Even its exact
  // centre must count as a miss.
  bar.GetTransform().SetLocalScale({0, 0, 1});  // popping in from nothing
  EXPECT_EQ(HitName(Px(0, 0)), "(none)");
}

TEST_F(RaycastTest, EdgesFollowTheScreenScale) {
  auto& c = Canvas("C");
  ImageBox(c, "box", {0, 0}, {100, 100});
  // The width sets the scale, 1080 / 750 = 1.44, so half the box is 72 pixels: 71 from the centre
  // hits and 73 misses.
  Layout({1080, 2400});
  // 100 units are 144 pixels around the centre (540, 1200).
  EXPECT_NE(ui.Raycast({540 + 71, 1200}), nullptr);
  ui.Layout({1080, 2400}, scene);
  EXPECT_EQ(ui.Raycast({540 + 73, 1200}), nullptr);
}

TEST_F(RaycastTest, RaycastAllListsEveryHitTopFirst) {
  auto& c = Canvas("C");
  ImageBox(c, "a", {0, 0}, kBig);
  // The middle image is left out of the list but does not end the search, so "a" beneath it is
  // still reported.
  ImageBox(c, "b", {0, 0}, kBig).GetComponent<eng::Image>()->raycastTarget = false;
  ImageBox(c, "c", {0, 0}, kBig);
  Layout();
  std::vector<std::string> names;
  for (eng::Graphic* g : ui.RaycastAll(Px(0, 0))) names.push_back(g->Owner().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a"}));
}

}  // namespace
