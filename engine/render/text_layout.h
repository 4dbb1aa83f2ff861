#pragma once
// Lays out a text in a box: picks a face of the font chain for every
// character, breaks lines where ICU allows (wrapping at the box's width),
// and places each line by the alignment. The result is a list of pieces,
// each a stretch of one line in one face and one colour, ready to be drawn
// from the glyph cache.
//
// Layout coordinates are pixels from the box's top-left corner, y downwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/line_breaker.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextParams {
  int pixelSize = 28;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool wrap = true;
  float boxWidth = 0;   // wrapping width; 0 or less: no wrapping, alignment against 0
  float boxHeight = 0;  // for vertical alignment
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool operator==(const TextParams&) const = default;
};

// A stretch of the text in one colour: colour -1 is the element's own.
struct ColorSpan {
  uint32_t begin, end;
  int colorIndex;
};

struct LaidPiece {
  uint32_t begin, end;  // bytes of the layout's text
  int16_t face;
  int16_t colorIndex;
  float x;    // left edge
  float top;  // top of the face's line box (baseline minus the face's ascent)
  float width;
};

class TextLayout {
 public:
  // Replaces the layout. spans cover the text in order (gaps take colour -1).
  void Build(FontLibrary& fonts, LineBreaker& breaker, std::string_view text, const std::vector<ColorSpan>& spans,
             const TextParams& params);

  const std::string& Text() const { return text_; }
  std::string_view PieceText(const LaidPiece& p) const { return std::string_view(text_).substr(p.begin, p.end - p.begin); }
  const std::vector<LaidPiece>& Pieces() const { return pieces_; }
  const TextParams& Params() const { return params_; }
  int LineCount() const { return lineCount_; }
  // The widest line and the height of all lines.
  float Width() const { return width_; }
  float Height() const { return height_; }
  float LineHeight() const { return lineHeight_; }
  // Whether some line is wider than the box (a word longer than the width is broken anyway).
  bool Overflows() const { return params_.boxWidth > 0 && width_ > params_.boxWidth + 0.5f; }

 private:
  struct Run {
    uint32_t begin, end;
    int16_t face;
    int16_t colorIndex;
  };
  struct Line {
    uint32_t begin, end;
    float width;
  };
  void Itemize(FontLibrary& fonts, const std::vector<ColorSpan>& spans);
  float Measure(FontLibrary& fonts, uint32_t begin, uint32_t end);
  uint32_t TrimEnd(uint32_t begin, uint32_t end) const;
  uint32_t FitCharacters(FontLibrary& fonts, uint32_t begin, uint32_t end, float width);
  void BreakLines(FontLibrary& fonts, LineBreaker& breaker);
  void AddLine(FontLibrary& fonts, uint32_t begin, uint32_t end);
  void Place(FontLibrary& fonts);

  std::string text_;
  TextParams params_;
  std::vector<Run> runs_;
  std::vector<Line> lines_;
  std::vector<LaidPiece> pieces_;
  std::vector<BreakOpportunity> breaks_;
  std::string scratch_;
  int lineCount_ = 0;
  float width_ = 0, height_ = 0, lineHeight_ = 0;
};

}  // namespace eng
