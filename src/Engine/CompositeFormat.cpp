/*
 * Expands a format in one left-to-right pass: literals and doubled braces are copied, while a
 * placeholder is parsed, checked against the argument count, formatted by the caller's callback
 * and padded. The first malformed spot ends the pass with no text, although callbacks for earlier
 * placeholders have already run.
 */
#include "Engine/CompositeFormat.h"

#include <algorithm>

namespace engine {

std::size_t CodePointCount(std::string_view text) {
  // UTF-8 continuation bytes look like 10xxxxxx: "é" is C3 A9, and only C3 is counted, giving 1.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> ExpandComposite(std::string_view format, std::size_t argCount,
                                           const CompositeArgFormatter& formatArg, std::string* why) {
  const auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(format.size());
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail("a lone '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // {index[,width][:format]}
    std::size_t j = i + 1;
    if (j >= n || !isDigit(format[j])) return fail("a placeholder without an index");
    std::size_t index = 0;
    while (j < n && isDigit(format[j])) {
      index = index * 10 + static_cast<std::size_t>(format[j] - '0');
      // Tested after each digit, so the value stays near ten million at most and cannot wrap,
      // however long the digit run.
      if (index > 1'000'000) return fail("an index out of range");
      ++j;
    }
    while (j < n && format[j] == ' ') ++j;
    std::size_t width = 0;
    bool leftAlign = false;
    if (j < n && format[j] == ',') {
      ++j;
      while (j < n && format[j] == ' ') ++j;
      if (j < n && format[j] == '-') {
        leftAlign = true;
        ++j;
      }
      if (j >= n || !isDigit(format[j])) return fail("an alignment without a width");
      while (j < n && isDigit(format[j])) {
        width = width * 10 + static_cast<std::size_t>(format[j] - '0');
        if (width > 1'000'000) return fail("a width out of range");
        ++j;
      }
      while (j < n && format[j] == ' ') ++j;
    }
    std::string_view itemFormat;
    if (j < n && format[j] == ':') {
      // Stops at either brace, so "{0:a{b}" fails the check below as unclosed.
      const std::size_t start = ++j;
      while (j < n && format[j] != '}' && format[j] != '{') ++j;
      itemFormat = format.substr(start, j - start);
    }
    if (j >= n || format[j] != '}') return fail("an unclosed placeholder");
    // Checked before the call, so the callback only sees an index below argCount.
    if (index >= argCount) return fail("no argument " + std::to_string(index));
    std::string text = formatArg(index, itemFormat);
    const std::size_t length = CodePointCount(text);
    if (width > length) {
      // For "ab", "{0,5}" puts three spaces before it and "{0,-5}" three after. Longer text is
      // never cut.
      const std::string pad(width - length, ' ');
      text = leftAlign ? text + pad : pad + text;
    }
    out += text;
    i = j + 1;
  }
  return out;
}

}  // namespace engine
