// The memory-lean GL objects as drawn: a coverage texture (one byte a pixel)
// tints exactly like the premultiplied white RGBA it replaces, and a
// multisampled off-screen target, which keeps no single-sample copy between
// reads, still reads back every frame (again, and after a resize).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_texture.h"
#include "engine/render/ui_batcher.h"
#include "offscreen_fixture.h"

namespace eng {
namespace {

using test::Near;

class GlTargetsTest : public test::OffscreenTest {
 protected:
  void OpenMultisampled(glm::ivec2 size) {
    SurfaceOptions o;
    o.kind = SurfaceKind::Offscreen;
    o.size = size;
    o.samples = 4;
    std::string error;
    surface_ = RenderSurface::Open(o, error);
    ASSERT_NE(surface_, nullptr) << error;
  }
  void InitBatcher() {
    batcher_ = std::make_unique<UiBatcher>();
    std::string error;
    ASSERT_TRUE(batcher_->Init(error)) << error;
  }
  // The whole texture stretched over the rectangle, tinted.
  void DrawTexture(const GlTexture& texture, glm::vec2 min, glm::vec2 max, const glm::vec4& tint) {
    batcher_->Begin(surface_->Size());
    batcher_->AddRect(min, max, UvRect{}, tint, &texture);
    batcher_->End();
  }
  // The batcher's GL names go before the surface's context.
  void TearDown() override {
    batcher_.reset();
    OffscreenTest::TearDown();
  }

  std::unique_ptr<UiBatcher> batcher_;
};

TEST_F(GlTargetsTest, CoverageTextureTintsLikePremultipliedWhite) {
  OpenSurface({64, 16});
  InitBatcher();
  // Four texels of coverage, 0, 64, 128 and 255, each drawn 16 pixels wide,
  // beside the same levels as premultiplied white RGBA.
  GlTexture coverage;
  ASSERT_TRUE(coverage.CreateCoverage(4, 1));
  const std::array<uint8_t, 4> levels = {0, 64, 128, 255};
  coverage.UpdateCoverage(0, 0, 4, 1, levels.data(), 4);
  GlTexture white;
  std::array<uint8_t, 16> rgba{};
  for (size_t i = 0; i < 4; ++i) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = levels[i];
  ASSERT_TRUE(white.Create(4, 1, rgba.data()));

  const glm::vec4 tint{1.0f, 0.5f, 0.0f, 1.0f};
  const glm::vec4 background{0.0f, 0.0f, 1.0f, 1.0f};
  BeginFrame(background);
  DrawTexture(coverage, {0, 0}, {64, 8}, tint);
  DrawTexture(white, {0, 8}, {64, 16}, tint);
  const test::Frame f = Read();
  ASSERT_EQ(f.Size(), glm::ivec2(64, 16));
  for (int column = 0; column < 4; ++column) {
    // Sample at the texel's centre: the linear filter then gives its own value.
    const int x = column * 16 + 8;
    const test::Pixel fromCoverage = f.At(x, 3);
    const test::Pixel fromRgba = f.At(x, 12);
    EXPECT_TRUE(Near(fromCoverage, {fromRgba.r, fromRgba.g, fromRgba.b}, 2)) << "column " << column;
    const float c = static_cast<float>(levels[static_cast<size_t>(column)]) / 255.0f;
    const glm::ivec3 want{static_cast<int>(255 * c), static_cast<int>(127 * c), static_cast<int>(255 * (1 - c))};
    EXPECT_TRUE(Near(fromCoverage, want, 8)) << "column " << column;
  }
}

TEST_F(GlTargetsTest, CoverageUpdateTouchesOnlyItsRectangleAndHonoursThePitch) {
  OpenSurface({32, 32});
  InitBatcher();
  GlTexture coverage;
  ASSERT_TRUE(coverage.CreateCoverage(2, 2));
  // One texel written from rows 3 bytes apart; the rest stays transparent.
  const std::array<uint8_t, 6> rows = {255, 9, 9, 9, 9, 9};
  coverage.UpdateCoverage(1, 1, 1, 1, rows.data(), 3);
  BeginFrame({0, 0, 0, 1});
  DrawTexture(coverage, {0, 0}, {32, 32}, {1, 1, 1, 1});
  const test::Frame f = Read();
  // Rows of a texture start at the top: texel (1, 1) is the bottom-right quarter.
  EXPECT_TRUE(Near(f.At(28, 3), {255, 255, 255}, 2));
  EXPECT_TRUE(Near(f.At(3, 28), {0, 0, 0}, 2));
  EXPECT_TRUE(Near(f.At(3, 3), {0, 0, 0}, 2));
  EXPECT_TRUE(Near(f.At(28, 28), {0, 0, 0}, 2));
}

TEST_F(GlTargetsTest, MultisampledTargetReadsEveryFrameAndAfterAResize) {
  OpenMultisampled({48, 40});
  InitBatcher();
  for (const glm::vec4 clear : {glm::vec4{1, 0, 0, 1}, glm::vec4{0, 1, 0, 1}}) {
    BeginFrame(clear);
    batcher_->Begin(surface_->Size());
    batcher_->AddRect({8, 8}, {24, 24}, UvRect{}, {0, 0, 1, 1}, nullptr);
    batcher_->End();
    const test::Frame f = Read();
    ASSERT_EQ(f.Size(), glm::ivec2(48, 40));
    EXPECT_TRUE(Near(f.At(16, 16), {0, 0, 255}));
    EXPECT_TRUE(Near(f.At(40, 32), glm::ivec3(glm::vec3(clear) * 255.0f)));
    // Reading leaves the multisampled target bound for the rest of the frame.
    batcher_->Begin(surface_->Size());
    batcher_->AddRect({30, 4}, {40, 14}, UvRect{}, {1, 1, 1, 1}, nullptr);
    batcher_->End();
    EXPECT_TRUE(Near(Read().At(35, 9), {255, 255, 255}));
  }
  std::string error;
  ASSERT_TRUE(surface_->Resize({20, 30}, error)) << error;
  BeginFrame({1, 1, 0, 1});
  const test::Frame resized = Read();
  ASSERT_EQ(resized.Size(), glm::ivec2(20, 30));
  EXPECT_TRUE(Near(resized.At(19, 29), {255, 255, 0}));
  EXPECT_EQ(resized.Bytes().size(), 20u * 30u * 4u);
}

}  // namespace
}  // namespace eng
