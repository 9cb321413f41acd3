#pragma once
// Base64 with the standard alphabet and padding, no line breaks.
//
// Decode is strict: the length is a multiple of 4, only alphabet characters
// and at most two "=" at the very end, and the unused bits of the last
// character are 0. So every text it accepts is exactly Encode of what it
// gives, and anything else (white space included) is refused.

#include <optional>
#include <string>
#include <string_view>

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // The bytes, or null when the text is not strict Base64.
  static std::optional<std::string> Decode(std::string_view text);
  // Decode would accept the text.
  static bool IsValid(std::string_view text);
};
