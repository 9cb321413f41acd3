#include "Engine/Rng.h"

#include <stdexcept>

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

Rng::Rng(uint64_t seed, uint64_t sequence) {
  // The reference seeding: increment from the sequence, then two steps
  // around adding the seed.
  state_.state = 0;
  state_.increment = (sequence << 1u) | 1u;
  NextU32();
  state_.state += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  const uint64_t old = state_.state;
  state_.state = old * kMultiplier + state_.increment;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Rng::Below(uint32_t bound) {
  if (bound == 0) return 0;
  // Rejects the few low values that would make the modulo uneven.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextU32();
    if (r >= threshold) return r % bound;
  }
}

int Rng::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Rng::value() {
  // 24 bits: every value is exact in a float, both ends reachable.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Rng::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  const float r = minInclusive + (maxInclusive - minInclusive) * value();
  return r > maxInclusive ? maxInclusive : r;
}

double Rng::NextDouble() {
  const uint64_t hi = NextU32() >> 5;  // 27 bits
  const uint64_t lo = NextU32() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * 0x1.0p-53;
}

glm::vec2 Rng::InsideUnitCircle() {
  // Rejection from the square: only additions and products, so the same
  // on every machine.
  for (;;) {
    const float x = value() * 2.0f - 1.0f;
    const float y = value() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

glm::vec3 Rng::InsideUnitSphere() {
  for (;;) {
    const float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f), z = Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1.f) return {x, y, z};
  }
}

void Rng::setState(State state) {
  if ((state.increment & 1u) == 0)
    throw std::invalid_argument("engine::Rng::setState: the increment must be odd");
  state_ = state;
}

uint64_t StreamNameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace engine
