/*
 * Turns a 64-bit Mersenne Twister, seeded from the given seed mixed with a hash of the stream's
 * name, into ranged integers, floats and disc points.
 */
#include "Battle/BattleRng.h"

namespace {
uint64_t NameHash(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

BattleRng::BattleRng(uint64_t seed, std::string_view name) : generator_(seed ^ NameHash(name)) {}

// Keeps the top 53 bits and scales them by 2^-53: at least 0, below 1.
double BattleRng::NextDouble() { return static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740992.0); }

int BattleRng::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span of two ints can exceed int. Range(3, 7) has span 4, so
  // remainders 0 to 3 give 3 to 6.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(generator_() % span));
}

float BattleRng::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * NextDouble());
}

glm::vec2 BattleRng::InsideUnitCircle() {
  // Draws from the square around the disc until a point falls inside, so the number of draws
  // varies.
  for (;;) {
    const glm::vec2 p(static_cast<float>(NextDouble() * 2 - 1), static_cast<float>(NextDouble() * 2 - 1));
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}
