/*
 * Lays text out in three passes over shared vectors: Itemize cuts the string into runs of one face
 * and colour, BreakLines cuts it into lines by measured width, and Place intersects lines with
 * runs and gives each overlap a position. The order is fixed, since measuring a stretch needs the
 * runs and placing needs the lines. Positions in the text are byte offsets into text_, so they
 * mean nothing once Build has replaced it.
 */
#include "engine/render/text_layout.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

#include "engine/core/log.h"

namespace eng {

namespace {

// Controls and invisible format characters need no glyph of their own.
bool Invisible(UChar32 c) { return c < 0x20 || (U_GET_GC_MASK(c) & (U_GC_CC_MASK | U_GC_CF_MASK)) != 0; }

bool IsMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// One line per character that no face of the chain can draw.
void LogMissingGlyph(UChar32 c) {
  // The set is shared by all layouts in the process, so the lock covers both the lookup and the
  // log call.
  static std::mutex mutex;
  static std::unordered_set<UChar32> logged;
  std::lock_guard lock(mutex);
  if (logged.insert(c).second) LogWarning(fmt::format("text: no font of the chain has U+{:04X}", static_cast<uint32_t>(c)));
}

}  // namespace

void TextLayout::Build(FontLibrary& fonts, LineBreaker& breaker, std::string_view text,
                       const std::vector<ColorSpan>& spans, const TextParams& params) {
  text_.assign(text);
  params_ = params;
  runs_.clear();
  lines_.clear();
  pieces_.clear();
  width_ = height_ = lineHeight_ = 0;
  lineCount_ = 0;
  // Place reads the Latin font's metrics without a null check, so this return must stay ahead of
  // it. Text and parameters are already stored by then, and the layout is left with no pieces and
  // zero size.
  if (params_.pixelSize <= 0 || !fonts.Font(FontLibrary::kLatin, params_.pixelSize, params_.bold)) return;
  Itemize(fonts, spans);
  BreakLines(fonts, breaker);
  Place(fonts);
}

void TextLayout::Itemize(FontLibrary& fonts, const std::vector<ColorSpan>& spans) {
  const auto size = static_cast<int32_t>(text_.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text_.data());
  size_t span = 0;
  int16_t face = -1;
  for (int32_t i = 0; i < size;) {
    const int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT moves i past the character and gives a negative c for ill-formed UTF-8, so the loop
    // advances on broken input too.
    U8_NEXT(s, i, size, c);
    int16_t f = face;
    if (c < 0) {
      f = face >= 0 ? face : 0;  // a broken byte: drawn as the replacement glyph of the current face
    } else if (Invisible(c)) {
      // Staying in the current face keeps a control or joiner from splitting a run in two. Before
      // the first visible character there is no current face, so face 0 is taken.
      f = face >= 0 ? face : 0;
    } else {
      const int found = fonts.FaceFor(static_cast<char32_t>(c), face);
      // (a face still on its way is no missing glyph: the text is laid out again when it comes)
      if (found < 0 && !fonts.AnyComing()) LogMissingGlyph(c);
      f = static_cast<int16_t>(found >= 0 ? found : (face >= 0 ? face : 0));
    }
    while (span < spans.size() && spans[span].end <= static_cast<uint32_t>(start)) ++span;
    // The span index only moves forward, which is why spans must come in order. With spans 0-3 and
    // 5-8, bytes 3 and 4 lie in a gap and get -1, and byte 5 gets the second span's colour.
    const int16_t color =
        span < spans.size() && spans[span].begin <= static_cast<uint32_t>(start) ? static_cast<int16_t>(spans[span].colorIndex) : -1;
    // Runs adjoin and cover the whole text, so extending the last one's end is enough.
    if (!runs_.empty() && runs_.back().face == f && runs_.back().colorIndex == color) {
      runs_.back().end = static_cast<uint32_t>(i);
    } else {
      runs_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(i), f, color});
    }
    face = f;
  }
}

// Sums the widths of the parts of each run inside the range. Each part is measured on its own, so
// there is no kerning across a change of face or colour, just as the pieces are later drawn apart.
float TextLayout::Measure(FontLibrary& fonts, uint32_t begin, uint32_t end) {
  float total = 0;
  for (const Run& r : runs_) {
    const uint32_t a = std::max(begin, r.begin), b = std::min(end, r.end);
    if (a >= b) continue;
    TTF_Font* font = fonts.Font(r.face, params_.pixelSize, params_.bold);
    if (!font) continue;
    // SDL_ttf wants a terminated string, so the slice is copied; the reused buffer saves an
    // allocation per call.
    scratch_.assign(text_, a, b - a);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) total += static_cast<float>(w);
  }
  return total;
}

uint32_t TextLayout::TrimEnd(uint32_t begin, uint32_t end) const {
  while (end > begin) {
    const char c = text_[end - 1];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
    --end;
  }
  return end;
}

