#pragma once
// Things a canvas draws: images and texts. A Graphic has a colour and says
// whether pointer raycasts stop at it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/color.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  const Color& GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }
};

// A component that can refuse raycasts at the graphics of its object and of
// the objects below it (up to the nearest canvas): a refused point counts as
// if nothing were drawn there, so the pointer reaches what lies behind.
class RaycastFilter : public Component {
 public:
  virtual bool IsRaycastLocationValid(const glm::vec2& screenPoint) const = 0;
};

// Whether every enabled filter from the graphic's object up to its nearest
// canvas accepts the point.
bool RaycastFiltersAccept(const Graphic& graphic, const glm::vec2& screenPoint);

FACTORY_ENUM(ImageType, Simple = 0, Sliced = 1, Tiled = 2, Filled = 3)
FACTORY_ENUM(FillMethod, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4)

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The sprite's logical path ("Atlas/UI/coin_02"); empty draws a plain
  // coloured rectangle.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(const std::string& logical) { sprite_ = logical; }
  // 0..1, clamped; only Filled images use it.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Sizes the rectangle to the sprite's own pixel size; false (and no
  // change) when the sprite or its size is unknown.
  bool SetNativeSize();

 private:
  std::string sprite_;
  float fillAmount_ = 1.0f;
};

FACTORY_ENUM(TextAnchor, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
             MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)

// One run of a rich text: characters that share a colour.
struct TextRun {
  std::string text;
  std::optional<Color> color;  // absent: the element's own colour
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text at the colour tags "<color=#RRGGBB>" / "<color=#RRGGBBAA>" and
// "</color>" (nested tags stack). Anything else that looks like a tag,
// including an unparsable colour, stays literal text, as does an unmatched
// closing tag.
std::vector<TextRun> ParseRichText(const std::string& text);

// The same split kept in lists a drawer reuses from text to text: the text
// without its tags, and each coloured stretch of it as a byte span.
struct RichTextParts {
  struct Span {
    uint32_t begin, end;
    Color color;
  };
  std::string plain;
  std::vector<Span> spans;  // in order, none empty; the bytes between them have no colour of their own
  std::vector<Color> stack;  // the open tags while splitting
};
// Clears the parts and fills them from text.
void SplitRichText(std::string_view text, RichTextParts& parts);

class TextBase : public Graphic {
 public:
  int32_t fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Break lines at the rectangle's width (else one line overflows).
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  // The runs to draw: colour tags applied when richText is on.
  std::vector<TextRun> Runs() const;
  // The text without its colour tags (what a reader sees).
  std::string PlainText() const;

 private:
  std::string text_;
};

// The plain UI text element.
class Text : public TextBase {};
// The rich text element (its own kind, so each kind gets its own language binding).
class RichText : public TextBase {};

// Draws a copy of the graphic on the same object, offset and tinted.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;
};

// Fades (and can make unclickable) a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the groups above from applying.
  bool ignoreParentGroups = false;

  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

// Clips the subtree (drawing and raycasts) to this object's rectangle.
class RectMask : public Component {};

}  // namespace eng
