#pragma once
// Our own text layout over the installed font's metrics: markup, line
// breaking (at spaces, inside a word only when it alone is too long),
// alignment, and best fit.
//
// Layout runs in pixels: sizes are the canvas sizes times its scale, so the
// glyphs drawn are rasterised at exactly the size they were measured at;
// positions are handed back in the rectangle's own units. Every character
// left after the markup has a record (code point, colour, quad), line
// breaks and spaces included; those have no quad.

#include <string_view>
#include <vector>

#include "Engine/Rect.h"
#include "Engine/Render/Color.h"
#include "Engine/UI/Alignment.h"

namespace engine {

struct TextSettings {
  int fontSize = 32;  // canvas units
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
  Color color;
  // Best fit: the largest size between these that fits the rectangle.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  float pixelsPerUnit = 1.f;  // the canvas scale
  Rect rect;                  // where the text goes, in its rectangle's space
  bool operator==(const TextSettings&) const = default;
};

struct TextGlyph {
  char32_t codepoint = 0;
  Color color;
  int pixelSize = 0;
  bool bold = false;
  int line = 0;
  glm::vec2 origin{0.f};  // pen position on the baseline
  bool hasQuad = false;   // blanks and line breaks have none
  Rect quad;
};

struct TextLine {
  int first = 0;  // first character
  int count = 0;
  float width = 0;  // without trailing blanks
  float top = 0;
  float height = 0;
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;  // one per character
  std::vector<TextLine> lines;
  int characterCount = 0;
  int fontSizeUsed = 0;  // pixels: the size in canvas units times the scale
  glm::vec2 size{0.f};   // of the laid out block, in the rectangle's units
  bool fits = true;      // within the rectangle (height, and width when not wrapping)
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings);

}  // namespace engine
