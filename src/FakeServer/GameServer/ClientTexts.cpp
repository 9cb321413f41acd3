/*
 * Bounds and checks optional client texts by byte count, not by characters.
 */
#include "FakeServer/GameServer/ClientTexts.h"

#include <algorithm>
#include <cctype>

bool ClientTexts::IsBlank(const Text& text) {
  // The null test comes first because text is dereferenced next; unsigned char keeps bytes above
  // 127 valid for isspace.
  return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string ClientTexts::CutToBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte dropped: "aé" (3 bytes) cut to 2 steps back to 1 and gives "a".
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

bool ClientTexts::Usable(const Text& text, std::size_t maxBytes) { return !IsBlank(text) && text->size() <= maxBytes; }
