#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Sessions started by tests (and the games they spawn) keep the log-only
  // ad SDK unless a test installs another: the simulated SDK's ads would
  // cover what they tap, and its VM would add a second to each start.
  setenv("FACTORY_AD_SDK", "base", 0);
  // Tests assert on captured log lines; the console stays quiet unless asked.
  eng::SetLogLevel(eng::LogLevel::Off);
  return RUN_ALL_TESTS();
}
