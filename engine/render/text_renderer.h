#pragma once
// Text for the UI and the scene: the font chain, ICU line breaking, the run
// atlas, and drawing a laid-out text as tinted quads (with an optional
// shadow and outline) through the UI batcher.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/line_breaker.h"
#include "engine/render/text_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_batcher.h"

namespace eng {

// Where the layout's box goes on the target: its top-left corner in pixels
// (origin bottom-left) and the directions of the box's x and y axes (y
// pointing up the screen). Upright, unscaled text has axes (1, 0), (0, 1)
// and is snapped to whole pixels.
struct TextPlacement {
  glm::vec2 topLeft{0.0f};
  glm::vec2 xAxis{1.0f, 0.0f};
  glm::vec2 yAxis{0.0f, 1.0f};
};

struct TextEffects {
  std::optional<glm::vec4> shadowColor;
  glm::vec2 shadowOffset{1.0f, -1.0f};  // pixels, y up
  std::optional<glm::vec4> outlineColor;
  int outlineWidth = 2;  // pixels
};

class TextRenderer {
 public:
  // Runs not drawn and fonts not used for this many frames are let go.
  static constexpr uint64_t kIdleFrames = 600;

  bool Init(std::string& error, CjkVariant variant = CjkVariant::SC, FontSource source = {});
  FontLibrary& Fonts() { return fonts_; }
  const FontLibrary& Fonts() const { return fonts_; }
  TextAtlas& Atlas() { return atlas_; }
  const TextAtlas& Atlas() const { return atlas_; }

  // The regional forms of Chinese characters for the language shown (SC for
  // simplified Chinese, TC traditional, JP Japanese, KR Korean). Runs already
  // rendered go, since they were drawn with the other forms; layouts kept by
  // callers stay valid (the same face of the chain).
  bool SetCjkVariant(CjkVariant variant, std::string& error);
  // Also opens the faces that arrived meanwhile (a browser's download):
  // callers redo layouts whose FontGeneration is older. Every so often
  // lets go of the runs and fonts idle for kIdleFrames.
  void BeginFrame();
  uint32_t FontGeneration() const { return fonts_.Generation(); }
  void Layout(TextLayout& out, std::string_view text, const std::vector<ColorSpan>& spans, const TextParams& params) {
    out.Build(fonts_, breaker_, text, spans, params);
  }
  // colors[i] is the colour of span colour index i; -1 (and any index out
  // of range) takes baseColor. Every colour's alpha is multiplied by alpha.
  void Draw(UiBatcher& batch, const TextLayout& layout, const TextPlacement& at, const glm::vec4& baseColor,
            const std::vector<glm::vec4>& colors, const TextEffects& effects, float alpha = 1.0f);

 private:
  void DrawPieces(UiBatcher& batch, const TextLayout& layout, const TextPlacement& at, int outline,
                  glm::vec2 offset, const glm::vec4* flatColor, const glm::vec4& baseColor,
                  const std::vector<glm::vec4>& colors, float alpha);

  FontLibrary fonts_;
  LineBreaker breaker_;
  TextAtlas atlas_;
  uint64_t frame_ = 0;
};

}  // namespace eng
