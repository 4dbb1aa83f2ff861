/*
 * Checks Util::TryDoubleParse with two parameterized tables, one of texts that must parse and one
 * of texts that must be refused. A success has to return true, give the exact double and log no
 * error; a refusal has to return false, store 0 and log the text with its reason. NaN has a test
 * of its own because it never compares equal, not even to itself.
 */
#include "core/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

struct ParseCase {
  const char* text;
  double expected;
};

class TryDoubleParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TryDoubleParseTest, ParsesNumberText) {
  eng::LogCapture cap;
  // 7 is not an expected value in the table, so an output left untouched cannot pass.
  double value = 7;
  EXPECT_TRUE(Util::TryDoubleParse(GetParam().text, value)) << GetParam().text;
  EXPECT_EQ(value, GetParam().expected) << GetParam().text;
  EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty());
}

// Commas group the whole part, and blanks around the number are skipped. Too small is not an
// error: 1e-400 parses as 0, whereas 1e400 is refused.
INSTANTIATE_TEST_SUITE_P(
    Valid, TryDoubleParseTest,
    ::testing::Values(ParseCase{"123", 123}, ParseCase{"0", 0}, ParseCase{"  -1.5\t\n", -1.5},
                      ParseCase{"+2", 2}, ParseCase{"1,234.5", 1234.5},
                      ParseCase{"1,234,567", 1234567}, ParseCase{"1e3", 1000},
                      ParseCase{"2.5E-2", 0.025}, ParseCase{"1E+2", 100}, ParseCase{".5", 0.5},
                      ParseCase{"5.", 5}, ParseCase{"123456789012345678901", 1.2345678901234568e20},
                      ParseCase{"1e-400", 0},
                      ParseCase{"Infinity", std::numeric_limits<double>::infinity()},
                      ParseCase{" -infinity ", -std::numeric_limits<double>::infinity()}));

TEST(TryDoubleParseSymbolTest, AcceptsNaN) {
  double value = 7;
  EXPECT_TRUE(Util::TryDoubleParse("NaN", value));
  EXPECT_TRUE(std::isnan(value));
}

struct FailCase {
  const char* text;
  const char* reason;
};

class TryDoubleParseFailTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(TryDoubleParseFailTest, StoresZeroAndLogs) {
  eng::LogCapture cap;
  // Starts away from 0 to show that a refusal overwrites the output.
  double value = 7;
  EXPECT_FALSE(Util::TryDoubleParse(GetParam().text, value)) << GetParam().text;
  EXPECT_EQ(value, 0);
  std::string line = std::string(GetParam().text) + " Error:" + GetParam().reason;
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, line)) << line;
}

constexpr const char* kBad = "Input string was not in a correct format.";

// A comma needs a digit before it and may not follow the decimal point, so ",1" and "1.5,0" fail.
INSTANTIATE_TEST_SUITE_P(
    Invalid, TryDoubleParseFailTest,
    ::testing::Values(FailCase{"", kBad}, FailCase{"   ", kBad}, FailCase{"abc", kBad},
                      FailCase{"12abc", kBad}, FailCase{"1.2.3", kBad}, FailCase{"1e", kBad},
                      FailCase{"1e+", kBad}, FailCase{",1", kBad}, FailCase{"1.5,0", kBad},
                      FailCase{"1 2", kBad}, FailCase{"--1", kBad}, FailCase{"0x10", kBad},
                      FailCase{".", kBad}, FailCase{"-", kBad}, FailCase{"1-", kBad},
                      FailCase{"Infinityx", kBad},
                      FailCase{"1e400", "Value was either too large or too small for a Double."},
                      FailCase{"-1e309",
                               "Value was either too large or too small for a Double."}));

}  // namespace
}  // namespace game
