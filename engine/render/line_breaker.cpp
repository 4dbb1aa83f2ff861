#include "engine/render/line_breaker.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "engine/core/log.h"

namespace eng {
namespace {

// Whether the text just before offset ends a line by itself. ICU's rule
// status cannot tell: breaks found through its dictionaries (Thai words) can
// carry the status of the next rule break, a hard one before a line feed.
bool AfterLineSeparator(std::string_view utf8, uint32_t offset) {
  if (offset == 0) return false;
  const auto c = static_cast<unsigned char>(utf8[offset - 1]);
  if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return true;
  if (offset >= 2 && static_cast<unsigned char>(utf8[offset - 2]) == 0xC2 && c == 0x85) return true;  // NEL
  return offset >= 3 && static_cast<unsigned char>(utf8[offset - 3]) == 0xE2 &&
         static_cast<unsigned char>(utf8[offset - 2]) == 0x80 && (c == 0xA8 || c == 0xA9);  // U+2028, U+2029
}

}  // namespace

LineBreaker::LineBreaker() {
  UErrorCode status = U_ZERO_ERROR;
  // Made once: building a line iterator loads ICU's rules and dictionaries.
  iterator_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
  if (U_FAILURE(status)) {
    LogError(std::string("text: ICU line breaking is unavailable: ") + u_errorName(status));
    iterator_ = nullptr;
  }
}

LineBreaker::~LineBreaker() {
  if (iterator_) ubrk_close(iterator_);
}

void LineBreaker::Find(std::string_view utf8, std::vector<BreakOpportunity>& out) {
  out.clear();
  const auto size = static_cast<uint32_t>(utf8.size());
  if (utf8.empty()) {
    out.push_back({0, true});
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  UText text = UTEXT_INITIALIZER;
  utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (iterator_ && U_SUCCESS(status)) ubrk_setUText(iterator_, &text, &status);
  if (!iterator_ || U_FAILURE(status)) {
    // Without ICU: break only at the end and after line feeds.
    for (uint32_t i = 0; i < size; ++i)
      if (utf8[i] == '\n') out.push_back({i + 1, true});
    if (out.empty() || out.back().offset != size) out.push_back({size, true});
    utext_close(&text);
    return;
  }
  for (int32_t b = ubrk_next(iterator_); b != UBRK_DONE; b = ubrk_next(iterator_)) {
    const auto offset = static_cast<uint32_t>(b);
    out.push_back({offset, offset == size || AfterLineSeparator(utf8, offset)});
  }
  // Detach the iterator from the text before the text goes.
  UText empty = UTEXT_INITIALIZER;
  utext_openUTF8(&empty, "", 0, &status);
  ubrk_setUText(iterator_, &empty, &status);
  utext_close(&empty);
  utext_close(&text);
  if (out.empty() || out.back().offset != size) out.push_back({size, true});
}

}  // namespace eng
