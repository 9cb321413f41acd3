#pragma once
// The generator behind every battle stream.

#include <cstdint>
#include <random>
#include <string_view>

#include <glm/vec2.hpp>

class BattleRng {
 public:
  BattleRng(uint64_t seed, std::string_view name);

  // Integer in [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; min when the range is empty.
  float Range(float minInclusive, float maxInclusive);
  // A point uniformly inside the unit disc.
  glm::vec2 InsideUnitCircle();

 private:
  double NextDouble();
  std::mt19937_64 generator_;
};
