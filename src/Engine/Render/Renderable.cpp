/*
 * Keeps the registry of live drawables and provides the quad writer that drawables share.
 * Construction appends and destruction removes, so All() follows creation order without sorting.
 */
#include "Engine/Render/Renderable.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t g_nextRenderId = 1;

std::vector<Renderable*>& Registry() {
  static std::vector<Renderable*> all;
  return all;
}

}  // namespace

Renderable::Renderable() : id_(g_nextRenderId++) { Registry().push_back(this); }

Renderable::~Renderable() {
  // Drawables mostly die in creation order: search from the front.
  auto& all = Registry();
  // Erasing shifts the rest down, which keeps creation order; swapping in the last entry would
  // not.
  if (auto it = std::find(all.begin(), all.end(), this); it != all.end()) all.erase(it);
}

// This is the live list, not a copy: creating or destroying a drawable while looping over it
// invalidates the iterators.
const std::vector<Renderable*>& Renderable::All() { return Registry(); }

bool AddLocalQuad(RenderContext& context, const glm::mat4& localToPixel, glm::vec2 lo, glm::vec2 hi,
                  glm::vec2 uv0, glm::vec2 uv1, Rgba8 color, const Texture* texture, BlendMode blend) {
  const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  Vertex v[4];
  // Starts inside out so that the first corner sets both bounds.
  glm::vec2 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = localToPixel * glm::vec4(local[i], 0.f, 1.f);
    v[i].position = {p.x, p.y};
    v[i].color = color;
    v[i].uv = uvs[i];
    mn = glm::min(mn, v[i].position);
    mx = glm::max(mx, v[i].position);
  }
  const Rect& view = context.visiblePixels;
  // Tests the bounding box, so a rotated quad just outside a corner of the view may still be
  // added; one that only touches an edge is kept.
  if (mx.x < view.x || mn.x > view.xMax() || mx.y < view.y || mn.y > view.yMax()) return false;
  context.list.AddQuad(texture, blend, v);
  return true;
}

}  // namespace engine
