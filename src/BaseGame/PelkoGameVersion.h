#pragma once
// The client's game version: every request carries its code as `ver`.

#include <cstdint>

class PelkoGameVersion {
 public:
  static constexpr int32_t GameVersion = 104;

  static constexpr int32_t Code() { return GameVersion; }
};
