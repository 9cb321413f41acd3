/*
 * Turns UTF-8 text with bold, colour and size tags into a flat list of characters, each carrying
 * its full style. ParseMarkup scans once with a current style and a stack of the styles to return
 * to. An opening tag pushes the old style and changes the current one; a closing tag restores it.
 * Whatever is not accepted as a tag stays in the text as ordinary characters.
 */
#include "Engine/UI/TextMarkup.h"

#include <charconv>
#include <string>

#include "Engine/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},  {"black", 0x000000},  {"blue", 0x0000ff},   {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
    {"green", 0x008000}, {"grey", 0x808080},   {"gray", 0x808080},   {"lime", 0x00ff00},  {"magenta", 0xff00ff},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},   {"white", 0xffffff}, {"yellow", 0xffff00},
};

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool ParseColor(std::u32string_view v, Color& out) {
  if (!v.empty() && v[0] == U'#') {
    // The length counts the '#': six digits for the colour, or eight with alpha last. "#ff000080"
    // splits into 0xff0000 and 128 / 255, about 0.5. Eight digits just fill the 32 bits of value.
    if (v.size() != 7 && v.size() != 9) return false;
    uint32_t value = 0;
    for (size_t i = 1; i < v.size(); ++i) {
      const int d = HexDigit(v[i]);
      if (d < 0) return false;
      value = value * 16 + static_cast<uint32_t>(d);
    }
    out = v.size() == 7 ? Color::FromHex(value) : Color::FromHex(value >> 8, static_cast<float>(value & 0xff) / 255.f);
    return true;
  }
  for (const auto& named : kNamedColors) {
    const std::string_view name(named.name);
    // Compared one character at a time because the table is narrow and the tag is UTF-32. Case
    // matters: "Red" does not match.
    if (name.size() != v.size()) continue;
    bool same = true;
    for (size_t i = 0; i < v.size() && same; ++i) same = static_cast<char32_t>(name[i]) == v[i];
    if (same) {
      out = Color::FromHex(named.rgb);
      return true;
    }
  }
  return false;
}

bool ParseSize(std::u32string_view v, float& out) {
  std::string ascii;
  for (char32_t c : v) {
    // Without this test the cast to char could turn another character into a digit: U+0131 would
    // be cut to 0x31, '1'.
    if (c > 0x7f) return false;
    ascii.push_back(static_cast<char>(c));
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // The whole text must be a positive number that fits an int, so "12px", "0", "-5" and an empty
  // size are refused.
  if (ec != std::errc() || end != ascii.data() + ascii.size() || value <= 0) return false;
  out = static_cast<float>(value);
  return true;
}

enum class Tag { Color, Bold, Size };

struct Open {
  Tag tag;
  StyledChar style;  // the style before the tag
};

}  // namespace

std::vector<StyledChar> ParseMarkup(std::string_view utf8, bool richText, const Color& color, bool bold) {
  const std::u32string text = DecodeUtf8Lenient(utf8);
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // Size 0 means no size of its own; the layout then uses the base size.
  StyledChar style{0, color, bold, 0};
  std::vector<Open> open;
  for (size_t i = 0; i < text.size(); ++i) {
    if (richText && text[i] == U'<') {
      const size_t close = text.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        const std::u32string_view tag(text.data() + i + 1, close - i - 1);
        bool taken = false;
        if (!tag.empty() && tag[0] == U'/') {
          const std::u32string_view name = tag.substr(1);
          const Tag wanted = name == U"color" ? Tag::Color : name == U"b" ? Tag::Bold : Tag::Size;
          // Names other than the three also map to Tag::Size above, so the name is tested again
          // here. Tags must close in reverse order: in "<b><color=red>x</b>" the last tag stays as
          // text, because the colour is still open.
          if ((name == U"color" || name == U"b" || name == U"size") && !open.empty() && open.back().tag == wanted) {
            style = open.back().style;
            open.pop_back();
            taken = true;
          }
        } else if (tag == U"b") {
          open.push_back({Tag::Bold, style});
          style.bold = true;
          taken = true;
        } else if (tag.starts_with(U"color=")) {
          Color c;
          if (ParseColor(tag.substr(6), c)) {
            open.push_back({Tag::Color, style});
            style.color = c;
            taken = true;
          }
        } else if (tag.starts_with(U"size=")) {
          float size = 0;
          if (ParseSize(tag.substr(5), size)) {
            open.push_back({Tag::Size, style});
            style.size = size;
            taken = true;
          }
        }
        if (taken) {
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
      }
    }
    // A refused tag gives up just its '<', and scanning goes on with the next character. In "<<b>"
    // the first '<' is kept as text and the "<b>" after it still works.
    style.codepoint = text[i];
    out.push_back(style);
  }
  return out;
}

}  // namespace engine
