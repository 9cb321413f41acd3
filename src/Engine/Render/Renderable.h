#pragma once
// Base of everything the world cameras draw (sprites, particle emitters).
// World drawables sort by (sorting layer, order in layer, lower on screen
// first on a y-sorted layer, creation); a drawable under a canvas is drawn
// by the canvas pass instead, in the canvas's order.

#include <cstdint>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Sprite.h"

namespace engine {

// What a drawable draws into, with the transform of the camera or canvas
// that draws it.
struct RenderContext {
  explicit RenderContext(DrawList& target) : list(target) {}
  DrawList& list;
  glm::mat4 worldToPixel{1.f};  // world to backend pixels (top-left origin)
  Rect visiblePixels;           // what can be seen, backend pixels, for culling
  SpriteRef white = nullptr;    // for plain colour; null draws untextured
  float deltaTime = 0;          // scaled seconds of the frame being drawn
  int drawn = 0;                // drawables that added geometry
};

class Renderable : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  uint64_t renderId() const { return id_; }
  // Adds this frame's geometry.
  virtual void Draw(RenderContext& context) = 0;
  // Once per drawn frame before any camera draws (particles simulate here).
  virtual void PrepareFrame(float /*deltaTime*/) {}

  // Every live drawable, in creation order (renderers filter by runtime).
  static const std::vector<Renderable*>& All();

 protected:
  Renderable();
  ~Renderable() override;

 private:
  uint64_t id_;
};

// Writes a textured quad: the rectangle lo..hi in the object's local space,
// through the given local-to-pixel transform, with uv corners uv0 (lower
// left) and uv1 (upper right). Answers false, adding nothing, when the quad
// lies wholly outside what can be seen.
bool AddLocalQuad(RenderContext& context, const glm::mat4& localToPixel, glm::vec2 lo, glm::vec2 hi,
                  glm::vec2 uv0, glm::vec2 uv1, Rgba8 color, const Texture* texture, BlendMode blend);

}  // namespace engine
