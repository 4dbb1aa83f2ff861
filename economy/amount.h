#pragma once
// The rounding rules of the economy.
#include <cmath>

namespace game {

// Balances and cash boxes hold whole numbers: the nearest integer, a value
// exactly halfway going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double RoundWhole(double value) { return std::nearbyint(value); }

// The dig gauges keep three decimals: the float widened to double, rounded
// to three places (halves to even) and stored back as a float. Without it the
// 0.1 steps drift and the gauge never lands on exactly 1.
inline float RoundThreeDecimals(float value) {
  const double scaled = static_cast<double>(value) * 1000.0;
  return static_cast<float>(std::nearbyint(scaled) / 1000.0);
}

}  // namespace game
