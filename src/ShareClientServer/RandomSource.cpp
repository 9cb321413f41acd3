/*
 * Draws values from the engine's generator behind the RandomSource interface. WeightedPick and
 * RandomLong scale one NextDouble draw, while the other two hand their bounds to
 * engine::Random::Range. The one shared instance has no fields of its own.
 */
#include "ShareClientServer/RandomSource.h"

#include <cmath>

#include "Engine/Random.h"

namespace {

// A double in [0, 1) from the engine's generator: its top 53 bits.
double NextDouble() { return static_cast<double>(engine::Random::Generator()() >> 11) * 0x1.0p-53; }

class EngineSource final : public RandomSource {
 public:
  int32_t WeightedPick(std::span<const float> weights) override {
    float sum = 0.0f;
    for (const float w : weights) {
      if (w > 0.0f && std::isfinite(w)) sum += w;
    }
    if (!(sum > 0.0f)) return -1;
    // Weights {1, 0, 3} sum to 4; a draw of 0.25 gives target 1, which is not below the running
    // total 1, so index 2 is picked at total 4.
    const float target = sum * static_cast<float>(NextDouble());
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const float w = weights[i];
      if (!(w > 0.0f && std::isfinite(w))) continue;
      running += w;
      if (target < running) return static_cast<int32_t>(i);
    }
    return -1;
  }

  int64_t RandomLong(int64_t a, int64_t b) override {
    if (b <= a) return a;
    // b - a can exceed int64_t, for example from a negative a to a large b, so the range is held
    // in 128 bits.
    const __int128 range = static_cast<__int128>(b) - a;
    __int128 offset = static_cast<__int128>(NextDouble() * static_cast<double>(range));
    if (offset >= range) offset = range - 1;  // the double product may round up to the range
    return static_cast<int64_t>(a + offset);
  }

  int32_t RandomIndex(int32_t n) override { return n <= 0 ? 0 : engine::Random::Range(0, n); }

  float RangeInclusive(float min, float max) override { return engine::Random::Range(min, max); }
};

}  // namespace

RandomSource& RandomSource::Engine() {
  static EngineSource source;
  return source;
}
