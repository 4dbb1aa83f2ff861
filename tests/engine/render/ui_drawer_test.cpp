// The UI as drawn: images, fills, group alpha, masks, missing sprites and
// text placement, probed at known pixels of small off-screen frames.
#include "engine/render/ui_drawer.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "rendered_scene_fixture.h"

namespace eng {
namespace {

using test::Near;

// The scaler keeps canvas units equal to pixels, so positions in these tests can be read as pixels
// of this frame, with (0, 0) at the bottom-left.
constexpr glm::ivec2 kSize{200, 300};

// Gives each test a renderer, a black frame and an empty canvas. A test adds boxes under the
// canvas, calls Draw and probes the pixels it returns.
class UiDrawTest : public test::RenderedSceneTest {
 protected:
  void SetUp() override {
    OpenSurface(kSize);
    // A fatal failure inside a helper ends just that helper. The macro ends SetUp as well, so
    // renderer_ is not used after a failed start.
    ASSERT_NO_FATAL_FAILURE(StartRenderer());
    // On black, an untouched pixel reads (0, 0, 0) and a translucent one reads colour times alpha,
    // which makes the expected values easy to work out.
    renderer_->SetClearColor({0, 0, 0, 1});
    canvas_ = &scene_.CreateObject("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>();
    auto& scaler = canvas_->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;  // canvas units are pixels
  }
  // A box whose bottom-left corner is at (x, y) pixels, w x h big.
  GameObject& Box(GameObject& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& o = parent.CreateChild("box");
    auto& rt = o.AddComponent<RectTransform>();
    // With both anchors on one point, the size delta is the whole size and not a margin. With the
    // pivot on the same corner, the anchored position is the offset from the parent's bottom-left,
    // so nested boxes add up their offsets.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(min);
    rt.SetSizeDelta(size);
    return o;
  }
  // Without a parent the image goes straight under the canvas. Each call appends a sibling, so the
  // order of calls is the drawing order.
  Image& ImageAt(glm::vec2 min, glm::vec2 size, Color c, GameObject* parent = nullptr) {
    auto& img = Box(parent ? *parent : *canvas_, min, size).AddComponent<Image>();
    img.color = c;
    return img;
  }
  // Each call renders a complete new frame, so a test can call it twice to see what the second
  // frame reuses or repeats.
  test::Frame Draw() {
    renderer_->DrawFrame(*surface_, scene_, ui_);
    return Read();
  }

  UiSystem ui_;
  GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawTest, ColouredImageCoversExactlyItsRectangle) {
  ImageAt({20, 40}, {100, 50}, {1, 0, 0, 1});
  const test::Frame f = Draw();
  // The box spans x 20 to 120 and y 40 to 90, so its last pixels are at 119 and 89. These four
  // points sit one pixel in from the corners.
  for (glm::ivec2 p : {glm::ivec2(21, 41), glm::ivec2(118, 41), glm::ivec2(118, 88), glm::ivec2(21, 88)})
    EXPECT_TRUE(Near(f.At(p.x, p.y), {255, 0, 0})) << p.x << "," << p.y;
  // One point beyond each edge: 18 is left of 20, 122 right of 120, 38 below 40 and 92 above 90.
  // The pixels at the edge itself are left out, so rounding there does not matter.
  for (glm::ivec2 p : {glm::ivec2(18, 60), glm::ivec2(122, 60), glm::ivec2(60, 38), glm::ivec2(60, 92)})
    EXPECT_TRUE(Near(f.At(p.x, p.y), {0, 0, 0})) << p.x << "," << p.y;
}

TEST_F(UiDrawTest, LaterSiblingsDrawOnTop) {
  ImageAt({20, 20}, {100, 100}, {1, 0, 0, 1});
  ImageAt({60, 60}, {100, 100}, {0, 0, 1, 1});
  const test::Frame f = Draw();
  // The squares share the area from 60 to 120. (40, 40) lies in the red one alone, while (80, 80)
  // lies in both and must show the blue one, which was added second.
  EXPECT_TRUE(Near(f.At(40, 40), {255, 0, 0}));
  EXPECT_TRUE(Near(f.At(80, 80), {0, 0, 255}));
}

TEST_F(UiDrawTest, CanvasGroupAlphaFadesTheWholeSubtree) {
  GameObject& group = Box(*canvas_, {0, 0}, glm::vec2(kSize));
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  ImageAt({10, 10}, {50, 50}, {1, 1, 1, 1}, &group);
  ImageAt({100, 10}, {50, 50}, {0, 1, 0, 0.5f}, &group);
  const test::Frame f = Draw();
  // The group's alpha multiplies the image's own. White at 0.5 over black gives about 128, and
  // green at 0.5 times 0.5 gives a quarter of 255, about 64.
  EXPECT_TRUE(Near(f.At(30, 30), {128, 128, 128}));
  EXPECT_TRUE(Near(f.At(120, 30), {0, 64, 0}));
}

TEST_F(UiDrawTest, RectMaskClipsChildrenToItsRectangle) {
  GameObject& mask = Box(*canvas_, {50, 50}, {60, 60});
  mask.AddComponent<RectMask>();
  // Offsets count from the mask, so this child covers 10 to 210 on both axes and overflows the
  // mask's 50 to 110 on each side. The black probes at 45 and 115 are inside the child, so it must
  // be the mask that cuts them off.
  ImageAt({-40, -40}, {200, 200}, {0, 1, 0, 1}, &mask);
  const test::Frame f = Draw();
  EXPECT_TRUE(Near(f.At(52, 52), {0, 255, 0}));
  EXPECT_TRUE(Near(f.At(108, 108), {0, 255, 0}));
  EXPECT_TRUE(Near(f.At(45, 80), {0, 0, 0}));
  EXPECT_TRUE(Near(f.At(115, 80), {0, 0, 0}));
}

struct FillCase {
  // Becomes part of the test's name, so it may hold just letters, digits and underscores.
  const char* name;
  FillMethod method;
  // What the number means depends on the method: in the cases below 0 is left for Horizontal but
  // bottom for Vertical, and 2 is the top for Radial360.
  int32_t origin;
  bool clockwise;
  float amount;
  glm::vec2 filled;  // points of the 100 x 100 box, from its bottom-left
  glm::vec2 empty;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillAmountShowsThePartTheMethodSays) {
  const FillCase& c = GetParam();
  Image& img = ImageAt({50, 100}, {100, 100}, {1, 1, 0, 1});
  img.type = ImageType::Filled;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillClockwise = c.clockwise;
  img.SetFillAmount(c.amount);
  const test::Frame f = Draw();
  // The box's corner is at (50, 100), so case points are shifted by that much. HorizontalFromLeft
  // at 0.3 fills x 50 to 80: its filled point (20, 50) reads pixel (70, 150), and its empty point
  // (40, 50) reads (90, 150).
  EXPECT_TRUE(Near(f.At(50 + static_cast<int>(c.filled.x), 100 + static_cast<int>(c.filled.y)), {255, 255, 0}));
  EXPECT_TRUE(Near(f.At(50 + static_cast<int>(c.empty.x), 100 + static_cast<int>(c.empty.y)), {0, 0, 0}));
}

// Each case probes one point on either side of the fill's border. Three quarters clockwise from
// the bottom pass left, top and right, leaving the bottom-right quarter empty. Half of Radial90
// about the bottom-left corner stops at the diagonal, with the part above it filled. Half of
// Radial180 about the bottom centre fills the left half.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.3f, {20, 50}, {40, 50}},
                      FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, {80, 50}, {60, 50}},
                      FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.5f, {50, 30}, {50, 70}},
                      // From the top, clockwise: the first quarter is the top-right one.
                      FillCase{"Radial360TopClockwise", FillMethod::Radial360, 2, true, 0.25f, {75, 75}, {25, 75}},
                      FillCase{"Radial360TopAnticlockwise", FillMethod::Radial360, 2, false, 0.25f, {25, 75}, {75, 75}},
                      FillCase{"Radial360ThreeQuarters", FillMethod::Radial360, 0, true, 0.75f, {75, 75}, {75, 25}},
                      FillCase{"Radial90BottomLeft", FillMethod::Radial90, 0, true, 0.5f, {20, 60}, {60, 20}},
                      FillCase{"Radial180Bottom", FillMethod::Radial180, 0, true, 0.5f, {20, 30}, {80, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawTest, MissingSpriteDrawsNothingAndIsLoggedOnce) {
  SetContentRoot(FACTORY_CONTENT_DIR);
  // Set up before the first draw, since the warning is expected while drawing.
  LogCapture cap;
  Image& img = ImageAt({20, 20}, {100, 100}, {1, 1, 1, 1});
  img.SetSprite("Atlas/UI/no_such_sprite");
  // The first of two frames: if the failed lookup were tried afresh each time, the second would
  // log the warning again and the count would be 2.
  Draw();
  const test::Frame f = Draw();
  EXPECT_TRUE(Near(f.At(70, 70), {0, 0, 0}));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Sprite not found: Atlas/UI/no_such_sprite"), 1u);
}

TEST_F(UiDrawTest, SvgSpriteIsDrawnInItsRectangle) {
  SetContentRoot(FACTORY_CONTENT_DIR);
  Image& img = ImageAt({50, 100}, {100, 100}, {1, 1, 1, 1});
  img.SetSprite("Atlas/UI/coin_02");
  const test::Frame f = Draw();
  // The coin is round and gold: its middle is bright and warm, the corners are clear.
  const test::Pixel mid = f.At(100, 150);
  // The artwork is not one flat colour, so the middle is checked by loose bounds: strong red, and
  // clearly more red than blue.
  EXPECT_GT(mid.r, 180);
  EXPECT_GT(mid.r, mid.b + 60);
  // One pixel in from the box's corner at (50, 100). The wide tolerance allows a faint trace of
  // the coin's soft edge.
  EXPECT_TRUE(Near(f.At(51, 101), {0, 0, 0}, 20));
}

// The pixels brighter than the background: their bounding box.
struct Ink {
  // Starts inside out, so the first pixel found sets both corners through min and max. If nothing
  // is found hi stays at -1, which callers check before they use the box.
  glm::ivec2 lo{10000}, hi{-1};
  int red = 0, white = 0;
};

// Scans from the first corner up to, but not including, the second.
Ink InkIn(const test::Frame& f, glm::ivec2 from, glm::ivec2 to) {
  Ink ink;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const test::Pixel p = f.At(x, y);
      // Drops the faint rim of smoothed glyphs: a grey of 66 per channel sums to 198 and is
      // skipped, while 67 sums to 201 and counts.
      if (p.r + p.g + p.b < 200) continue;
      ink.lo = glm::min(ink.lo, glm::ivec2(x, y));
      ink.hi = glm::max(ink.hi, glm::ivec2(x, y));
      // Green tells the two colours apart, so no pixel counts as both. In-between shades still
      // widen the box but add to neither count.
      if (p.r > 200 && p.g < 80) ++ink.red;
      if (p.r > 200 && p.g > 200 && p.b > 200) ++ink.white;
    }
  }
  return ink;
}

