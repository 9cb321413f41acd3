#pragma once
// The draws that the shared rules make: the extra stats of a new item, the
// lucky draw of a reward key and the names of simulated players. The rules
// hold no generator of their own; the caller hands them a source.
//
// The local server hands them a source that forwards to its RandomUtils
// (WeightedPick, RandomLong, RandomIndex), so that these draws come from its
// one generator in the order its handlers make them. RandomSource::Engine()
// draws from the engine's generator (engine::Random); it is what the lucky
// draw and the simulated players' names use when no source is given. Tests
// hand in a scripted source.

#include <cstdint>
#include <span>

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // The index of a weight picked in proportion to the weights: one draw r in
  // [0, 1), target = sum x r (single precision), the index of the first
  // weight after whose addition target < running total. -1 when no weight is
  // above 0 (a zero weight is never picked).
  virtual int32_t WeightedPick(std::span<const float> weights) = 0;
  // a + trunc(draw x (b - a)) for a draw in [0, 1): a value from a up to, but
  // not including, b. For b <= a the answer is the source's own (the engine
  // source answers a).
  virtual int64_t RandomLong(int64_t a, int64_t b) = 0;
  // Uniform in [0, n); 0 when n <= 0.
  virtual int32_t RandomIndex(int32_t n) = 0;
  // Uniform in [min, max], both ends included.
  virtual float RangeInclusive(float min, float max) = 0;

  // The engine's generator, with the rules above.
  static RandomSource& Engine();
};
