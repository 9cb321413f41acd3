#pragma once
// Free-form coloured triangles: a ring that darkens the screen around the
// hero at night (alpha per vertex, no shader), beams, trails. Positions are
// in the object's local space, or in screen pixels (lower-left origin) when
// screenSpace is set; a sprite, when given, textures it with uv from 0 to 1
// across the sprite's rectangle.

#include <vector>

#include "Engine/Render/Renderable.h"

namespace engine {

struct MeshVertex {
  glm::vec2 position;
  Color color = Color::White();
  glm::vec2 uv{0.5f, 0.5f};
};

class Mesh2D : public Renderable {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // triangles
  SpriteRef sprite = nullptr;
  bool screenSpace = false;
  BlendMode blend = BlendMode::Alpha;

  // A ring between two radii around a centre, in segments: the inner edge
  // takes inner, the outer edge outer (a hole of clear colour in a dark
  // surround, or the reverse).
  void SetRing(glm::vec2 centre, float innerRadius, float outerRadius, int segments, Color inner, Color outer);

  void Draw(RenderContext& context) override;
};

}  // namespace engine
