// Text layout without a GL context: which face each character takes, where
// ICU lets lines break, wrapping, alignment and colour spans.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// Lays out short texts with the real fonts and line breaker and checks the resulting pieces: their
// face, position, width, colour index and line. The fonts and the breaker are shared by the tests
// of a suite, while each layout is built afresh by Lay. FaceAt and Lines read the pieces back, by
// byte offset and by line, so the tests can speak of characters and lines. Other tests ask the
// breaker directly, to tell a wrong break opportunity from a wrong wrap.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once for each suite built on this fixture, the parameterised ones included, so the
    // pointers are set anew after the previous suite's teardown has deleted what they held.
    fonts_ = new FontLibrary();
    std::string error;
    ASSERT_TRUE(fonts_->Init(error)) << error;
    breaker_ = new LineBreaker();
  }
  static void TearDownTestSuite() {
    delete breaker_;
    delete fonts_;
  }
  TextLayout Lay(std::string_view text, TextParams p = {}, std::vector<ColorSpan> spans = {}) {
    TextLayout l;
    l.Build(*fonts_, *breaker_, text, spans, p);
    return l;
  }
  // The face of the piece holding byte offset at.
  static int FaceAt(const TextLayout& l, uint32_t at) {
    // Pieces cover half-open byte ranges: a piece from 0 to 9 holds byte 8, and byte 9 belongs to
    // the next one.
    for (const LaidPiece& p : l.Pieces())
      if (p.begin <= at && at < p.end) return p.face;
    return -2;
  }
  static std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    // Starts far above any real line, so the first piece always opens a line and out.back() below
    // never meets an empty vector.
    float top = -1e9f;
    for (const LaidPiece& p : l.Pieces()) {
      // A piece more than one pixel lower than the current line opens a new one: tops of 0, 0 and
      // 30 give two lines. This needs the pieces to come in line order.
      if (p.top > top + 1) out.emplace_back(), top = p.top;
      out.back() += std::string(l.PieceText(p));
    }
    return out;
  }

  static FontLibrary* fonts_;
  static LineBreaker* breaker_;
};
FontLibrary* TextLayoutTest::fonts_ = nullptr;
LineBreaker* TextLayoutTest::breaker_ = nullptr;

struct FaceCase {
  const char* name;
  std::string text;
  std::string probe;  // the character whose face is checked
  int face;
};

class FaceChoiceTest : public TextLayoutTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceChoiceTest, EachCharacterTakesTheRightFace) {
  const FaceCase& c = GetParam();
  const TextLayout l = Lay(c.text);
  // find gives a byte offset, the unit FaceAt expects: the space in the SpaceInThai case is at
  // byte 9, after three code points of three bytes each.
  const size_t at = c.text.find(c.probe);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(FaceAt(l, static_cast<uint32_t>(at)), c.face) << c.text;
}

constexpr int L = FontLibrary::kLatin, C = FontLibrary::kCjk, T = FontLibrary::kThai;

