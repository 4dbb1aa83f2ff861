/*
 * Pins down number parsing at two levels. ParseWholeNumber must use up the whole text, allows
 * blanks around it, and leaves its output alone on failure. FromChars reads a prefix and reports
 * where it stopped, as std::from_chars does. Between them, FloatTextOutOfRange decides from the
 * text whether an infinity or a zero was really written or came from a value too large or too
 * small.
 */
#include "engine/core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

TEST(ParseWholeNumber, TakesTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // The last text is 2^63, one more than an int64_t holds.
  const Case cases[] = {
      {"42", true, 42},      {" +7 ", true, 7},   {"-3", true, -3},    {"\t10\n", true, 10},
      {"", false, 0},        {" ", false, 0},     {"+", false, 0},     {"++1", false, 0},
      {"1.5", false, 0},     {"12abc", false, 0}, {"1 2", false, 0},   {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    // No case has the value -99, so a failed parse that wrote to v would show.
    int64_t v = -99;
    EXPECT_EQ(eng::ParseWholeNumber(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text << ": left untouched on failure";
  }
  // 3000000000 would fit an int64_t but exceeds the int32_t maximum of 2147483647, so the limit
  // follows the output's type.
  int32_t small = 0;
  EXPECT_FALSE(eng::ParseWholeNumber("3000000000", small)) << "out of the type's range";
}

TEST(ParseWholeNumber, FloatingValuesMustBeFinite) {
  double d = 0;
  EXPECT_TRUE(eng::ParseWholeNumber(" 1.5e3", d));
  EXPECT_EQ(d, 1500.0);
  // std::from_chars accepts "inf" and "nan" as floating values, so refusing them takes a check of
  // its own.
  EXPECT_FALSE(eng::ParseWholeNumber("inf", d));
  EXPECT_FALSE(eng::ParseWholeNumber("nan", d));
  EXPECT_FALSE(eng::ParseWholeNumber("1e400", d));
}

// The browser build reads floats with fast_float, which gives inf or 0 without an error where
// std::from_chars reports "out of range"; this check restores the difference. Each case is the
// text fast_float read and what it made of it.
TEST(FromChars, OutOfRangeFloatTextIsToldFromRealZerosAndInfinities) {
  struct Case {
    const char* text;
    bool finite;
    bool zero;
    bool outOfRange;
  };
  // A zero counts as out of range when the digits before the exponent include a nonzero one:
  // "1e-400" does, "0e-999" does not, as its nines belong to the exponent.
  const Case cases[] = {
      {"1e400", false, false, true},  {"-1e400", false, false, true}, {".5e999", false, false, true},
      {"inf", false, false, false},   {"-inf", false, false, false},  {"nan", false, false, false},
      {"1e-400", true, true, true},   {"-2.5e-999", true, true, true}, {"0.0000", true, true, false},
      {"0e-999", true, true, false},  {"-0", true, true, false},      {"0.001e5", true, false, false},
      {"12.5", true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::detail::FloatTextOutOfRange(c.text, c.text + std::strlen(c.text), c.finite, c.zero), c.outOfRange)
        << c.text;
  }
}

TEST(FromChars, ReadsAPrefixLikeStdFromChars) {
  const char text[] = "12.5px";
  float f = 0;
  auto r = eng::FromChars(text, text + 6, f);
  EXPECT_EQ(r.ec, std::errc());
  // Reading stops at the 'p', index 4; the int read below stops earlier, at the '.', index 2.
  EXPECT_EQ(r.ptr, text + 4);
  EXPECT_EQ(f, 12.5f);
  double d = 7;
  // From index 4 the text is "px", which starts no number.
  EXPECT_EQ(eng::FromChars(text + 4, text + 6, d).ec, std::errc::invalid_argument);
  const char tiny[] = "1e-400";
  EXPECT_EQ(eng::FromChars(tiny, tiny + 6, d).ec, std::errc::result_out_of_range);
  int i = 0;
  EXPECT_EQ(eng::FromChars(text, text + 6, i).ptr, text + 2);
  EXPECT_EQ(i, 12);
}

}  // namespace
