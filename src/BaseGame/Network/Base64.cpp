/*
 * Converts between bytes and Base64 text by regrouping 8-bit and 6-bit units. Decode and IsValid
 * both go through Run, with and without an output string, so they cannot disagree on what is
 * valid.
 */
#include "BaseGame/Network/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotBase64 = -1;

// Inverts kAlphabet at compile time. The table covers all 256 byte values, so any character can
// index it once cast to uint8_t, and "=" stays kNotBase64, which refuses padding anywhere but the
// end.
constexpr std::array<int8_t, 256> MakeValues() {
  std::array<int8_t, 256> values{};
  values.fill(kNotBase64);
  for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

// Decodes into out when given; answers whether the text is strict Base64.
bool Run(std::string_view text, std::string* out) {
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const size_t digits = text.size() - padding;
  if (out) out->reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int8_t v = kValues[static_cast<uint8_t>(text[i])];
    if (v == kNotBase64) return false;
    // Only the low count bits are still pending; older ones have been written out and may shift
    // away. For "TQ==", 19 and 16 give 1232 with 12 bits: the top 8 are 77, "M", and the 4 left
    // are zero. "TR==" leaves a 1 and is refused.
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      if (out) out->push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  // What is left over must be zero bits.
  return (bits & ((1u << count) - 1)) == 0;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The uint8_t casts keep bytes from 0x80 up from sign-extending into the neighbouring bits.
    const uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(kAlphabet[n >> 18]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  if (const size_t rest = bytes.size() - i; rest > 0) {
    // One or two bytes remain, and the missing ones count as zero bits: "M" (77) gives digits 19
    // and 16, hence "TQ==".
    uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    out.push_back(kAlphabet[n >> 18]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  std::string out;
  // Bytes written before a bad character was met are discarded with out.
  if (!Run(text, &out)) return std::nullopt;
  return out;
}

bool Base64::IsValid(std::string_view text) { return Run(text, nullptr); }
