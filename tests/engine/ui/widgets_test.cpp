/*
 * Checks the rich text, colour and picture-size parsers and the image fill value directly, with no
 * scene or UI system. Tables pair an input with its full expected result, where unusable input
 * gives an empty optional or, in rich text, stays as plain characters. The input is streamed on
 * failure, so a broken row names itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_info.h"

namespace {

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  const eng::Color red{1, 0, 0, 1};
  const eng::Color green{0, 1, 0, 1};
  // Hex 80 is 128, so the alpha is 128/255, just above a half.
  const eng::Color halfBlue{0, 0, 1, 128.0f / 255.0f};
  struct Case {
    std::string text;
    std::vector<eng::TextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt}}},
      {"Get <color=#FF0000>100</color> coins", {{"Get ", std::nullopt}, {"100", red}, {" coins", std::nullopt}}},
      {"<color=#ff0000>a<color=#00FF00>b</color>c</color>", {{"a", red}, {"b", green}, {"c", red}}},
      {"<color=#0000FF80>x</color>", {{"x", halfBlue}}},
      {"<color=\"#FF0000\">q</color>", {{"q", red}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},  // names are not colours here
      {"<color=#FF0000>open", {{"open", red}}},
      {"a</color>b", {{"a</color>b", std::nullopt}}},
      {"<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
      {"", {}},
  };
  // A closing tag returns to the colour outside it, so the nested row gives red, green, red. Empty
  // text gives no runs, not one empty run.
  for (const Case& c : cases) EXPECT_EQ(eng::ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichTextTest, PlainTextDropsTagsOnlyWhenRichTextIsOn) {
  eng::Text t;
  t.SetText("<color=#FF0000>5</color> left");
  EXPECT_EQ(t.PlainText(), "5 left");
  // The flag changes without a new SetText, so a result cached from the first call would fail
  // here.
  t.richText = false;
  EXPECT_EQ(t.PlainText(), "<color=#FF0000>5</color> left");
}

TEST(ColorTest, HexTextParsesSixOrEightDigits) {
  struct Case {
    const char* text;
    std::optional<eng::Color> color;
  };
  const Case cases[] = {
      {"#FFFFFF", eng::Color{1, 1, 1, 1}}, {"#00000000", eng::Color{0, 0, 0, 0}}, {"#ff8000", eng::Color{1, 128.f / 255, 0, 1}},
      {"FFFFFF", std::nullopt},          {"#FFFFF", std::nullopt},              {"#GG0000", std::nullopt},
      {"#FFFFFFF", std::nullopt},        {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::ParseHexColor(c.text), c.color) << c.text;
  // 0.5 times 255 is 127.5, which must round to 128, hex 80, and not drop to 7F.
  EXPECT_EQ(eng::ToHex({1, 0.5f, 0, 1}), "#FF8000FF");
}

TEST(SpriteSizeTest, ReadsPngHeadersAndSvgRoots) {
  // The length is explicit because the data holds zero bytes, where a C string would end. The last
  // eight bytes are the big-endian width and height, so the 20-byte cut below loses the height.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x40", 24);
  struct Case {
    std::string data;
    std::optional<glm::vec2> size;
  };
  const Case cases[] = {
      {png, glm::vec2(256, 64)},
      {png.substr(0, 20), std::nullopt},
      {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="120" height="40px">)", glm::vec2(120, 40)},
      {R"(<svg viewBox="0 0 64 32" xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", glm::vec2(64, 32)},
      {R"(<svg width="100%" height="100%" viewBox="0,0,10,20">)", glm::vec2(10, 20)},
      {R"(<svg stroke-width="3" xmlns="x">)", std::nullopt},
      {"not a picture", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::SpriteSizeFromData(c.data), c.size) << c.data;
}

TEST(ImageTest, FillAmountIsClamped) {
  eng::Image img;
  img.SetFillAmount(1.5f);
  EXPECT_EQ(img.FillAmount(), 1.0f);
  img.SetFillAmount(-1.0f);
  EXPECT_EQ(img.FillAmount(), 0.0f);
}

}  // namespace
