/*
 * Checks ReadLenientJson and StripHashComments with tables of input and exact expected output. The
 * reader's tables cover the text it accepts, number limits, escapes, the wording and position of
 * its errors, and nesting depth. The stripper is tested alone and then in front of the reader, the
 * order a commented document needs, since the reader itself is given no '#' comments here. The
 * table loops trace each row's text or name, so a failure points to its row. Error texts are
 * compared whole, so rewording a message in the reader means updating its rows.
 */
#include "engine/net/lenient_json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using eng::ReadLenientJson;
using eng::StripHashComments;
using nlohmann::json;

namespace {

struct ValidCase {
  std::string text;
  json expected;
};

// Beyond standard JSON the rows accept single quotes and a leading byte order mark. A repeated key
// keeps its last value. Integers stay exact up to 18446744073709551615; one more no longer fits 64
// bits and is read as a double.
TEST(LenientJsonReader, ReadsValidDocuments) {
  // In nlohmann::json a braced list becomes an object only if each element is a pair starting with
  // a string. So {{30, "..."}} stays an array holding an array, as the Interval row needs.
  const ValidCase cases[] = {
      {"{}", json::object()},
      {"[]", json::array()},
      {" \t\r\n{ } \n", json::object()},
      {"{\"a\": 1, \"b\": [true, false, null]}", {{"a", 1}, {"b", {true, false, nullptr}}}},
      {"{'a': 'x', \"b\": \"y\"}", {{"a", "x"}, {"b", "y"}}},
      {"{'say': 'he said \"hi\"'}", {{"say", "he said \"hi\""}}},
      {"{\"say\": \"it's\"}", {{"say", "it's"}}},
      {"{'TrackVideoCount': '3', 'Interval': [[30, 'customAd,30秒定时广告']]}",
       {{"TrackVideoCount", "3"}, {"Interval", {{30, "customAd,30秒定时广告"}}}}},
      {"{'a': 1, 'a': 2}", {{"a", 2}}},
      {"\xEF\xBB\xBF{'bom': 1}", {{"bom", 1}}},
      {"\"top\"", "top"},
      {"''", ""},
      {"0", 0},
      {"-0", 0},
      {"-12", -12},
      {"1.5", 1.5},
      {"-2.5e-3", -2.5e-3},
      {"1E2", 100.0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", 18446744073709551616.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = ReadLenientJson(c.text);
    ASSERT_TRUE(result.ok) << result.error;
    // nlohmann::json compares numbers by value, so 3 and 3.0 would be equal here;
    // KeepsIntegersAndFloatsApart checks the stored kind.
    EXPECT_EQ(result.value, c.expected);
    EXPECT_TRUE(result.error.empty());
  }
}

// A number too small for a double is legal text and reads as zero (or the
// nearest subnormal) instead of refusing the document; an overflow stays an
// error (see RefusesMalformedTextWithItsPosition).
TEST(LenientJsonReader, ReadsUnderflowAsZero) {
  struct Case {
    std::string text;
    double expected;
    // Kept apart from expected because -0.0 == 0.0 holds, so only the sign bit shows whether
    // "-1e-999" kept its minus.
    bool negative;
  };
  // What counts is the final value, not the written exponent: "0.00001e312" is 1e307 and fits a
  // double, while "0.00001e314", refused further down, is 1e309. In the same way "123456789e-340"
  // is about 1.2e-332, below the smallest subnormal of about 4.9e-324, and becomes zero.
  const Case cases[] = {
      {"1E-999", 0.0, false},
      {"-1e-999", 0.0, true},
      {"1e-400", 0.0, false},
      {"123456789e-340", 0.0, false},
      {"0.0000000001e-320", 0.0, false},
      {"1e-99999999999999999999999", 0.0, false},
      {"5e-324", std::numeric_limits<double>::denorm_min(), false},
      {"1e-310", 1e-310, false},
      {"0e-999", 0.0, false},
      {"0.00001e312", 1e307, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = ReadLenientJson("{'v': " + c.text + "}");
    ASSERT_TRUE(result.ok) << result.error;
    // Underflow must not turn the number into an integer zero; the text had an exponent, so the
    // value stays a float.
    ASSERT_TRUE(result.value["v"].is_number_float());
    double v = result.value["v"].get<double>();
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(std::signbit(v), c.negative);
  }
}

// A fraction or an exponent makes a float even when the value is whole, as in "3.0" and "3e0".
TEST(LenientJsonReader, KeepsIntegersAndFloatsApart) {
  EXPECT_TRUE(ReadLenientJson("3").value.is_number_integer());
  EXPECT_TRUE(ReadLenientJson("3.0").value.is_number_float());
  EXPECT_TRUE(ReadLenientJson("3e0").value.is_number_float());
  EXPECT_TRUE(ReadLenientJson("18446744073709551615").value.is_number_unsigned());
}

struct EscapeCase {
  std::string text;  // inside the quotes
  std::string expected;
};

TEST(LenientJsonReader, DecodesEscapesInBothQuoteStyles) {
  // The surrogate row joins two escapes into one character: 0x10000 + 0x3D * 0x400 + 0x200 is
  // U+1F600, four bytes in UTF-8. The zero row builds its string by length, because a literal
  // would end at the zero byte.
  const EscapeCase cases[] = {
      {R"(\")", "\""},
      {R"(\')", "'"},
      {R"(\\)", "\\"},
      {R"(\/)", "/"},
      {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
      {R"(\u0041\u00e9\u4E2D)", "A\xC3\xA9\xE4\xB8\xAD"},
      {R"(\u0000)", std::string(1, '\0')},
      {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
      {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},
      {"raw 中文 ✓", "raw 中文 ✓"},
  };
  for (const auto& c : cases) {
    // Each row runs in both quote styles, so its text must not contain an unescaped quote of
    // either kind.
    for (char quote : {'"', '\''}) {
      std::string text = quote + c.text + quote;
      SCOPED_TRACE(text);
      auto result = ReadLenientJson(text);
      ASSERT_TRUE(result.ok) << result.error;
      EXPECT_EQ(result.value.get<std::string>(), c.expected);
    }
  }
}

TEST(LenientJsonReader, KeysTakeEscapesToo) {
  auto result = ReadLenientJson(R"({'it\'s': 1, "\u0041": 2})");
  ASSERT_TRUE(result.ok) << result.error;
  // The outer parentheses stop the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(result.value, (json{{"it's", 1}, {"A", 2}}));
}

struct InvalidCase {
  std::string text;
  std::string error;
};

// Lines and columns count from 1. Text that ends too early is reported one past its last
// character, so "{'a'" gives column 5. A bad number or unknown word is reported where it starts, a
// bad escape at its backslash, and a string that never closes at its opening quote, unless the
// text stops right after a backslash, which is then the position given.
TEST(LenientJsonReader, RefusesMalformedTextWithItsPosition) {
  const InvalidCase cases[] = {
      {"", "line 1, column 1: empty document"},
      {"  \n ", "line 2, column 2: empty document"},
      {"{", "line 1, column 2: unexpected end of text, expected a quoted key"},
      {"{'a'", "line 1, column 5: unexpected end of text, expected ':' after the key"},
      {"{'a':", "line 1, column 6: unexpected end of text, expected a value"},
      {"{'a': 1", "line 1, column 8: unexpected end of text, expected ',' or '}' after an object member"},
      {"{'a': 1,}", "line 1, column 9: unexpected '}', expected a quoted key"},
      {"{a: 1}", "line 1, column 2: unexpected 'a', expected a quoted key"},
      {"{'a' 1}", "line 1, column 6: unexpected '1', expected ':' after the key"},
      {"{'a': 1 'b': 2}", "line 1, column 9: expected ',' or '}' after an object member"},
      {"[1,]", "line 1, column 4: unexpected ']', expected a value"},
      {"[1 2]", "line 1, column 4: expected ',' or ']' after an array element"},
      {"[1", "line 1, column 3: unexpected end of text, expected ',' or ']' after an array element"},
      {"{}\n{}", "line 2, column 1: unexpected text after the document"},
      {"{} x", "line 1, column 4: unexpected text after the document"},
      {"tru", "line 1, column 1: unknown word, expected true"},
      {"nul", "line 1, column 1: unknown word, expected null"},
      {"True", "line 1, column 1: unexpected 'T', expected a value"},
      {"\x01", "line 1, column 1: unexpected byte 0x01, expected a value"},
      {"'abc", "line 1, column 1: unterminated string"},
      {"\"abc'", "line 1, column 1: unterminated string"},
      {"'a\\", "line 1, column 3: unterminated string"},
      {"'a\nb'", "line 1, column 3: control character in string (write it as an escape)"},
      {"'\\x41'", "line 1, column 2: invalid escape \\'x'"},
      {"'\\u12'", "line 1, column 2: \\u escape needs four hex digits"},
      {"'\\u12G4'", "line 1, column 2: \\u escape needs four hex digits"},
      {"'\\uD83D'", "line 1, column 2: unpaired high surrogate in \\u escape"},
      {"'\\uD83D\\u0041'", "line 1, column 2: unpaired high surrogate in \\u escape"},
      {"'\\uDE00'", "line 1, column 2: unpaired low surrogate in \\u escape"},
      {"'\xC3'", "line 1, column 2: invalid UTF-8 in string"},
      {"'\xC0\xAF'", "line 1, column 2: invalid UTF-8 in string"},          // overlong '/'
      {"'\xED\xA0\x80'", "line 1, column 2: invalid UTF-8 in string"},      // encoded surrogate
      {"'\xF4\x90\x80\x80'", "line 1, column 2: invalid UTF-8 in string"},  // above U+10FFFF
      {"'\xFF'", "line 1, column 2: invalid UTF-8 in string"},
      {"01", "line 1, column 1: invalid number (leading zero)"},
      {"+1", "line 1, column 1: unexpected '+', expected a value"},
      {"-", "line 1, column 1: invalid number"},
      {"1.", "line 1, column 1: invalid number (no digit after '.')"},
      {".5", "line 1, column 1: unexpected '.', expected a value"},
      {"1e", "line 1, column 1: invalid number (no digit in the exponent)"},
      {"1e400", "line 1, column 1: number out of range"},
      {"-1e400", "line 1, column 1: number out of range"},
      {"0.00001e314", "line 1, column 1: number out of range"},
      {"[1e99999999999999999999999]", "line 1, column 2: number out of range"},
      {"[1, 2,\n  3 4]", "line 2, column 5: expected ',' or ']' after an array element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = ReadLenientJson(c.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    // A refused document gives no partial value, even when its first members were read without
    // error.
    EXPECT_TRUE(result.value.is_null());
  }
}

TEST(LenientJsonReader, ReportsTheByteOffsetOfTheError) {
  auto result = ReadLenientJson("{'a': [1, ?]}");
  // The offset counts from 0, unlike the column: '?' follows ten bytes, so its offset is 10.
  EXPECT_EQ(result.errorOffset, 10u);
}

// Builds depth containers around inner, or around 0 if inner is empty: Nested(2, '{', '}') gives
// {'k':{'k':0}}.
std::string Nested(int depth, char open, char close, const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{'k':" : std::string(1, open);
  text += inner.empty() ? "0" : inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// maxDepth is handed to the reader and also appears in the error text that a refused row must
// contain.
struct DepthCase {
  const char* name;
  std::string text;
  int maxDepth;
  bool ok;
};

// Arrays and objects share one count: 33 arrays around 32 objects make 65 levels, though neither
// kind passes 64 alone. The row with a million unclosed brackets must give the nesting error and
// not "unexpected end of text", so the limit has to act on the way down. A scalar opens no
// container and passes with a limit of 0.
TEST(LenientJsonReader, LimitsNesting) {
  const DepthCase cases[] = {
      {"arrays at the limit", Nested(64, '[', ']'), 64, true},
      {"arrays past the limit", Nested(65, '[', ']'), 64, false},
      {"objects at the limit", Nested(64, '{', '}'), 64, true},
      {"objects past the limit", Nested(65, '{', '}'), 64, false},
      {"mixed past the limit", Nested(33, '[', ']', Nested(32, '{', '}')), 64, false},
      {"a hostile depth", std::string(1000000, '['), 64, false},
      {"a lower limit", "[[1]]", 1, false},
      {"a scalar needs no depth", "1", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = ReadLenientJson(c.text, {c.maxDepth});
    EXPECT_EQ(result.ok, c.ok) << result.error;
    if (!c.ok) {
      EXPECT_NE(result.error.find("nesting deeper than " + std::to_string(c.maxDepth)), std::string::npos);
    }
  }
}

struct StripCase {
  std::string text;
  std::string expected;
};

// The cut runs from '#' up to the newline, which stays; blanks before the '#' stay too, and a '\r'
// before the newline goes with the comment. Quotes give no protection: a '#' inside a string cuts
// the string, so a document passed through here cannot hold one in its text.
TEST(StripHashComments, RemovesEveryHashToTheEndOfItsLine) {
  const StripCase cases[] = {
      {"", ""},
      {"no comment", "no comment"},
      {"#whole line", ""},
      {"a # note\nb", "a \nb"},
      {"a#b#c\nd#\ne", "a\nd\ne"},
      {"x #crlf\r\ny", "x \ny"},
      {"'cut#inside' a string\nnext", "'cut\nnext"},
      {"\n#\n#\n", "\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StripHashComments(c.text), c.expected);
  }
}

TEST(StripHashComments, ACommentedDocumentReadsAndErrorsKeepTheirLines) {
  const std::string document =
      "# the strategy\n"
      "{\n"
      "  'ADMode': 'ADMode_Demo',  # ordinary players\n"
      "  'ADMode_Demo': {'home': 'customAd'}\n"
      "}\n";
  auto result = ReadLenientJson(StripHashComments(document));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.value["ADMode_Demo"]["home"], "customAd");

  auto broken = ReadLenientJson(StripHashComments("# a\n# b\n{'a' 1}"));
  EXPECT_EQ(broken.error, "line 3, column 6: unexpected '1', expected ':' after the key");
}

}  // namespace
