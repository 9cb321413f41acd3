/*
 * Converts between raw bytes and hex text, two digits per byte, high digit first.
 */
#pragma once
// Bytes written as hexadecimal text in tests.

#include <string>
#include <string_view>

namespace testbytes {

inline std::string Hex(std::string_view hex) {
  // Setting bit 0x20 folds upper case to lower, so 'B' and 'b' both give 11.
  const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return out;
}

inline std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

}  // namespace testbytes
