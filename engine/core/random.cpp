/*
 * Two process-wide Mersenne Twister generators, each built on first use, supply the integers and
 * floats; SeedRandom restarts both from one seed.
 */
#include "engine/core/random.h"

#include <utility>

namespace eng {

int32_t Random::RangeInclusive(int32_t min, int32_t max) {
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int32_t>(min, max)(engine_);
}

float Random::Value01() {
  // 24 random bits give every float of [0, 1) with a 2^-24 step, never 1.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * Value01(); }

Random& GetRandom() {
  static Random instance;
  return instance;
}

Random& GetViewRandom() {
  static Random random(0x9E3779B97F4A7C15ull);
  return random;
}

void SeedRandom(uint64_t seed) {
  GetRandom().Seed(seed);
  // The XOR gives the two generators different seeds, so views do not replay the game's own
  // sequence.
  GetViewRandom().Seed(seed ^ 0x9E3779B97F4A7C15ull);
}

}  // namespace eng
