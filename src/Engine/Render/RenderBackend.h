#pragma once
// What a renderer hands to the platform: textured triangles in pixels.
//
// Positions are window pixels from the top-left corner (the platform's own
// convention); everything above the backend works in the engine's screen
// coordinates, from the lower-left corner. The vertex layout matches SDL's
// SDL_Vertex so the SDL backend passes it through unchanged.

#include <cstdint>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Rect.h"
#include "Engine/Render/Color.h"

namespace engine {

struct Vertex {
  glm::vec2 position;  // pixels, from the top-left corner
  Rgba8 color;
  glm::vec2 uv;
};

enum class BlendMode : uint8_t { Alpha, Additive, None };

// A backend's handle of an uploaded texture; 0 is no texture (plain colour).
using TextureHandle = int;

struct DrawState {
  TextureHandle texture = 0;
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  RectInt clip;  // pixels from the top-left corner, when clipped
  bool operator==(const DrawState&) const = default;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // RGBA pixels, rows from the top. Answers 0 when the texture cannot be made.
  virtual TextureHandle CreateTexture(const std::string& name, int width, int height, const uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureHandle texture, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;

  // Size of the drawing surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void BeginFrame(const Color& clear) = 0;
  // One draw call: indices refer to the given vertices.
  virtual void Draw(std::span<const Vertex> vertices, std::span<const int> indices, const DrawState& state) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace engine
