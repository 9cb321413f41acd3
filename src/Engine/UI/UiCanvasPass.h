#pragma once
// Draws the canvases of the current runtime after the world cameras: every
// graphic (and every sprite under a canvas) in UI draw order, clipped by the
// masks above it, its geometry tinted by its fade colour and UI groups.
// Installed with the first canvas; headless runs have no renderer and so
// never call it.

#include "Engine/Render/Renderer.h"

namespace engine {

class UiCanvasPass : public CanvasPass {
 public:
  static void Install();
  bool Owns(const GameObject& object) const override;
  void Draw(RenderContext& context) override;
};

}  // namespace engine
