// The settings file's whole numbers: a value that does not fit is refused
// with a warning and the default kept, never wrapped.
#include "sdk/platform_config.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "sdk_fixture.h"

namespace sdktest {
namespace {

using PlatformConfigTest = SdkFixture;

struct WholeNumberCase {
  const char* text;      // SimLatencyMs's value in the file
  int32_t expected;      // what the field holds afterwards
  const char* warning;   // the warning logged; "" for none
};

TEST_F(PlatformConfigTest, WholeNumbersOutOfRangeKeepTheDefault) {
  const std::string outOfRange = "PlatformConfig: SimLatencyMs is out of range (-2147483648 to 2147483647), 600 kept";
  const std::string notWhole = "PlatformConfig: SimLatencyMs is not a whole number";
  const WholeNumberCase cases[] = {
      {"250", 250, ""},
      {"0", 0, ""},
      {"-5", -5, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", -2147483647 - 1, ""},
      {"2147483648", 600, outOfRange.c_str()},
      {"-2147483649", 600, outOfRange.c_str()},
      {"4294967295", 600, outOfRange.c_str()},
      {"4294967296", 600, outOfRange.c_str()},
      {"9223372036854775807", 600, outOfRange.c_str()},
      {"9223372036854775808", 600, outOfRange.c_str()},
      {"18446744073709551615", 600, outOfRange.c_str()},  // 2^64-1, once read as -1
      {"-9223372036854775808", 600, outOfRange.c_str()},
      {"18446744073709551616", 600, notWhole.c_str()},  // past 64 bits: a floating-point number
      {"1.5", 600, notWhole.c_str()},
      {"\"600\"", 600, notWhole.c_str()},
  };
  for (const WholeNumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    game::PlatformConfig config;
    ASSERT_EQ(config.SimLatencyMs, 600);
    eng::LogCapture cap;
    std::string error;
    ASSERT_TRUE(config.LoadText(std::string(R"({"SimLatencyMs": )") + c.text + "}", error)) << error;
    EXPECT_EQ(config.SimLatencyMs, c.expected);
    if (*c.warning)
      EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, c.warning));
    else
      EXPECT_FALSE(cap.ContainsSubstring(eng::LogLevel::Warning, "SimLatencyMs"));
  }
}

TEST_F(PlatformConfigTest, TheJavaRuntimeSettingIsRead) {
  game::PlatformConfig config;
  EXPECT_EQ(config.JavaRuntime, "");
  std::string error;
  ASSERT_TRUE(config.LoadText(R"({"JavaRuntime": "/opt/jdk-21"})", error)) << error;
  EXPECT_EQ(config.JavaRuntime, "/opt/jdk-21");
}

}  // namespace
}  // namespace sdktest
