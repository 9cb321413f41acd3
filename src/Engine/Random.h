#pragma once
// The engine's random numbers: one seedable generator for the whole program.
// Game rules that must be reproducible take their own generator instead.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); answers min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static std::mt19937_64& Generator();
};

}  // namespace engine
