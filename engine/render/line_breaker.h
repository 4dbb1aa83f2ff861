#pragma once
// Where a line of text may end, from ICU's line-break rules: between words
// of spaced scripts, between Thai words (ICU's dictionary), between CJK
// characters except before closing punctuation or after opening punctuation,
// and always after a line feed.
#include <cstdint>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace eng {

struct BreakOpportunity {
  uint32_t offset;  // byte offset into the UTF-8 text where a new line may start
  bool mandatory;   // after a line feed (or the end of the text)
};

class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Fills out with every opportunity after the start, in order; the end of
  // the text is always the last. Keeps out's capacity.
  void Find(std::string_view utf8, std::vector<BreakOpportunity>& out);

 private:
  UBreakIterator* iterator_ = nullptr;
};

}  // namespace eng
