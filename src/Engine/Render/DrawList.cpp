/*
 * Collects vertices and indices into shared arrays and groups them into batches that remember
 * where their share starts. Both Add methods get their batch from BatchFor, which applies the
 * current clip, so SetClip must come before the geometry it should cut.
 */
#include "Engine/Render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  clipped_ = false;
}

void DrawList::SetClip(const RectInt& clip) {
  clipped_ = true;
  clip_ = clip;
}

void DrawList::ClearClip() { clipped_ = false; }

// The reference points into batches_, so it holds only until the next batch is pushed.
DrawList::Batch& DrawList::BatchFor(const Texture* texture, BlendMode blend) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    // Only the last batch can be extended, which preserves drawing order: textures A, B, A make
    // three batches. The clip rectangle is compared only while clipping, since ClearClip leaves
    // the old one in place.
    if (last.texture == texture && last.blend == blend && last.clipped == clipped_ &&
        (!clipped_ || last.clip == clip_))
      return last;
  }
  Batch b;
  b.texture = texture;
  b.blend = blend;
  b.clipped = clipped_;
  b.clip = clip_;
  b.firstVertex = static_cast<int>(vertices_.size());
  b.firstIndex = static_cast<int>(indices_.size());
  batches_.push_back(b);
  return batches_.back();
}

void DrawList::AddQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]) {
  Batch& b = BatchFor(texture, blend);
  // Indices are relative to the batch, so the count is read before it grows: a batch's second quad
  // gets 4, 5, 6, 4, 6, 7.
  const int base = b.vertexCount;
  vertices_.insert(vertices_.end(), corners, corners + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  b.vertexCount += 4;
  b.indexCount += 6;
}

void DrawList::AddTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  Batch& b = BatchFor(texture, blend);
  const int base = b.vertexCount;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  b.vertexCount += static_cast<int>(vertices.size());
  b.indexCount += static_cast<int>(indices.size());
}

}  // namespace engine
