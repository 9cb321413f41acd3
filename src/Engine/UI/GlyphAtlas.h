#pragma once
// Glyph pictures for drawing text: rasterised by the installed font
// provider when first drawn and packed into textures, one set of pages per
// pixel size and face. Only drawing asks for them, so headless runs never
// rasterise.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

class GlyphAtlas {
 public:
  struct Entry {
    const Texture* texture = nullptr;  // null: nothing to draw
    glm::vec2 uv0{0.f}, uv1{0.f};      // lower left and upper right corners
    // The picture's place from the pen position on the baseline, pixels,
    // y up: lower left corner and size.
    glm::vec2 offset{0.f}, size{0.f};
  };

  static const Entry& Get(char32_t codepoint, int pixelSize, bool bold);
  // Pages made so far (all sizes).
  static size_t pageCount();
};

}  // namespace engine