TEST_F(UiDrawTest, TextSitsInsideItsRectangleByItsAlignment) {
  GameObject& box = Box(*canvas_, {20, 100}, {160, 100});
  auto& text = box.AddComponent<Text>();
  text.SetText("HHHH");
  text.fontSize = 24;
  text.color = {1, 1, 1, 1};
  for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    // The same component is drawn three times with just this field changed, so each draw must
    // place the text anew.
    text.alignment = anchor;
    // Searches the whole frame and not just the box, so that text spilling out of it is noticed.
    const Ink ink = InkIn(Draw(), {0, 0}, kSize);
    ASSERT_GE(ink.hi.x, 0) << ToString(anchor);
    EXPECT_GE(ink.lo.x, 20);
    EXPECT_LE(ink.hi.x, 180);
    EXPECT_GE(ink.lo.y, 100);
    EXPECT_LE(ink.hi.y, 200);
    const glm::vec2 centre = glm::vec2(ink.lo + ink.hi) * 0.5f;
    if (anchor == TextAnchor::UpperLeft) {
      EXPECT_LE(ink.lo.x, 24) << "starts at the left edge";
      EXPECT_GE(ink.hi.y, 180) << "sits at the top";
    } else if (anchor == TextAnchor::MiddleCenter) {
      // The box is centred on (100, 150). The vertical tolerance is larger because capital letters
      // have no descenders, so their ink need not be centred in the line.
      EXPECT_NEAR(centre.x, 100, 3);
      EXPECT_NEAR(centre.y, 150, 5);
    } else {
      EXPECT_GE(ink.hi.x, 176) << "ends at the right edge";
      // The slack of 12 pixels leaves room for the part of the line below the baseline, which H
      // does not fill.
      EXPECT_LE(ink.lo.y, 112) << "sits at the bottom";
    }
  }
}

