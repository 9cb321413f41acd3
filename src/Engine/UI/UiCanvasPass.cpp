/*
 * Turns the UI draw order into triangles on the render context's list. For each item it sets the
 * clip, then either lets a drawable draw itself under a canvas matrix or transforms and tints the
 * graphic's mesh and submits it part by part. Items are submitted strictly in the collected order,
 * since later ones cover earlier ones. The cheap rejections come before mesh(), so a graphic that
 * is not visible does not have its geometry built.
 */
#include "Engine/UI/UiCanvasPass.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDrawOrder.h"
#include "Engine/UI/UiGraphic.h"

namespace engine {

void UiCanvasPass::Install() {
  // Canvases call this whenever they are enabled; the flag lets the pass be added to the renderer
  // just once.
  static UiCanvasPass pass;
  static bool installed = false;
  if (installed) return;
  installed = true;
  Renderer::AddCanvasPass(&pass);
}

bool UiCanvasPass::Owns(const GameObject& object) const { return UiCanvas::Of(object) != nullptr; }

void UiCanvasPass::Draw(RenderContext& context) {
  if (!Runtime::HasCurrent()) return;
  const Rect surface = context.visiblePixels;
  // Screen pixels (lower left origin) to the surface's pixels (top left).
  const float sx = surface.width / static_cast<float>(std::max(Screen::width(), 1));
  const float sy = surface.height / static_cast<float>(std::max(Screen::height(), 1));
  const float screenH = static_cast<float>(Screen::height());
  // Flips y: with a 1000 pixel high screen and an equal surface at the origin, y 0 maps to 1000
  // and y 1000 to 0. Column 3 holds the translation.
  glm::mat4 toSurface(1.f);
  toSurface[0][0] = sx;
  toSurface[1][1] = -sy;
  toSurface[3][0] = surface.x;
  toSurface[3][1] = surface.y + screenH * sy;

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (const UiDrawItem& item : CollectUiDrawOrder(Runtime::Current())) {
    GameObject& object = item.graphic ? item.graphic->gameObject() : item.drawable->gameObject();
    Rect clip;
    const bool clipped = UiClip::ClipOf(object, clip);
    if (clipped) {
      if (clip.width <= 0 || clip.height <= 0) continue;
      // Rounded outwards, so pixels the mask covers only in part are kept. The flip makes the
      // mask's top edge, yMax, the smaller surface y.
      const float x0 = std::floor(clip.x * sx + surface.x), x1 = std::ceil(clip.xMax() * sx + surface.x);
      const float y0 = std::floor((screenH - clip.yMax()) * sy + surface.y);
      const float y1 = std::ceil((screenH - clip.y) * sy + surface.y);
      context.list.SetClip({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                            static_cast<int>(y1 - y0)});
    } else {
      context.list.ClearClip();
    }
    if (item.drawable) {
      // Drawables position themselves with the context's matrix, so it is swapped for this one
      // call and put back for whatever uses the context next.
      const glm::mat4 saved = context.worldToPixel;
      context.worldToPixel = toSurface;
      item.drawable->Draw(context);
      context.worldToPixel = saved;
      continue;
    }
    UiGraphic& g = *item.graphic;
    const Color tint = g.DrawTint();
    if (tint.a <= 0) continue;
    const Rect bounds = g.rectTransform().WorldRect();
    // A rectangle without area is not rejected here and goes on to its mesh.
    if (clipped && !clip.Overlaps(bounds) && bounds.width > 0 && bounds.height > 0) continue;
    const UiMesh& mesh = g.mesh();
    if (mesh.indices.empty()) continue;
    const glm::mat4 m = toSurface * g.rectTransform().LocalToWorld();
    vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const UiVertex& v = mesh.vertices[i];
      const glm::vec4 p = m * glm::vec4(v.position, 0.f, 1.f);
      vertices[i] = {{p.x, p.y}, (v.color * tint).ToRgba8(), v.uv};
    }
    // Each part's triangles use the vertices made with it: hand over just those.
    for (const UiMesh::Part& part : mesh.parts) {
      if (part.indexCount == 0) continue;
      const auto first = mesh.indices.begin() + part.firstIndex;
      // Indices 4, 5, 6, 4, 6, 7 give lo 4 and hi 7: four vertices are handed over and the indices
      // become 0, 1, 2, 0, 2, 3.
      const auto [lo, hi] = std::minmax_element(first, first + part.indexCount);
      indices.clear();
      for (auto it = first; it != first + part.indexCount; ++it) indices.push_back(*it - *lo);
      context.list.AddTriangles(part.texture, BlendMode::Alpha,
                                std::span<const Vertex>(vertices.data() + *lo, static_cast<size_t>(*hi - *lo + 1)),
                                indices);
    }
    ++context.drawn;
  }
  // Otherwise the last item's clip would stay set on the list for later drawing.
  context.list.ClearClip();
}

}  // namespace engine
