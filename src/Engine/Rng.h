#pragma once
// Seedable random streams for reproducible rules (the battle) and for
// presentation (particles, idle animations).
//
// PCG32 (O'Neill's XSH RR variant) with our own distributions: the standard
// library's distributions give different numbers on different library
// implementations, so nothing here uses them. A stream's whole state is two
// 64-bit words; saving and restoring it continues the same sequence.

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Rng {
 public:
  struct State {
    uint64_t state = 0;
    uint64_t increment = 1;  // always odd
    bool operator==(const State&) const = default;
  };

  // Seeded with `seed` on the given sequence (streams on different sequences
  // are independent even with the same seed).
  explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t sequence = 0xda3e39cb94b95bdbULL);

  // The next raw 32 bits.
  uint32_t NextU32();
  // Uniform in [0, bound) without bias; 0 when bound is 0.
  uint32_t Below(uint32_t bound);
  // Integer in [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; min when the range is empty.
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value();
  // Double in [0, 1).
  double NextDouble();
  // A point uniformly inside the unit disc (radius 1, border included).
  glm::vec2 InsideUnitCircle();
  // A point uniformly inside the unit ball (border included): x, y and z
  // drawn in that order from [-1, 1] until they fall inside.
  glm::vec3 InsideUnitSphere();

  State state() const { return state_; }
  // Throws std::invalid_argument (and keeps the current state) for an even
  // increment, which no stream can have.
  void setState(State state);

 private:
  State state_;
};

// A 64-bit FNV-1a hash of a name: the sequence of a named stream.
uint64_t StreamNameHash(std::string_view name);

}  // namespace engine
