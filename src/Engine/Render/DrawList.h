#pragma once
// One frame's geometry in submission order, cut into batches: a new batch
// starts whenever the texture, the blend mode or the clip rectangle changes,
// and each batch becomes one draw call.

#include <span>
#include <vector>

#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/Texture.h"

namespace engine {

class DrawList {
 public:
  struct Batch {
    const Texture* texture = nullptr;  // null: plain colour
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    RectInt clip;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;  // indices count from the batch's first vertex
  };

  void Clear();
  // The clip for what is added next (pixels from the top-left corner).
  void SetClip(const RectInt& clip);
  void ClearClip();
  bool clipped() const { return clipped_; }
  const RectInt& clip() const { return clip_; }

  // A quad with corners in order lower-left, lower-right, upper-right, upper-left.
  void AddQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]);
  // Triangles with indices into the given vertices.
  void AddTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const int> indices);

  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  Batch& BatchFor(const Texture* texture, BlendMode blend);

  std::vector<Batch> batches_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  bool clipped_ = false;
  RectInt clip_;
};

}  // namespace engine
