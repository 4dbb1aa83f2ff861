#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on captured log lines; the console stays quiet unless asked.
  eng::SetLogLevel(eng::LogLevel::Off);
  return RUN_ALL_TESTS();
}
