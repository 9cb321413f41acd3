/*
 * Builds ring geometry and submits a mesh's triangles to the draw list. Draw maps each vertex to
 * backend pixels and its uv into the sprite's part of the texture, then adds everything in one
 * call.
 */
#include "Engine/Render/Mesh2D.h"

#include <cmath>

#include "Engine/Screen.h"

namespace engine {

void Mesh2D::SetRing(glm::vec2 centre, float innerRadius, float outerRadius, int segments, Color inner, Color outer) {
  vertices.clear();
  indices.clear();
  // Fewer than three segments would enclose no area.
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 d(std::cos(a), std::sin(a));
    vertices.push_back({centre + d * innerRadius, inner, {0.5f, 0.5f}});
    vertices.push_back({centre + d * outerRadius, outer, {0.5f, 0.5f}});
  }
  for (int i = 0; i < segments; ++i) {
    // Inner vertices are even and outer ones odd. The modulo joins the last segment to the first:
    // with 3 segments, i = 2 gives a = 4 and b = 0.
    const int a = 2 * i, b = 2 * ((i + 1) % segments);
    indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void Mesh2D::Draw(RenderContext& context) {
  if (vertices.empty() || indices.empty()) return;
  const Sprite* picture = sprite ? sprite : context.white;
  const Texture* texture = picture ? picture->texture : nullptr;
  glm::vec2 uvLo{0, 0}, uvSize{0, 0};
  if (picture) {
    const UvRect uv = picture->uv();
    // Without a sprite, uvSize stays zero and every vertex samples the centre of the white
    // picture, whatever its own uv says.
    uvLo = sprite ? uv.lo : uv.center();
    if (sprite) uvSize = uv.hi - uv.lo;
  }
  // Screen space: engine pixels (lower-left origin) to backend pixels.
  glm::mat4 toPixel = context.worldToPixel * transform().LocalToWorld();
  if (screenSpace) {
    // Replaces the whole transform, so neither the camera nor the object's own placement affects a
    // screen-space mesh; y becomes height - y.
    toPixel = glm::mat4(1.f);
    toPixel[1][1] = -1.f;
    toPixel[3][1] = static_cast<float>(Screen::height());
  }
  std::vector<Vertex> out;
  out.reserve(vertices.size());
  for (const MeshVertex& v : vertices) {
    const glm::vec4 p = toPixel * glm::vec4(v.position, 0.f, 1.f);
    out.push_back({{p.x, p.y}, v.color.ToRgba8(), uvLo + v.uv * uvSize});
  }
  // Checked before anything is added, so a bad index cannot leave part of the mesh in the list.
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(out.size())) return;  // a broken mesh draws nothing
  context.list.AddTriangles(texture, blend, out, indices);
  ++context.drawn;
}

}  // namespace engine