TEST_F(UiDrawTest, ColourTagPaintsItsPartOfTheText) {
  GameObject& box = Box(*canvas_, {0, 100}, {200, 60});
  auto& text = box.AddComponent<Text>();
  text.SetText("<color=#FF0000>MMM</color>MMM");
  text.fontSize = 28;
  text.alignment = TextAnchor::MiddleCenter;
  const test::Frame f = Draw();
  const Ink all = InkIn(f, {0, 100}, {200, 160});
  ASSERT_GE(all.hi.x, 0);
  // Both halves hold the same three letters and so are equally wide, which puts the change of
  // colour at the middle of the ink. Two pixels on each side of it are left out, as the letters
  // may touch there.
  const int mid = (all.lo.x + all.hi.x) / 2;
  const Ink left = InkIn(f, {all.lo.x, 100}, {mid - 2, 160});
  // InkIn excludes its end while hi is the last lit column, hence the + 1.
  const Ink right = InkIn(f, {mid + 2, 100}, {all.hi.x + 1, 160});
  EXPECT_GT(left.red, 20);
  EXPECT_EQ(left.white, 0);
  EXPECT_GT(right.white, 20);
  EXPECT_EQ(right.red, 0);
}

TEST_F(UiDrawTest, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  Image& hidden = ImageAt({10, 10}, {50, 50}, {1, 0, 0, 1});
  // Two separate switches are tested: this one hides the whole object, the one below just the
  // graphic component.
  hidden.Owner().SetActive(false);
  Image& disabled = ImageAt({100, 10}, {50, 50}, {0, 1, 0, 1});
  disabled.SetEnabled(false);
  const test::Frame f = Draw();
  EXPECT_TRUE(Near(f.At(30, 30), {0, 0, 0}));
  EXPECT_TRUE(Near(f.At(120, 30), {0, 0, 0}));
}

