#include "Engine/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const double u = static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
