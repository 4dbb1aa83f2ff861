#include "engine/core/parse_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(ParseWholeNumber, TakesTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"42", true, 42},      {" +7 ", true, 7},   {"-3", true, -3},    {"\t10\n", true, 10},
      {"", false, 0},        {" ", false, 0},     {"+", false, 0},     {"++1", false, 0},
      {"1.5", false, 0},     {"12abc", false, 0}, {"1 2", false, 0},   {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = -99;
    EXPECT_EQ(eng::ParseWholeNumber(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text << ": left untouched on failure";
  }
  int32_t small = 0;
  EXPECT_FALSE(eng::ParseWholeNumber("3000000000", small)) << "out of the type's range";
}

TEST(ParseWholeNumber, FloatingValuesMustBeFinite) {
  double d = 0;
  EXPECT_TRUE(eng::ParseWholeNumber(" 1.5e3", d));
  EXPECT_EQ(d, 1500.0);
  EXPECT_FALSE(eng::ParseWholeNumber("inf", d));
  EXPECT_FALSE(eng::ParseWholeNumber("nan", d));
  EXPECT_FALSE(eng::ParseWholeNumber("1e400", d));
}

}  // namespace
