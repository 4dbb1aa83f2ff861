/*
 * Decides whether raycast filters let a pointer reach a graphic, sizes images to their sprites and
 * splits rich text at its colour tags. SplitRichText does the one parse: it fills plain text plus
 * byte spans, which ParseRichText cuts into runs, while PlainText keeps the text alone. With
 * richText off, a text skips the parse and its tags stay as written.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_info.h"

namespace eng {

bool RaycastFiltersAccept(const Graphic& graphic, const glm::vec2& screenPoint) {
  for (const GameObject* o = &graphic.Owner(); o != nullptr; o = o->Parent()) {
    const RaycastFilter* filter = o->GetComponent<RaycastFilter>();
    if (filter && filter->Enabled() && !filter->IsRaycastLocationValid(screenPoint)) return false;
    // The canvas's own filter has been asked by now; filters above it do not count.
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
  auto size = SpriteSize(sprite_);
  RectTransform* rt = Owner().GetComponent<RectTransform>();
  if (!size || !rt) return false;
  rt->SetSize(*size);
  return true;
}

void SplitRichText(std::string_view t, RichTextParts& parts) {
  static constexpr std::string_view kOpen = "<color=";
  static constexpr std::string_view kClose = "</color>";
  parts.plain.clear();
  parts.spans.clear();
  parts.stack.clear();
  // A stretch under a colour continues the span before it when that one
  // ends where it starts in the same colour.
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const auto begin = static_cast<uint32_t>(parts.plain.size());
    parts.plain.append(piece);
    const auto end = static_cast<uint32_t>(parts.plain.size());
    // Uncoloured text is already in plain; it just gets no span.
    if (parts.stack.empty()) return;
    const Color c = parts.stack.back();
    if (!parts.spans.empty() && parts.spans.back().end == begin && parts.spans.back().color == c)
      parts.spans.back().end = end;
    else
      parts.spans.push_back({begin, end, c});
  };
  size_t from = 0;  // the first character not yet appended
  size_t i = 0;
  while (i < t.size()) {
    if (t.compare(i, kOpen.size(), kOpen) == 0) {
      const size_t end = t.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view value = t.substr(i + kOpen.size(), end - i - kOpen.size());
        // The length test keeps a lone quote from passing as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
          value = value.substr(1, value.size() - 2);
        // On a bad colour neither from nor the stack moves, so the scan goes on and the tag is
        // appended later as literal text.
        if (auto c = ParseHexColor(value)) {
          append(t.substr(from, i - from));
          parts.stack.push_back(*c);
          i = from = end + 1;
          continue;
        }
      }
    } else if (!parts.stack.empty() && t.compare(i, kClose.size(), kClose) == 0) {
      append(t.substr(from, i - from));
      parts.stack.pop_back();
      i = from = i + kClose.size();
      continue;
    }
    ++i;
  }
  // After an unclosed tag this last piece is coloured to the end.
  append(t.substr(from));
}

// Gaps between spans become runs without a colour: plain text "abc" with one span from 1 to 2
// gives "a", then "b" in the span's colour, then "c".
std::vector<TextRun> ParseRichText(const std::string& text) {
  RichTextParts parts;
  SplitRichText(text, parts);
  std::vector<TextRun> runs;
  const std::string_view plain(parts.plain);
  uint32_t at = 0;
  for (const RichTextParts::Span& span : parts.spans) {
    if (span.begin > at) runs.push_back({std::string(plain.substr(at, span.begin - at)), std::nullopt});
    runs.push_back({std::string(plain.substr(span.begin, span.end - span.begin)), span.color});
    at = span.end;
  }
  if (at < plain.size()) runs.push_back({std::string(plain.substr(at)), std::nullopt});
  return runs;
}

std::vector<TextRun> TextBase::Runs() const {
  if (!richText) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, std::nullopt}};
  return ParseRichText(text_);
}

std::string TextBase::PlainText() const {
  if (!richText) return text_;
  RichTextParts parts;
  SplitRichText(text_, parts);
  // A plain return would copy a member of a local, hence the move.
  return std::move(parts.plain);
}

}  // namespace eng
