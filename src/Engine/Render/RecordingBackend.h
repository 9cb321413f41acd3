#pragma once
// A backend that draws nothing and records every call, for tests and
// benchmarks: each draw call with its state, vertices and indices.

#include <string>
#include <vector>

#include "Engine/Render/RenderBackend.h"

namespace engine {

class RecordingBackend : public RenderBackend {
 public:
  struct Call {
    DrawState state;
    std::string textureName;  // empty for plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  RecordingBackend(int width, int height) : width_(width), height_(height) {}

  TextureHandle CreateTexture(const std::string& name, int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureHandle texture, const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(const Color& clear) override;
  void Draw(std::span<const Vertex> vertices, std::span<const int> indices, const DrawState& state) override;
  void EndFrame() override { ++framesEnded; }

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // When off, calls keep their state but not their geometry (benchmarks).
  bool keepGeometry = true;

  // The calls of the last frame begun.
  std::vector<Call> calls;
  Color lastClear;
  int framesBegun = 0;
  int framesEnded = 0;
  int texturesCreated = 0;
  int textureUpdates = 0;

 private:
  int width_;
  int height_;
  std::vector<std::string> textureNames_;  // by handle - 1
};

}  // namespace engine
