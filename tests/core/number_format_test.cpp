/*
 * Checks how numbers become text: under digit patterns, in a default form, and as items of
 * composite strings. Tables of cases feed parameterised tests, while large whole doubles are
 * compared with a reference that rounds their exact decimal digits by hand. The rule behind most
 * expected values is that a double is first rounded to 15 significant digits, or a float to 7,
 * with halves going away from zero, and the pattern works on that result. Integers skip that step
 * and keep their digits.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace game {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<PatternCase> {};

// Rows depend on rounding the decimal form and not the binary value. 1.005 is stored slightly
// below itself, but its 15-digit form is 1.00500000000000, so "0.00" gives 1.01; rounding the
// stored value directly would give 1.00.
TEST_P(FormatNumberTest, FormatsWithPattern) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
      << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

// A 0 in the pattern forces a digit, so 7 with "#0.0" keeps its ".0". A carry may lengthen the
// whole part, as when 999.6 becomes 1000.
INSTANTIATE_TEST_SUITE_P(
    GamePatterns, FormatNumberTest,
    ::testing::Values(PatternCase{0.0, "#0", "0"}, PatternCase{0.0, "#0.0", "0.0"},
                      PatternCase{0.0, "#0.00", "0.00"}, PatternCase{0.0, "0", "0"},
                      PatternCase{0.0, "0.00", "0.00"}, PatternCase{0.0, "0%", "0%"},
                      PatternCase{999.4, "#0", "999"}, PatternCase{999.6, "#0", "1000"},
                      PatternCase{1.23456, "#0.00", "1.23"}, PatternCase{123.456, "#0.0", "123.5"},
                      PatternCase{7.0, "#0.0", "7.0"}, PatternCase{3.14159, "0.0", "3.1"},
                      PatternCase{42.0, "0.00", "42.00"}, PatternCase{-5000.0, "#0", "-5000"},
                      PatternCase{-1.25, "#0.0", "-1.3"}));

// Rounding works on the 15-digit decimal form, halves away from zero.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatNumberTest,
    ::testing::Values(PatternCase{1.005, "0.00", "1.01"}, PatternCase{0.045, "0.00", "0.05"},
                      PatternCase{12500 / 1000.0, "0", "13"}, PatternCase{12.5, "0", "13"},
                      PatternCase{2.5, "0", "3"}, PatternCase{-2.5, "0", "-3"},
                      PatternCase{0.5, "0", "1"}, PatternCase{1.5, "0", "2"},
                      PatternCase{9.995, "0.00", "10.00"}, PatternCase{99.96, "#0.0", "100.0"},
                      PatternCase{0.0005, "0.000", "0.001"}, PatternCase{1e-20, "0.00", "0.00"},
                      PatternCase{0.1 + 0.2, "0.00000000000000000", "0.30000000000000000"},
                      PatternCase{2.675, "0.00", "2.68"}));

// Exact halves beyond the fifteenth digit go away from zero as well (the C
// library would take them to the even neighbour); values a hair off a half
// round to the nearer side.
INSTANTIATE_TEST_SUITE_P(
    HalvesBeyondFifteenDigits, FormatNumberTest,
    ::testing::Values(PatternCase{654908328395154.5, "0", "654908328395155"},
                      PatternCase{-654908328395154.5, "0", "-654908328395155"},
                      PatternCase{654908328395155.5, "0", "654908328395156"},
                      PatternCase{654908328395154.375, "0", "654908328395154"},
                      PatternCase{654908328395154.625, "0", "654908328395155"},
                      PatternCase{1000000000000005.0, "0", "1000000000000010"},
                      PatternCase{1000000000000004.0, "0", "1000000000000000"},
                      PatternCase{1000000000000006.0, "0", "1000000000000010"},
                      PatternCase{12345678901234.25, "0.0", "12345678901234.3"},
                      PatternCase{12345678901234.25, "0.00", "12345678901234.30"},
                      PatternCase{-12345678901234.25, "0.0", "-12345678901234.3"},
                      PatternCase{0.5000000000000005551115123125783, "0.00000000000000", "0.50000000000000"},
                      PatternCase{7.00000000000000088817841970012523, "0.00000000000000", "7.00000000000000"},
                      // 1.87708878757789499..., which two guard digits show as ...7950.
                      PatternCase{1.877088787577895, "0.00000000000000", "1.87708878757789"}));

// A value that rounds to zero shows no minus sign.
INSTANTIATE_TEST_SUITE_P(
    NegativeZero, FormatNumberTest,
    ::testing::Values(PatternCase{-0.4, "0", "0"}, PatternCase{-0.0, "0.00", "0.00"},
                      PatternCase{-0.004, "0.00", "0.00"}, PatternCase{-0.0, "0%", "0%"},
                      PatternCase{-0.5, "0", "-1"}));

// The % multiplies the value by 100 before rounding and is printed where it stands, so 0.5 with
// "%0" is %50. 0.1235 becomes 12.35 and then 12.4.
INSTANTIATE_TEST_SUITE_P(
    Percent, FormatNumberTest,
    ::testing::Values(PatternCase{0.1234, "0.0%", "12.3%"}, PatternCase{0.1235, "0.0%", "12.4%"},
                      PatternCase{0.045, "0.0%", "4.5%"}, PatternCase{0.5, "0%", "50%"},
                      PatternCase{1.0, "0%", "100%"}, PatternCase{0.005, "0%", "1%"},
                      PatternCase{-0.25, "0%", "-25%"}, PatternCase{0.5, "%0", "%50"}));

// Whole numbers take their digits from the integer below 10^15 and from the
// 15-digit decimal form from there on.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, FormatNumberTest,
    ::testing::Values(PatternCase{999999999999999.0, "0", "999999999999999"},
                      PatternCase{-999999999999999.0, "0", "-999999999999999"},
                      PatternCase{123456789012345.0, "#,##0", "123,456,789,012,345"},
                      PatternCase{1e15, "0", "1000000000000000"},
                      PatternCase{1e15 + 2, "0", "1000000000000000"},
                      PatternCase{4503599627370497.0, "0", "4503599627370500"},
                      PatternCase{1000.0, "0.00", "1000.00"}, PatternCase{120.0, "#0.##", "120"},
                      PatternCase{3.0, "0%", "300%"}, PatternCase{-0.0, "0", "0"},
                      PatternCase{10.0, "#", "10"}, PatternCase{1234000.0, "#,##0,", "1,234"}));

// Places after the fifteenth digit are filled with zeros, not with the stored value's own digits:
// 1.2345678901234567e20 gives 123456789012346 and six zeros.
INSTANTIATE_TEST_SUITE_P(
    LargeValues, FormatNumberTest,
    ::testing::Values(PatternCase{1.2345678901234567e20, "0", "123456789012346000000"},
                      PatternCase{1e20, "#0", "100000000000000000000"},
                      PatternCase{123456789012345678.0, "0.0", "123456789012346000.0"}));

// A # leaves out a zero that carries no information, so 0.4 with "#" is empty and 0.25 with "#.##"
// starts at the point. A comma between placeholders groups thousands, while one after the last
// placeholder divides by 1000: 1234567 with "#,##0," is 1234.567, shown as 1,235. The minus sign
// goes before literal text, as in -$5.
INSTANTIATE_TEST_SUITE_P(
    PlaceholdersAndLiterals, FormatNumberTest,
    ::testing::Values(PatternCase{0.4, "#", ""}, PatternCase{0.5, "#", "1"},
                      PatternCase{1.5, "00.0", "01.5"}, PatternCase{1.5, "#0.##", "1.5"},
                      PatternCase{2.0, "#0.##", "2"}, PatternCase{0.25, "#.##", ".25"},
                      PatternCase{1234567.891, "#,##0.00", "1,234,567.89"},
                      PatternCase{999.0, "#,##0", "999"}, PatternCase{1234567.0, "#,##0,", "1,235"},
                      PatternCase{5.0, "x0", "x5"}, PatternCase{5.0, "0 pts", "5 pts"},
                      PatternCase{-5.0, "$0", "-$5"}, PatternCase{3.5, "", "3.5"}));

// The pattern plays no part for these values: -Infinity with "0.0%" gets no percent sign.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatNumberTest,
    ::testing::Values(PatternCase{kInf, "#0", "Infinity"}, PatternCase{-kInf, "0.0%", "-Infinity"},
                      PatternCase{kNaN, "0.00", "NaN"}, PatternCase{kNaN, "", "NaN"}));

TEST(FormatNumberSingleTest, RoundsFromSevenDigits) {
  // Reading through volatile makes the multiplication happen at run time in single precision.
  // FormatNumberSingle rounds the product to seven digits, 3.600000, and fills up with zeros;
  // FormatNumber gets it widened to double and works with fifteen digits, so the trailing 1 shows.
  volatile float three = 3.0f;
  float product = 1.2f * three;  // 3.6000001 in single precision
  EXPECT_EQ(FormatNumberSingle(product, "0.0000000"), "3.6000000");
  EXPECT_EQ(FormatNumber(product, "0.0000000"), "3.6000001");
  EXPECT_EQ(FormatNumberSingle(0.1f, "0.0000000000"), "0.1000000000");
  EXPECT_EQ(FormatNumberSingle(-0.2f, "0"), "0");
  EXPECT_EQ(FormatNumberSingle(std::numeric_limits<float>::infinity(), "0"), "Infinity");
}

// Whole numbers below 2^24 are exact in a float, so the 5 in the eighth place is a true half:
// 1234566 rises to 1234567 and a zero fills the last place. 12345664 drops a 4 and stays at
// 1234566.
TEST(FormatNumberSingleTest, AnExactHalfBeyondSevenDigitsGoesAwayFromZero) {
  EXPECT_EQ(FormatNumberSingle(12345665.0f, "0"), "12345670");
  EXPECT_EQ(FormatNumberSingle(-12345665.0f, "0"), "-12345670");
  EXPECT_EQ(FormatNumberSingle(12345664.0f, "0"), "12345660");
  EXPECT_EQ(FormatDefault(12345665.0f), "1.234567E+07");
}

// LLONG_MIN is the edge to keep: its magnitude, 9223372036854775808, does not fit in a signed
// 64-bit integer, so negating it as one would overflow. The pattern rules still hold, with %
// turning -7 into -700.
TEST(FormatNumberIntegerTest, KeepsEveryDigit) {
  EXPECT_EQ(FormatNumberInteger(1234567890123456789LL, "0"), "1234567890123456789");
  EXPECT_EQ(FormatNumberInteger(LLONG_MIN, "0"), "-9223372036854775808");
  EXPECT_EQ(FormatNumberInteger(1234, "#,##0"), "1,234");
  EXPECT_EQ(FormatNumberInteger(5, "0.00"), "5.00");
  EXPECT_EQ(FormatNumberInteger(-7, "0%"), "-700%");
  EXPECT_EQ(FormatNumberInteger(0, "#"), "");
}

// What a whole double shows with "0": its exact digits (the C library's
// "%.0f" prints them all) rounded to 15 significant digits, halves away from
// zero, the rest zeros.
std::string WholeAt15(double value) {
  // The largest double has 309 digits before the point, so 400 characters hold any finite value.
  // The sign is left out here to keep the digit positions fixed, and is put back at the end.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
  std::string digits = buf;
  if (digits.size() > 15) {
    // The sixteenth digit alone settles the rounding: with halves going up, 5 followed by anything
    // rounds up and 4 followed by anything rounds down.
    const bool up = digits[15] >= '5';
    std::string kept = digits.substr(0, 15);
    if (up) {
      // Adds one to the last kept digit with a carry, so a part ending in 1299 ends in 1300. i is
      // signed because -1 marks that all fifteen digits were nines; a 1 then goes in front of
      // fifteen zeros.
      int i = 14;
      for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
      if (i >= 0)
        ++kept[static_cast<size_t>(i)];
      else
        kept.insert(kept.begin(), '1');
    }
    // digits still has its old length here, so one zero stands in for each digit cut off, and a
    // carry that lengthened kept lengthens the result too.
    digits = kept + std::string(digits.size() - 15, '0');
  }
  return (value < 0 ? "-" : "") + digits;
}

TEST(FormatNumberWholeTest, LargeWholeAmountsRoundTheirExactDigits) {
  // Below 10^15, at the first doubles with a gap of 2, where the 16th digit
  // is an exact half or a hair either side of one, and up to the largest.
  const double cases[] = {1e15,
                          999999999999999.0,
                          9007199254740992.0,
                          9007199254740994.0,
                          -9007199254740996.0,
                          1000000000000005.0,
                          1000000000000004.0,
                          1000000000000006.0,
                          99999999999999950.0,
                          99999999999999940.0,
                          1.5e300,
                          std::ldexp(1.0, 1023),
                          std::numeric_limits<double>::max()};
  for (double v : cases) EXPECT_EQ(FormatNumber(v, "0"), WholeAt15(v)) << v;
  // Written out by hand, so these expected texts do not depend on WholeAt15 being right.
  EXPECT_EQ(FormatNumber(1000000000000005.0, "0"), "1000000000000010");
  EXPECT_EQ(FormatNumber(123456789012345678.0, "#,##0"), "123,456,789,012,346,000");
}

TEST(FormatNumberWholeTest, RandomWholeAmountsMatchTheirExactDigits) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(17);
  for (int i = 0; i < 4000; ++i) {
    const auto mantissa = static_cast<double>(random() >> 11);  // 53 bits
    // A 53-bit mantissa converts to double exactly. Scaling it by 2^0 to 2^959 keeps it whole and
    // below 2^1012, inside the range of a double.
    const double v = std::ldexp(mantissa, static_cast<int>(random() % 960));
    if (!std::isfinite(v) || v < 1e15) continue;
    ASSERT_EQ(FormatNumber(v, "0"), WholeAt15(v)) << v;
  }
}

struct DefaultCase {
  double value;
  const char* expected;
};

class FormatDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(FormatDefaultTest, DoubleShowsAtMostFifteenDigits) {
  EXPECT_EQ(FormatDefault(GetParam().value), GetParam().expected);
}

// The exponent form takes over at both ends: 123456789012345 is plain but 1e15 is 1E+15, and
// 0.0001 is plain but 0.00001 is 1E-05. Trailing zeros are dropped, so 0.1 + 0.2 shows as 0.3.
INSTANTIATE_TEST_SUITE_P(
    Doubles, FormatDefaultTest,
    ::testing::Values(
        DefaultCase{3.0 / 7, "0.428571428571429"}, DefaultCase{0.1, "0.1"},
        DefaultCase{0.1 + 0.2, "0.3"}, DefaultCase{100.0, "100"}, DefaultCase{1234.5, "1234.5"},
        DefaultCase{-2.5, "-2.5"}, DefaultCase{0.0, "0"}, DefaultCase{-0.0, "0"},
        DefaultCase{123456789012345.0, "123456789012345"}, DefaultCase{1e15, "1E+15"},
        DefaultCase{1e20, "1E+20"}, DefaultCase{1.5e300, "1.5E+300"},
        DefaultCase{1.7976931348623157e308, "1.79769313486232E+308"},
        DefaultCase{0.0001, "0.0001"}, DefaultCase{0.00001, "1E-05"},
        DefaultCase{1000000000000005.0, "1.00000000000001E+15"}, DefaultCase{654908328395154.5, "654908328395155"},
        DefaultCase{-1.5e-7, "-1.5E-07"}, DefaultCase{kInf, "Infinity"},
        DefaultCase{-kInf, "-Infinity"}, DefaultCase{kNaN, "NaN"}));

// With seven digits the exponent form starts earlier than for doubles: 1234567 is plain, 1e7 is
// not. Widened to double, 0.1f would show its binary error as 0.100000001490116.
TEST(FormatDefaultFloatTest, ShowsAtMostSevenDigits) {
  volatile float three = 3.0f;
  EXPECT_EQ(FormatDefault(1.2f * three), "3.6");
  EXPECT_EQ(FormatDefault(0.1f), "0.1");
  EXPECT_EQ(FormatDefault(1.0f / 3), "0.3333333");
  EXPECT_EQ(FormatDefault(1234567.0f), "1234567");
  EXPECT_EQ(FormatDefault(1e7f), "1E+07");
  EXPECT_EQ(FormatDefault(-0.0f), "0");
  EXPECT_EQ(FormatDefault(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

struct CompositeCase {
  const char* format;
  game::Objs args;
  const char* expected;
};

class FormatCompositeTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(FormatCompositeTest, FillsItems) {
  const CompositeCase& c = GetParam();
  EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, FormatCompositeTest,
    ::testing::Values(
        CompositeCase{"{0}", {5}, "5"},
        CompositeCase{"{0}-{1}-{2}", {2024, 3, 7}, "2024-3-7"},
        CompositeCase{"{1} before {0}", {std::string("b"), "a"}, "a before b"},
        CompositeCase{"{0:0.00}%", {12.345}, "12.35%"},
        CompositeCase{"x{0}", {3.0 / 7}, "x0.428571428571429"},
        CompositeCase{"{0}", {3.6f}, "3.6"},
        CompositeCase{"{0:0.0}", {3.25f}, "3.3"},
        CompositeCase{"{0}/{1}", {true, false}, "True/False"},
        CompositeCase{"{0:#,##0}", {int64_t{1234567}}, "1,234,567"},
        CompositeCase{"{0}", {uint32_t{4000000000u}}, "4000000000"},
        CompositeCase{"{0}", {std::string_view("view")}, "view"},
        CompositeCase{"{0}{0}", {7}, "77"},
        CompositeCase{"[{0,5}]", {7}, "[    7]"},
        CompositeCase{"[{0,-3}]", {7}, "[7  ]"},
        CompositeCase{"[{0,6:0.0}]", {1.25}, "[   1.3]"}));

// Anything that is not a fillable item stays as written; nothing throws.
INSTANTIATE_TEST_SUITE_P(
    LeftAsWritten, FormatCompositeTest,
    ::testing::Values(
        CompositeCase{"{{0}}", {5}, "{0}"},
        CompositeCase{"a }} b", {}, "a } b"},
        CompositeCase{"{1} of {0}", {5}, "{1} of 5"},
        CompositeCase{"{0}", {}, "{0}"},
        CompositeCase{"{0", {5}, "{0"},
        CompositeCase{"{x}", {5}, "{x}"},
        CompositeCase{"}", {5}, "}"},
        CompositeCase{"end {", {5}, "end {"},
        CompositeCase{"{99999999999}", {5}, "{99999999999}"},
        CompositeCase{"{0}", {std::vector<int>{1}}, "{0}"},
        CompositeCase{"{0:0.0{1}}", {5, 6}, "{0:0.06}"},
        CompositeCase{"plain text", {5}, "plain text"}));

}  // namespace
}  // namespace game
