/*
 * Draws laid-out text by finding each piece in the atlas, which renders it on first use, and
 * handing the batcher one tinted quad for it. Shadow, outline and letters are separate passes over
 * the same pieces. BeginFrame has to precede a frame's drawing and follow the End of the batch
 * before it, because it may empty the atlas and let new runs overwrite rectangles that queued
 * quads still refer to.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

namespace eng {

bool TextRenderer::Init(std::string& error, CjkVariant variant, FontSource source) {
  return fonts_.Init(error, variant, std::move(source));
}

void TextRenderer::BeginFrame() {
  atlas_.BeginFrame();
  fonts_.Poll();
  fonts_.Tick();
  // The sweep runs every 120th frame, so an idle run goes some 601 to 720 frames after its last
  // use.
  if (++frame_ % 120 != 0) return;
  // The order matters: idle runs go first so they cannot keep a font alive, then the remaining
  // runs touch their fonts, and only then are idle fonts closed. A run found in the atlas never
  // asks the font library for its font.
  atlas_.DropIdle(kIdleFrames);
  // A font whose runs are still drawn is in use though nobody asked for it lately.
  atlas_.ForEachKey(
      [this](const TextRunKey& k, uint64_t age) { fonts_.Touch(k.face, k.pixelSize, k.bold, k.outline, age); });
  fonts_.CloseIdle(kIdleFrames);
}

bool TextRenderer::SetCjkVariant(CjkVariant variant, std::string& error) {
  if (variant == fonts_.Variant()) return true;
  const bool ok = fonts_.SetCjkVariant(variant, error);
  // The run key holds the face's number but not the variant, so old runs would still be found.
  // They are dropped even when the switch fails.
  atlas_.Clear();
  return ok;
}

void TextRenderer::DrawPieces(UiBatcher& batch, const TextLayout& layout, const TextPlacement& at, int outline,
                              glm::vec2 offset, const glm::vec4* flatColor, const glm::vec4& baseColor,
                              const std::vector<glm::vec4>& colors, float alpha) {
  const TextParams& p = layout.Params();
  const bool upright = at.xAxis == glm::vec2(1, 0) && at.yAxis == glm::vec2(0, 1);
  // Whole pixels keep upright glyphs sharp. The offset is added after rounding, so a fractional
  // shadow offset stays fractional.
  const glm::vec2 origin = (upright ? glm::round(at.topLeft) : at.topLeft) + offset;
  for (const LaidPiece& piece : layout.Pieces()) {
    const AtlasRun* run = atlas_.Get(fonts_, {piece.face, p.pixelSize, p.bold, outline}, layout.PieceText(piece));
    // A piece that cannot be rendered or finds the atlas full is left out; the others are still
    // drawn.
    if (!run) continue;
    glm::vec4 color = flatColor ? *flatColor
                      : piece.colorIndex >= 0 && static_cast<size_t>(piece.colorIndex) < colors.size()
                          ? colors[static_cast<size_t>(piece.colorIndex)]
                          : baseColor;
    color.a *= alpha;
    // Layout space runs down from the box's top; an outline run is larger by its width on every side.
    const float x0 = piece.x - static_cast<float>(outline), y0 = piece.top - static_cast<float>(outline);
    const float x1 = x0 + static_cast<float>(run->w), y1 = y0 + static_cast<float>(run->h);
    // Layout y grows downwards while yAxis points up, hence the minus: with upright axes and a
    // top-left of (100, 200), the point (5, 10) lands at (105, 190).
    auto toScreen = [&](float x, float y) { return origin + at.xAxis * x - at.yAxis * y; };
    batch.AddQuad({toScreen(x0, y1), toScreen(x1, y1), toScreen(x1, y0), toScreen(x0, y0)},
                  {glm::vec2{run->uv.u0, run->uv.v1}, {run->uv.u1, run->uv.v1}, {run->uv.u1, run->uv.v0},
                   {run->uv.u0, run->uv.v0}},
                  color, &atlas_.Page(run->page));
  }
}

void TextRenderer::Draw(UiBatcher& batch, const TextLayout& layout, const TextPlacement& at,
                        const glm::vec4& baseColor, const std::vector<glm::vec4>& colors, const TextEffects& effects,
                        float alpha) {
  // Fully transparent text is not looked up in the atlas, so its runs age as if it were not drawn.
  if (layout.Pieces().empty() || alpha <= 0.0f) return;
  // Shadows under everything, then the outline, then the letters.
  if (effects.shadowColor) {
    // The offset follows the box's axes, so a shadow turns and scales with its text. Here positive
    // y is up, unlike in layout space.
    const glm::vec2 offset = at.xAxis * effects.shadowOffset.x + at.yAxis * effects.shadowOffset.y;
    DrawPieces(batch, layout, at, 0, offset, &*effects.shadowColor, baseColor, colors, alpha);
  }
  if (effects.outlineColor && effects.outlineWidth > 0) {
    DrawPieces(batch, layout, at, effects.outlineWidth, {0, 0}, &*effects.outlineColor, baseColor, colors, alpha);
  }
  DrawPieces(batch, layout, at, 0, {0, 0}, nullptr, baseColor, colors, alpha);
}

}  // namespace eng
