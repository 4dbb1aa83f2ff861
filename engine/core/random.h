#pragma once
// The one seedable random generator behind every random pick of the game, so
// a seeded run (tests, --seed, the simulator) repeats exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [min, max], both included; min > max swaps them.
  int32_t RangeInclusive(int32_t min, int32_t max);
  // Uniform float in [0, 1).
  float Value01();
  // Uniform float in [min, max).
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

// The process's generator: every pick that changes what the player gets or
// sees happen (draws, rewards, offers).
Random& GetRandom();

// A second generator for looks only (where a walker strolls, a pop-up's
// jitter): views that run for as long as they are on screen draw from it, so
// how long they ran never shifts the game's own picks. Seeded with the game.
Random& GetViewRandom();

// Seeds both, the view generator from the same seed in a stream of its own.
void SeedRandom(uint64_t seed);

}  // namespace eng
