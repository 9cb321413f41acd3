#pragma once
// The rounding and comparisons the battle rules spell out.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace battle {

// Nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double value) {
  const double r = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return r;
}

// a and b differ by less than max(1e-6 x the larger magnitude, 8 x the
// smallest positive float).
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

// value x 1000 as a modifier value (halves to even), cut to 32 bits.
inline int64_t ModifierValue(float percent) {
  return static_cast<int32_t>(static_cast<int64_t>(RoundHalfEven(static_cast<double>(percent) * 1000.0)));
}

}  // namespace battle
