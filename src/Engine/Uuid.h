#pragma once
// Random (version 4) unique identifiers. Thread-safe.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Uuid {
 public:
  // 16 random bytes with the version (4) and variant (10xx) bits set.
  static std::array<uint8_t, 16> NewV4();
  // The 36-character text: 32 lowercase hexadecimal digits in groups of 8,
  // 4, 4, 4 and 12 joined by hyphens.
  static std::string NewV4Text();
  static std::string ToText(const std::array<uint8_t, 16>& bytes);
  // Makes the sequence reproducible (seeded from the device until called).
  static void Seed(uint64_t seed);
};

}  // namespace engine
