// Text whose scale moves (pop and scale tweens) must not open a font size on
// every frame, fonts let go of must come back when a kept layout draws
// again, and a text that has settled looks as if it had never moved.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/ui_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "rendered_scene_fixture.h"

namespace eng {
namespace {

constexpr glm::ivec2 kSize{240, 160};

class TextSizesTest : public test::RenderedSceneTest {
 protected:
  void SetUp() override {
    OpenSurface(kSize);
    ASSERT_NO_FATAL_FAILURE(StartRenderer());
    renderer_->SetClearColor({0, 0, 0, 1});
    GameObject& canvas = scene_.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().uiScaleMode = ScaleMode::ConstantPixelSize;
    box_ = &canvas.CreateChild("label");
    auto& rt = box_->AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({120, 80});
    rt.SetSizeDelta({200, 60});
    auto& text = box_->AddComponent<Text>();
    text.SetText("Coins 12,345");
    text.fontSize = 24;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
  }
  void SetScale(float s) { box_->GetTransform().SetLocalScale({s, s, 1}); }
  test::Frame Draw() {
    renderer_->DrawFrame(*surface_, scene_, ui_);
    return Read();
  }
  int Lit(const test::Frame& f) const {
    int n = 0;
    for (size_t i = 0; i < f.Bytes().size(); i += 4) n += f.Bytes()[i] > 60 ? 1 : 0;
    return n;
  }
  FontLibrary& Fonts() { return renderer_->Text().Fonts(); }

  UiSystem ui_;
  GameObject* box_ = nullptr;
};

TEST(TextSizeStep, StepsAreFewAndNeverBelowTheSize) {
  int steps = 0, last = 0;
  for (int px = 1; px <= 300; ++px) {
    const int s = UiDrawer::SizeStep(px);
    EXPECT_GE(s, px);
    EXPECT_LE(s, px + px / 4 + 2) << px;  // a step is never drawn much smaller than it was made
    EXPECT_EQ(UiDrawer::SizeStep(s), s) << "a step is its own step";
    if (s != last) ++steps;
    last = s;
  }
  EXPECT_LE(steps, 30);
}

TEST_F(TextSizesTest, AScaleTweenOpensAFewSizesAndTheyCloseOnceItSettles) {
  Draw();
  const size_t settled = Fonts().OpenFonts();
  // A slow swell from half to one and a half (12 to 36 pixels, every size on the way) and back.
  size_t peak = settled;
  for (int i = 0; i <= 120; ++i) {
    const float t = static_cast<float>(i) / 120.0f;
    SetScale(1.0f + 0.5f * std::sin(t * 6.2831853f));
    const test::Frame f = Draw();
    EXPECT_GT(Lit(f), 20) << "the text is drawn while it moves, frame " << i;
    peak = std::max(peak, Fonts().OpenFonts());
  }
  // Its steps only: 12, 14, 16, 20, 24, 28, 32, 36 (not the 25 sizes it passed).
  EXPECT_LE(peak, settled + 8);
  SetScale(1.0f);
  for (uint64_t i = 0; i < TextRenderer::kIdleFrames + 2 * 120; ++i) Draw();
  EXPECT_EQ(Fonts().OpenFonts(), settled) << "the sizes of the tween are closed once idle";
}

TEST_F(TextSizesTest, ASettledTextLooksAsIfItHadNeverMoved) {
  const test::Frame before = Draw();
  ASSERT_GT(Lit(before), 20);
  for (float s : {0.6f, 0.8f, 1.1f, 1.3f, 1.2f, 1.05f}) {
    SetScale(s);
    Draw();
  }
  SetScale(1.0f);
  for (int i = 0; i < UiDrawer::kSettleFrames; ++i) Draw();
  const test::Frame after = Draw();
  EXPECT_EQ(after.Bytes(), before.Bytes());
}

TEST_F(TextSizesTest, APictureTakenNowAndThenShowsTheTextAtItsSize) {
  const test::Frame before = Draw();
  SetScale(0.7f);
  Draw();
  SetScale(0.8f);
  Draw();  // drawn in consecutive frames: moving
  SetScale(1.0f);
  for (int i = 0; i <= UiDrawer::kSettleFrames; ++i) scene_.Update();
  EXPECT_EQ(Draw().Bytes(), before.Bytes()) << "many scene frames since the last picture: not moving";
}

TEST_F(TextSizesTest, ALayoutKeptPastItsFontsCloseStillDraws) {
  TextRenderer& text = renderer_->Text();
  TextParams params;
  params.pixelSize = 37;  // a size nothing else uses
  TextLayout layout;
  text.Layout(layout, "Kept 37", {}, params);
  ASSERT_FALSE(layout.Pieces().empty());
  const size_t withIt = Fonts().OpenFonts();
  for (uint64_t i = 0; i < TextRenderer::kIdleFrames + 2 * 120; ++i) text.BeginFrame();
  ASSERT_LT(Fonts().OpenFonts(), withIt) << "the idle size was closed";
  const uint64_t rendered = text.Atlas().Stats().rendered;
  UiBatcher batch;
  text.Draw(batch, layout, TextPlacement{{10, 100}}, {1, 1, 1, 1}, {}, {});
  EXPECT_EQ(batch.QueuedQuads(), layout.Pieces().size());
  EXPECT_GT(text.Atlas().Stats().rendered, rendered) << "drawn from the font opened again";
}

}  // namespace
}  // namespace eng
