#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Draws(eng::Random& r, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.RangeInclusive(0, 1000000));
  return out;
}

// However much the views draw, the game's own picks after a seed are the same.
TEST(Random, TheViewGeneratorNeverShiftsTheGamesPicks) {
  eng::SeedRandom(42);
  const std::vector<int32_t> quiet = Draws(eng::GetRandom(), 20);
  for (int viewDraws : {1, 7, 1000}) {
    eng::SeedRandom(42);
    Draws(eng::GetViewRandom(), viewDraws);
    EXPECT_EQ(Draws(eng::GetRandom(), 20), quiet) << viewDraws << " view draws";
  }
  // Both repeat from a seed, and they are not the same stream.
  eng::SeedRandom(42);
  const std::vector<int32_t> view = Draws(eng::GetViewRandom(), 20);
  eng::SeedRandom(42);
  EXPECT_EQ(Draws(eng::GetViewRandom(), 20), view);
  EXPECT_NE(view, quiet);
}

}  // namespace
