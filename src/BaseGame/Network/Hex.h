#pragma once
// Bytes as hexadecimal text: two lower-case digits per byte; reading takes
// either case.

#include <optional>
#include <string>
#include <string_view>

class Hex {
 public:
  static std::string Encode(std::string_view bytes);
  // Null for an odd length or a character that is not a digit.
  static std::optional<std::string> Decode(std::string_view text);
};
