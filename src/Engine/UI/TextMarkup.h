#pragma once
// Rich text markup: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>,
// <b>, <size=N>, each closed by its own end tag (</color>, </b>, </size>).
// Tags nest; a tag that is not one of these, has a bad value or closes
// something that is not open is kept as plain text. What is left are the
// characters, each with its style.

#include <string_view>
#include <vector>

#include "Engine/Render/Color.h"

namespace engine {

struct StyledChar {
  char32_t codepoint = 0;
  Color color;
  bool bold = false;
  float size = 0;  // from a size tag, in canvas units; 0: the text's own size
};

// Without richText every character is plain and takes the base style.
std::vector<StyledChar> ParseMarkup(std::string_view utf8, bool richText, const Color& color, bool bold);

}  // namespace engine
