#pragma once
// Draws the UI system's draw list (canvases in their order, bottom to top)
// as quads: images with their sprites, colour, fill, slicing and tiling,
// texts through the text renderer, shadows and outlines, canvas-group alpha
// and RectMask clipping. A particle system on an image's object is a UI
// effect: its particles (in screen pixels, where UI objects live) are drawn
// right after the image, each a copy of the image's sprite (a white square
// without one) in the particle's colour; the image itself may be clear.
//
// Each text keeps its layout between frames and is laid out again only when
// its text, size, box or style changes, so a steady frame allocates nothing.
// While a text's scale keeps changing (a pop or scale tween) it is not laid
// out at every size it passes: its layout is made at the pixel size's step
// (SizeStep) and its quads are scaled, and once the scale has held for
// kSettleFrames frames (drawn or of the scene) it is laid out at its own
// size again.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/image_geometry.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_batcher.h"
#include "engine/ui/ui_system.h"

namespace eng {

class Outline;
class ParticleSystem;

// Where a rectangle lies on the target: its bottom-left corner and the
// world vectors of its two sides.
struct RectFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 right{0.0f};  // bottom-left to bottom-right
  glm::vec2 up{0.0f};     // bottom-left to top-left
  glm::vec2 size{0.0f};   // the rectangle's own size (its units)
  glm::vec2 ToScreen(glm::vec2 local) const {
    return origin + right * (size.x > 0 ? local.x / size.x : 0.0f) + up * (size.y > 0 ? local.y / size.y : 0.0f);
  }
  // Screen pixels per unit of the rectangle, per axis.
  glm::vec2 Scale() const;
};

RectFrame FrameOf(const RectTransform& rect);

class UiDrawer {
 public:
  UiDrawer(SpriteCache& sprites, TextRenderer& text) : sprites_(sprites), text_(text) {}

  // Frames a text's size and box must hold before it is laid out at exactly that size.
  static constexpr int kSettleFrames = 8;

  // sceneFrame: the scene's frame (Scene::Frame), which tells drawn frames
  // that follow each other from pictures taken now and then.
  void Draw(UiBatcher& batch, const UiSystem& ui, uint64_t sceneFrame = 0);
  size_t CachedTexts() const { return texts_.size(); }
  // The pixel size a text is laid out at while its scale moves: the first of
  // a few steps a size (2, 4, 8, 16 or 32 apart as sizes grow) at or above it.
  static int SizeStep(int pixelSize);

 private:
  struct CachedText {
    WeakLife life;
    std::string source;  // the element's text as last laid out
    bool rich = false;
    int32_t fontSize = 0;
    TextParams params;            // what the layout was made for (before best fit)
    glm::vec2 layoutScale{1.0f};  // the rectangle's scale the layout was made for
    bool exact = false;           // made for the scale it had then, not a step
    TextParams wanted;            // what the text asked for lately, and for how many frames
    int steady = 0;
    uint64_t changedScene = 0;  // the scene frame wanted last changed in
    uint64_t lastScene = 0;     // the scene frame it was last drawn in
    uint32_t fontGeneration = 0;
    TextLayout layout;
    std::vector<glm::vec4> colors;
    uint64_t lastUsed = 0;
  };
  void DrawImage(UiBatcher& batch, const Image& image, const RectFrame& frame, float alpha);
  void DrawText(UiBatcher& batch, const TextBase& text, const RectFrame& frame, float alpha);
  void DrawParticles(UiBatcher& batch, const ParticleSystem& particles, const Image& image, float alpha);
  void AddQuads(UiBatcher& batch, const RectFrame& frame, glm::vec2 offset, const UvRect& region,
                const glm::vec4& color, const GlTexture* texture);
  // The text's layout for this frame; null when it is too small to draw.
  const CachedText* LayoutFor(const TextBase& text, const RectFrame& frame);
  void Rebuild(CachedText& c, const TextBase& text, const TextParams& params, glm::vec2 layoutScale, bool exact);
  std::optional<PixelRect> ClipFor(const DrawItem& item, const UiSystem& ui) const;

  SpriteCache& sprites_;
  TextRenderer& text_;
  std::unordered_map<const TextBase*, CachedText> texts_;
  std::vector<LocalQuad> quads_;
  RichTextParts rich_;            // the text being laid out, split (kept from text to text)
  std::vector<ColorSpan> spans_;  // its colour spans as the layout takes them
  uint64_t frame_ = 0;
  uint64_t sceneFrame_ = 0;
};

}  // namespace eng
