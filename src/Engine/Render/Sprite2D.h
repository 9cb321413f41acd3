#pragma once
// A sprite in the world: a picture from the atlas (or a plain rectangle when
// it has none) at its object's transform, placed by the sprite's pivot.
//
// color multiplies the picture; tint with tintAmount above 0 blends it
// toward the tint colour in a second pass over the picture's silhouette
// (hit flashes in white, skill glows in red).
// A sliced sprite stretches to size (world units) keeping its 9-slice
// borders; a simple one keeps the picture's own size, and a plain rectangle
// takes size.

#include "Engine/Render/Renderable.h"

namespace engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced };

class Sprite2D : public Renderable {
 public:
  SpriteRef sprite = nullptr;
  Color color = Color::White();
  Color tint = Color::White();
  float tintAmount = 0.f;
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode mode = SpriteDrawMode::Simple;
  glm::vec2 size{1.f, 1.f};
  BlendMode blend = BlendMode::Alpha;

  // The local rectangle the sprite covers (world units, before the transform).
  Rect localBounds() const;

  void Draw(RenderContext& context) override;
  // Draws through an explicit local-to-pixel transform (canvas passes).
  void DrawWith(RenderContext& context, const glm::mat4& localToPixel);
};

}  // namespace engine