TEST_F(UiDrawTest, SteadyFrameRendersNoNewTextAndKeepsOneBatchPerTexture) {
  for (int i = 0; i < 20; ++i) {
    // Twenty rows of 14 pixels from y 10 end at 290, so all of them fit into the 300 pixel frame.
    GameObject& box = Box(*canvas_, {10, 10.0f + static_cast<float>(i) * 14}, {180, 14});
    auto& t = box.AddComponent<Text>();
    t.SetText("Row " + std::to_string(i));
    t.fontSize = 12;
  }
  Draw();
  // Taken after the first frame, which had to render each row. An unchanged counter after the
  // second frame means the rendered text was reused.
  const uint64_t rendered = renderer_->Stats().text.rendered;
  Draw();
  EXPECT_EQ(renderer_->Stats().text.rendered, rendered);
  // Twenty texts from one atlas page: one draw call.
  EXPECT_EQ(renderer_->Stats().ui.drawCalls, 1);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(UiDrawTest, CjkVariantSwitchRedrawsTheSharedCharacters) {
  GameObject& box = Box(*canvas_, {0, 100}, {200, 80});
  auto& text = box.AddComponent<Text>();
  text.SetText("直");  // drawn differently in Chinese and Japanese forms
  text.fontSize = 60;
  text.alignment = TextAnchor::MiddleCenter;
  const test::Frame sc = Draw();
  std::string error;
  // The text component is not touched between the frames, so the change has to reach text that was
  // already drawn through the font side alone.
  ASSERT_TRUE(renderer_->Text().SetCjkVariant(CjkVariant::JP, error)) << error;
  const test::Frame jp = Draw();
  int differing = 0;
  // Counts pixels of the box whose red changed by more than 100 levels, so slight differences in
  // smoothing do not count as another glyph.
  for (int y = 100; y < 180; ++y)
    for (int x = 0; x < 200; ++x) differing += std::abs(sc.At(x, y).r - jp.At(x, y).r) > 100 ? 1 : 0;
  EXPECT_GT(differing, 20);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A browser fetches the CJK face when a text first needs it: meanwhile the
// text shows in the face around it, and the frame after it arrives redraws
// the text in its own face, as if the face had been there all along.
TEST_F(UiDrawTest, TextWaitingForItsFaceIsDrawnAgainWhenTheFaceArrives) {
  // Both callbacks hold this by reference, so clearing it later changes their answers without
  // installing the source again.
  bool coming = true;
  FontSource source;
  source.find = [&coming](std::string_view family, bool bold) -> std::optional<FontFace> {
    // Not found for now; the second callback tells the font code that the face is still expected.
    if (coming && family.find("CJK") != std::string_view::npos) return std::nullopt;
    return FindFontFace(family, bold);
  };
  source.coming = [&coming](std::string_view family) { return coming && family.find("CJK") != std::string_view::npos; };
  std::string error;
  ASSERT_TRUE(renderer_->Text().Fonts().Init(error, CjkVariant::SC, source)) << error;
  GameObject& box = Box(*canvas_, {0, 100}, {200, 80});
  auto& text = box.AddComponent<Text>();
  text.SetText("工厂");
  text.fontSize = 60;
  text.alignment = TextAnchor::MiddleCenter;
  auto lit = [](const test::Frame& f) {
    int n = 0;
    for (int y = 100; y < 180; ++y)
      for (int x = 0; x < 200; ++x) n += f.At(x, y).r > 128 ? 1 : 0;
    return n;
  };
  auto differing = [](const test::Frame& a, const test::Frame& b) {
    int n = 0;
    for (int y = 100; y < 180; ++y)
      for (int x = 0; x < 200; ++x) n += std::abs(a.At(x, y).r - b.At(x, y).r) > 100 ? 1 : 0;
    return n;
  };
  const test::Frame waiting = Draw();
  EXPECT_GT(lit(waiting), 0) << "something stands in for the text meanwhile";
  // A second frame under the same conditions must match the first, so waiting may not make the
  // text flicker.
  EXPECT_EQ(differing(waiting, Draw()), 0) << "nothing changes while the face is on its way";

  coming = false;
  const test::Frame arrived = Draw();
  EXPECT_GT(differing(waiting, arrived), 50);

  // the same text laid out anew with the face present from the start
  ASSERT_TRUE(renderer_->Text().Fonts().Init(error, CjkVariant::SC, source)) << error;
  const test::Frame present = Draw();
  EXPECT_EQ(differing(arrived, present), 0);
}

}  // namespace
}  // namespace eng
