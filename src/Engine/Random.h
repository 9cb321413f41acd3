#pragma once
// The engine's random numbers: one seedable generator for the whole program.
// Game rules that must be reproducible take their own generator instead:
// a named stream (Stream) derived from one seed.

#include <cstdint>
#include <random>
#include <string_view>

#include "Engine/Rng.h"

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

  // The stream of the given name derived from one seed: the same seed and
  // name give the same sequence; drawing from one stream leaves every other
  // unchanged.
  static Rng Stream(uint64_t seed, std::string_view name);
  // The program's presentation stream (particles, idle animations), apart
  // from every simulation stream; seeded from the device unless set.
  static Rng& Presentation();
  static void SeedPresentation(uint64_t seed);
};

}  // namespace engine
