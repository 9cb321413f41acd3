#pragma once
// The client's game version: every request carries its code as `ver`, the
// loading screen and the settings show its text.

#include <cstdint>
#include <string>

class PelkoGameVersion {
 public:
  static constexpr int32_t GameVersion = 104;
  static constexpr int32_t Major = 1;
  static constexpr int32_t Minor = 0;
  static constexpr int32_t Patch = 4;

  static constexpr int32_t Code() { return GameVersion; }
  // "1.0.4".
  static std::string VersionText() {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
  }
};