// Finds where to cut a word too wide for the line by measuring ever longer prefixes. With a width
// of 50 and prefixes of 20, 41 and 63, the cut comes after the second character.
uint32_t TextLayout::FitCharacters(FontLibrary& fonts, uint32_t begin, uint32_t end, float width) {
  const auto* s = reinterpret_cast<const uint8_t*>(text_.data());
  const auto limit = static_cast<int32_t>(end);
  uint32_t best = 0;
  for (int32_t i = static_cast<int32_t>(begin); i < limit;) {
    UChar32 c = 0;
    U8_NEXT(s, i, limit, c);
    // Never split a character from the marks that sit on it.
    if (i < limit) {
      int32_t j = i;
      UChar32 next = 0;
      U8_NEXT(s, j, limit, next);
      if (next >= 0 && IsMark(next)) continue;
    }
    // The first character, with its marks, is taken unmeasured even if it is wider than the box.
    // Without that the cut could equal the start and BreakLines would never advance.
    if (best != 0 && Measure(fonts, begin, static_cast<uint32_t>(i)) > width) break;
    best = static_cast<uint32_t>(i);
  }
  return best > begin ? best : end;
}

// Fills lines greedily. If "aaa bbb ccc" has breaks at 4, 8 and 11 and only the first two fit, the
// line ends at 8 and break 11 is measured again from there. Only a mandatory break or an overflow
// closes a line, so the last line depends on the break list ending with a mandatory one.
void TextLayout::BreakLines(FontLibrary& fonts, LineBreaker& breaker) {
  breaker.Find(text_, breaks_);
  const bool wrapping = params_.wrap && params_.boxWidth > 0;
  const float width = params_.boxWidth;
  uint32_t start = 0, lastFit = 0;
  bool haveFit = false;
  for (size_t j = 0; j < breaks_.size();) {
    const BreakOpportunity& b = breaks_[j];
    // A cut between characters can reach this very break, leaving nothing before it to lay out.
    if (b.offset <= start) {
      ++j;
      continue;
    }
    if (!wrapping || Measure(fonts, start, TrimEnd(start, b.offset)) <= width) {
      if (b.mandatory) {
        AddLine(fonts, start, b.offset);
        start = b.offset;
        haveFit = false;
      } else {
        lastFit = b.offset;
        haveFit = true;
      }
      ++j;
      continue;
    }
    // This break does not fit: end the line at the last one that did and
    // look at this one again from the new line's start.
    if (haveFit) {
      AddLine(fonts, start, lastFit);
      start = lastFit;
      haveFit = false;
      continue;
    }
    // One word wider than the box: break it between characters.
    const uint32_t cut = FitCharacters(fonts, start, b.offset, width);
    // The index stays on the same break, so the rest of the word is measured again and cut as
    // often as needed.
    AddLine(fonts, start, cut);
    start = cut;
  }
}

// Stores the end without trailing blanks while the caller goes on from the untrimmed one, so those
// blanks belong to no piece and do not shift centred or right-aligned lines. A blank line is kept
// with zero width and still takes up height.
void TextLayout::AddLine(FontLibrary& fonts, uint32_t begin, uint32_t end) {
  const uint32_t trimmed = TrimEnd(begin, end);
  lines_.push_back({begin, trimmed, Measure(fonts, begin, trimmed)});
}

void TextLayout::Place(FontLibrary& fonts) {
  TTF_Font* latin = fonts.Font(FontLibrary::kLatin, params_.pixelSize, params_.bold);
  lineCount_ = static_cast<int>(lines_.size());
  lineHeight_ = std::round(static_cast<float>(TTF_FontLineSkip(latin)) * params_.lineSpacing);
  if (lines_.empty()) return;
  const float ascent = static_cast<float>(TTF_FontAscent(latin));
  // Spacing counts between lines, not below the last: three lines with a line height of 45 and a
  // font height of 32 make 122.
  height_ = lineHeight_ * static_cast<float>(lineCount_ - 1) + static_cast<float>(TTF_FontHeight(latin));
  float y = 0;
  // Text taller than its box gets a negative y and sticks out evenly: 122 in a box of 100 starts
  // at -11.
  if (params_.vAlign == VAlign::Middle) y = std::round((params_.boxHeight - height_) * 0.5f);
  if (params_.vAlign == VAlign::Bottom) y = params_.boxHeight - height_;
  for (const Line& line : lines_) {
    width_ = std::max(width_, line.width);
    const float box = std::max(params_.boxWidth, 0.0f);
    float x = 0;
    if (params_.hAlign == HAlign::Center) x = std::round((box - line.width) * 0.5f);
    if (params_.hAlign == HAlign::Right) x = box - line.width;
    const float baseline = y + ascent;
    for (const Run& r : runs_) {
      const uint32_t a = std::max(line.begin, r.begin), b = std::min(line.end, r.end);
      if (a >= b) continue;
      const float w = Measure(fonts, a, b);
      TTF_Font* font = fonts.Font(r.face, params_.pixelSize, params_.bold);
      // All faces on a line share the Latin baseline, so a face with a larger ascent starts
      // higher, possibly above the line's top.
      const float top = baseline - static_cast<float>(font ? TTF_FontAscent(font) : 0);
      pieces_.push_back({a, b, r.face, r.colorIndex, x, top, w});
      x += w;
    }
    y += lineHeight_;
  }
}

}  // namespace eng
