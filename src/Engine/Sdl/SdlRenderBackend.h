#pragma once
// The renderer backend over an SDL_Renderer: each draw call is one
// SDL_RenderGeometry call with the state's texture, blend mode and clip.

#include <string>
#include <vector>

#include "Engine/Render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  // Does not own the SDL renderer; present controls whether EndFrame shows
  // the frame (off for offscreen surfaces).
  explicit SdlRenderBackend(SDL_Renderer* renderer, bool present = true);
  ~SdlRenderBackend() override;

  TextureHandle CreateTexture(const std::string& name, int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureHandle texture, const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  int width() const override;
  int height() const override;
  void BeginFrame(const Color& clear) override;
  void Draw(std::span<const Vertex> vertices, std::span<const int> indices, const DrawState& state) override;
  void EndFrame() override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int width = 0;
  };
  SDL_Renderer* renderer_;
  bool present_;
  bool software_ = false;
  std::vector<Vertex> flat_;
  std::vector<Slot> textures_;  // by handle - 1
};

}  // namespace engine