INSTANTIATE_TEST_SUITE_P(
    Chain, FaceChoiceTest,
    ::testing::Values(FaceCase{"Latin", "Collect", "C", L}, FaceCase{"Vietnamese", "Tiếng Việt", "ế", L},
                      FaceCase{"Cyrillic", "русский", "р", L}, FaceCase{"Chinese", "简体中文", "简", C},
                      FaceCase{"Japanese", "ダイヤ", "ダ", C}, FaceCase{"Korean", "한국인", "한", C},
                      FaceCase{"Thai", "ไทย", "ไ", T},
                      // Thai has no "!" of its own: it falls back to Latin.
                      FaceCase{"ThaiPunctuation", "ไทย!", "!", L},
                      // Spaces and digits stay with the text around them.
                      FaceCase{"SpaceInThai", "ที่ นี่", " ", T}, FaceCase{"DigitBeforeThai", "1 วัน", "1", L},
                      // Marks stay on their base's face.
                      FaceCase{"ThaiToneMark", "ที่", "\xE0\xB9\x88", T},
                      FaceCase{"CjkComma", "你好，世界。", "，", C}, FaceCase{"CjkFullStop", "你好。", "。", C}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, BreaksBetweenThaiWordsWithoutSpaces) {
  std::vector<BreakOpportunity> breaks;
  const std::string text = "สวัสดีครับ";  // "hello" + polite particle
  breaker_->Find(text, breaks);
  // The first word is six code points of three bytes, so the particle starts at byte 18.
  const auto particle = static_cast<uint32_t>(text.find("ครับ"));
  bool found = false;
  for (const BreakOpportunity& b : breaks) {
    found = found || b.offset == particle;
    // Never inside the first word.
    EXPECT_FALSE(b.offset > 0 && b.offset < particle) << b.offset;
  }
  EXPECT_TRUE(found);
  // The end of the text is itself reported as the last opportunity.
  EXPECT_EQ(breaks.back().offset, text.size());
}

TEST_F(TextLayoutTest, NoLineStartsWithClosingCjkPunctuation) {
  std::vector<BreakOpportunity> breaks;
  const std::string text = "你好，世界。再见";
  breaker_->Find(text, breaks);
  const auto comma = static_cast<uint32_t>(text.find("，"));
  const auto stop = static_cast<uint32_t>(text.find("。"));
  // An offset is where the next line would begin, so one equal to the comma's or the full stop's
  // position would put that mark at the start of a line.
  for (const BreakOpportunity& b : breaks) {
    EXPECT_NE(b.offset, comma);
    EXPECT_NE(b.offset, stop);
  }
  // But between ideographs there are opportunities.
  EXPECT_GE(breaks.size(), 4u);
}

TEST_F(TextLayoutTest, LineFeedIsAMandatoryBreak) {
  TextParams p;
  // Far wider than either word, so only the line feed can cause the second line.
  p.boxWidth = 1000;
  const TextLayout l = Lay("first\nsecond", p);
  EXPECT_EQ(l.LineCount(), 2);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"first", "second"}));
}

TEST_F(TextLayoutTest, OnlyTheLineFeedIsHardInThaiTextWithALineBreak) {
  std::vector<BreakOpportunity> breaks;
  const std::string text = "สวัสดีครับ\nขอบคุณมากครับ";
  breaker_->Find(text, breaks);
  // The break lies after the feed, not on it, hence the + 1.
  const auto afterFeed = static_cast<uint32_t>(text.find('\n') + 1);
  int hard = 0;
  for (const BreakOpportunity& b : breaks) {
    if (!b.mandatory) continue;
    ++hard;
    EXPECT_TRUE(b.offset == afterFeed || b.offset == text.size()) << "a word break taken as a line end at " << b.offset;
  }
  // One hard break after the feed and one at the end of the text.
  EXPECT_EQ(hard, 2);
  TextParams p;
  p.boxWidth = 2000;
  EXPECT_EQ(Lay(text, p).LineCount(), 2) << "a wide box keeps each Thai line whole";
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
  TextParams p;
  p.pixelSize = 24;
  p.boxWidth = 150;
  const TextLayout l = Lay("The quick brown fox jumps over the lazy dog", p);
  EXPECT_GT(l.LineCount(), 2);
  for (const std::string& line : Lines(l)) {
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
  }
  // The half pixel leaves room for rounding in the measured widths.
  for (const LaidPiece& piece : l.Pieces()) EXPECT_LE(piece.x + piece.width, p.boxWidth + 0.5f);
  EXPECT_FALSE(l.Overflows());
}

TEST_F(TextLayoutTest, WithoutWrapOneLineOverflows) {
  TextParams p;
  p.boxWidth = 50;
  // With wrapping off the width no longer splits the line; it still decides whether the text
  // overflows.
  p.wrap = false;
  const TextLayout l = Lay("The quick brown fox", p);
  EXPECT_EQ(l.LineCount(), 1);
  EXPECT_TRUE(l.Overflows());
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsCutBetweenLetters) {
  TextParams p;
  p.pixelSize = 24;
  p.boxWidth = 60;
  const TextLayout l = Lay("Supercalifragilistic", p);
  EXPECT_GT(l.LineCount(), 2);
  std::string joined;
  for (const std::string& line : Lines(l)) joined += line;
  // Joining the lines must give back the word exactly: no letter lost at a cut and no hyphen
  // added.
  EXPECT_EQ(joined, "Supercalifragilistic");
  for (const LaidPiece& piece : l.Pieces()) EXPECT_LE(piece.x + piece.width, p.boxWidth + 0.5f);
}

