/*
 * Serves shared draws from one Mersenne Twister, created on first use and device-seeded until
 * InitState reseeds it. Named streams are computed from seed and name alone, so making one leaves
 * that generator untouched.
 */
#include "Engine/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution's upper bound is inclusive: Range(2, 5) draws from 2 to 4.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // The shift leaves 53 bits, which a double holds exactly; scaling by 1/(2^53 - 1) lets u reach
  // 1.
  const double u = static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value() { return Range(0.f, 1.f); }

namespace {
uint64_t SplitMix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

Rng Random::Stream(uint64_t seed, std::string_view name) {
  // The name picks the sequence and also stirs the start state, so that
  // streams of one seed do not start from the same state.
  const uint64_t sequence = StreamNameHash(name);
  return Rng(SplitMix64(seed ^ SplitMix64(sequence)), sequence);
}

Rng& Random::Presentation() {
  static Rng stream = Stream((uint64_t{std::random_device{}()} << 32) | std::random_device{}(), "presentation");
  return stream;
}

// Assigns in place, so references already obtained from Presentation() follow the new seed.
void Random::SeedPresentation(uint64_t seed) { Presentation() = Stream(seed, "presentation"); }

}  // namespace engine
