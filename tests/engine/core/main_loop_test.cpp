#include "engine/core/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The desktop loop: frames until one says stop, then the end once, before RunMainLoop returns.
TEST(RunMainLoop, RunsFramesUntilOneSaysStopThenTheEndOnce) {
  std::vector<std::string> order;
  int frames = 0;
  eng::RunMainLoop(
      [&] {
        order.push_back("frame");
        return ++frames < 3;
      },
      [&] { order.push_back("done"); });
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "frame", "frame", "done"}));
}

TEST(RunMainLoop, AnEmptyEndIsSkipped) {
  int frames = 0;
  eng::RunMainLoop([&] { return ++frames < 2; }, nullptr);
  EXPECT_EQ(frames, 2);
}

}  // namespace