TEST_F(TextLayoutTest, ThaiWrapsAtWordsAndKeepsMarksOnTheirLetters) {
  TextParams p;
  p.pixelSize = 28;
  p.boxWidth = 120;
  const std::string text = "ภาษาไทยที่สวยงามมากครับ";
  const TextLayout l = Lay(text, p);
  EXPECT_GT(l.LineCount(), 1);
  for (const std::string& line : Lines(l)) {
    // A line never begins with a combining mark (U+0E31, U+0E34..U+0E3A, U+0E47..U+0E4E).
    ASSERT_GE(line.size(), 3u);  // Thai letters are three bytes long
    const auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(line[i])); };
    // Decodes the line's first character from three-byte UTF-8: 4 bits of the lead byte, then 6
    // from each of the other two. E0 B8 B1 gives 0x0E00 | 0x31 = 0x0E31, one of the marks refused
    // below.
    const int cp = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    EXPECT_FALSE(cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E)) << line;
  }
}

struct AlignCase {
  const char* name;
  HAlign h;
  VAlign v;
};

class AlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, LinesSitWhereTheAlignmentSays) {
  TextParams p;
  p.boxWidth = 400;
  p.boxHeight = 300;
  p.hAlign = GetParam().h;
  p.vAlign = GetParam().v;
  const TextLayout l = Lay("Level up", p);
  // The text must stay in one piece, so that the piece's x and width stand for the whole line in
  // the sums below.
  ASSERT_EQ(l.Pieces().size(), 1u);
  const LaidPiece& piece = l.Pieces().front();
  // For a piece 100 wide in the box of 400, left gives 0, centre 150 and right 300.
  const float expectX = p.hAlign == HAlign::Left ? 0 : p.hAlign == HAlign::Center ? (400 - piece.width) / 2 : 400 - piece.width;
  EXPECT_NEAR(piece.x, expectX, 1.0f);
  // Uses the height of the laid-out text, not the font size, so the check holds whatever line
  // height the font has.
  const float expectTop = p.vAlign == VAlign::Top ? 0 : p.vAlign == VAlign::Middle ? (300 - l.Height()) / 2 : 300 - l.Height();
  EXPECT_NEAR(piece.top, expectTop, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, AlignmentTest,
                         ::testing::Values(AlignCase{"UpperLeft", HAlign::Left, VAlign::Top},
                                           AlignCase{"MiddleCenter", HAlign::Center, VAlign::Middle},
                                           AlignCase{"LowerRight", HAlign::Right, VAlign::Bottom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, ColourSpansSplitPiecesAndKeepTheirIndex) {
  const std::string text = "Gain 100 coins";
  // The span covers bytes 5 up to but not including 8, the three digits after "Gain ", and carries
  // colour index 0.
  const TextLayout l = Lay(text, {}, {{5, 8, 0}});
  ASSERT_EQ(l.Pieces().size(), 3u);
  EXPECT_EQ(l.PieceText(l.Pieces()[1]), "100");
  // -1 marks text outside the spans, which keeps it distinct from the first span's index 0.
  EXPECT_EQ(l.Pieces()[0].colorIndex, -1);
  EXPECT_EQ(l.Pieces()[1].colorIndex, 0);
  EXPECT_EQ(l.Pieces()[2].colorIndex, -1);
  // Pieces follow each other on the line.
  EXPECT_NEAR(l.Pieces()[1].x, l.Pieces()[0].x + l.Pieces()[0].width, 0.01f);
}

TEST_F(TextLayoutTest, BoldIsWiderThanRegular) {
  TextParams bold;
  bold.bold = true;
  EXPECT_GT(Lay("Upgrade", bold).Width(), Lay("Upgrade").Width());
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  const TextLayout l = Lay("");
  EXPECT_EQ(l.LineCount(), 0);
  EXPECT_TRUE(l.Pieces().empty());
  EXPECT_EQ(l.Height(), 0);
}

TEST_F(TextLayoutTest, CharacterNoFaceHasIsLoggedOnce) {
  // Must exist before the layout is built, or the warning would be logged uncaught.
  LogCapture cap;
  // A private-use character: no Noto face draws it.
  Lay("a\xEE\x80\x80 b\xEE\x80\x80");
  // The character occurs twice in the text, so a warning for each occurrence would make the count
  // 2.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "text: no font of the chain has U+E000"), 1u);
}

}  // namespace
}  // namespace eng
