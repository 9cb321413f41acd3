/*
 * Stands in for a real renderer by storing what it is given. CreateTexture files names by handle,
 * Draw looks them up to label each call, and BeginFrame empties the list so that it covers one
 * frame.
 */
#include "Engine/Render/RecordingBackend.h"

namespace engine {

TextureHandle RecordingBackend::CreateTexture(const std::string& name, int, int, const uint8_t*) {
  textureNames_.push_back(name);
  ++texturesCreated;
  // The size after the push is the index plus one, which leaves 0 free to mean no texture.
  return static_cast<TextureHandle>(textureNames_.size());
}

void RecordingBackend::UpdateTexture(TextureHandle, const uint8_t*) { ++textureUpdates; }

void RecordingBackend::DestroyTexture(TextureHandle texture) {
  // The slot is emptied but kept, since removing it would shift the names of later handles.
  if (texture > 0 && texture <= static_cast<int>(textureNames_.size())) textureNames_[texture - 1].clear();
}

void RecordingBackend::BeginFrame(const Color& clear) {
  calls.clear();
  lastClear = clear;
  ++framesBegun;
}

void RecordingBackend::Draw(std::span<const Vertex> vertices, std::span<const int> indices,
                            const DrawState& state) {
  Call call;
  call.state = state;
  if (state.texture > 0 && state.texture <= static_cast<int>(textureNames_.size()))
    call.textureName = textureNames_[state.texture - 1];
  if (keepGeometry) {
    // The spans only view the caller's memory, so the geometry is copied to outlast the call.
    call.vertices.assign(vertices.begin(), vertices.end());
    call.indices.assign(indices.begin(), indices.end());
  }
  calls.push_back(std::move(call));
}

}  // namespace engine
