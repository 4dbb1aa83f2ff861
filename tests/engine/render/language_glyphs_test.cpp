// Every character the game can show comes from the language table: each one
// must have a glyph in the font chain, or players of that language see boxes.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/font_library.h"

namespace eng {
namespace {

// Loads the language table as raw bytes, decodes it one code point at a time and asks the font
// library for a face for the visible ones. Gaps are gathered and reported together after the walk,
// so one run lists them all.
std::string ReadLanguageTable() {
  std::ifstream in(std::string(FACTORY_CONTENT_DIR) + "/refdata/language.tsv", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LanguageGlyphs, EveryCharacterOfTheLanguageTableHasAGlyph) {
  const std::string table = ReadLanguageTable();
  ASSERT_FALSE(table.empty()) << "content/refdata/language.tsv is missing";
  FontLibrary fonts;
  std::string error;
  ASSERT_TRUE(fonts.Init(error)) << error;

  std::set<UChar32> missing;
  std::vector<std::string> where;
  int line = 1, column = 1;
  size_t cells = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(table.data());
  const auto size = static_cast<int32_t>(table.size());
  for (int32_t i = 0; i < size;) {
    UChar32 c = 0;
    U8_NEXT(s, i, size, c);
    ASSERT_GE(c, 0) << "broken UTF-8 on line " << line;
    if (c == '\t' || c == '\n') {
      ++cells;
      // Columns count table cells, not characters; the reset to 0 becomes 1 in the increment
      // below.
      if (c == '\n') ++line, column = 0;
      ++column;
      continue;
    }
    if (c == '\r' || u_isWhitespace(c) || (U_GET_GC_MASK(c) & (U_GC_CC_MASK | U_GC_CF_MASK))) continue;
    // insert().second is true only for a new code point, so the reported position is its first
    // occurrence.
    if (fonts.FaceFor(static_cast<char32_t>(c), -1) < 0 && missing.insert(c).second)
      where.push_back(fmt::format("U+{:04X} (line {}, column {})", static_cast<uint32_t>(c), line, column));
  }
  // Keeps a cut-short table from passing for lack of characters: over 3000 cell ends are required.
  EXPECT_GT(cells, 200u * 15u);
  EXPECT_TRUE(where.empty()) << "no glyph for " << fmt::format("{}", fmt::join(where, ", "));
}

}  // namespace
}  // namespace eng
