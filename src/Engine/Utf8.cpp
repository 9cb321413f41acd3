/*
 * Converts between UTF-8 bytes and code points. Both decoders step through the text with DecodeOne
 * and differ only in what they do when it answers 0: the strict one stops, the lenient one puts in
 * a replacement and goes on. Encoding runs each code point through AppendUtf8, which replaces
 * values that UTF-8 can't carry.
 */
#include "Engine/Utf8.h"

namespace engine {
namespace {

// One code point at text[i]: its length, or 0 when the bytes there are no
// valid UTF-8.
size_t DecodeOne(std::string_view text, size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    length = 4;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The smallest value that needs each length, indexed by length. The bytes C0 80 decode to 0 in
  // two bytes, below 0x80, so they are refused as overlong.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

// Code points are added after whatever out already holds; it is not cleared first.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t length = DecodeOne(text, i, cp);
    if (length == 0) return false;
    out.push_back(cp);
    i += length;
  }
  return true;
}

std::u32string DecodeUtf8Lenient(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is always room enough.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t length = DecodeOne(text, i, cp);
    out.push_back(length ? cp : U'\uFFFD');
    // A fault skips a single byte, so decoding picks up again at the next possible lead byte. A
    // text ending in the cut-off pair E2 82 gives two replacements, one per byte.
    i += length ? length : 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC splits into 2, 02 and 2C (hex), giving E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace engine
