/*
 * Builds and caches the geometry of UI graphics and runs their colour fades. A graphic's own
 * colour is baked into its vertices, so changing it marks the mesh dirty; the fade colour and
 * group alpha are applied at draw time through DrawTint and leave the mesh alone. Setters only
 * mark things dirty, and mesh() does the rebuilding when the geometry is asked for. Fades live in
 * a service of the runtime, which holds graphics by weak reference and advances them in
 * LateUpdate.
 */
#include "Engine/UI/UiGraphic.h"

#include <algorithm>

#include "Engine/Runtime.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiGroup.h"

namespace engine {

// The running colour fades of one runtime, advanced before the canvas update.
class GraphicFades {
 public:
  explicit GraphicFades(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(FramePhase::LateUpdate, -10, [this] { Advance(); });
  }

  void Start(UiGraphic& graphic, const Color& target, float duration, bool ignoreTimeScale) {
    // A graphic has at most one fade: a new one replaces the running one and starts from the
    // colour reached so far. Entries of graphics that are gone are dropped too.
    std::erase_if(fades_, [&](const Fade& f) { return f.graphic.get() == &graphic || !f.graphic; });
    // Applied at once, with no entry made, as Advance divides by the duration.
    if (duration <= 0) {
      graphic.fadeColor_ = target;
      return;
    }
    fades_.push_back({WeakRef<UiGraphic>(&graphic), graphic.fadeColor_, target, duration, 0.f, ignoreTimeScale});
  }

 private:
  struct Fade {
    WeakRef<UiGraphic> graphic;
    Color from, to;
    float duration, elapsed;
    bool ignoreTimeScale;
  };
  void Advance() {
    const TimeState& t = runtime_.time();
    for (Fade& f : fades_) {
      UiGraphic* g = f.graphic.get();
      if (!g) continue;
      f.elapsed += static_cast<float>(f.ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
      // At 0.125 s of a 0.5 s fade the factor is 0.25. The cap at 1 makes a long last frame land
      // on the target, after which the entry is removed.
      g->fadeColor_ = Color::Lerp(f.from, f.to, std::min(1.f, f.elapsed / f.duration));
    }
    std::erase_if(fades_, [](const Fade& f) { return !f.graphic || f.elapsed >= f.duration; });
  }

  Runtime& runtime_;
  std::vector<Fade> fades_;
};

// ---- UiMesh ----

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  parts.clear();
}

UiMesh::Part& UiMesh::PartFor(const Texture* texture) {
  // Only the last part is compared, so textures A, B, A make three parts. Merging both A parts
  // would change what covers what.
  if (parts.empty() || parts.back().texture != texture)
    parts.push_back({texture, static_cast<int>(indices.size()), 0});
  return parts.back();
}

void UiMesh::AddQuad(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1,
                     const Color& color) {
  // Must come before the indices are added, because a new part records the current index count as
  // its start.
  Part& part = PartFor(texture);
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({{lo.x, lo.y}, {uv0.x, uv0.y}, color});
  vertices.push_back({{hi.x, lo.y}, {uv1.x, uv0.y}, color});
  vertices.push_back({{hi.x, hi.y}, {uv1.x, uv1.y}, color});
  vertices.push_back({{lo.x, hi.y}, {uv0.x, uv1.y}, color});
  // Two triangles sharing the diagonal from lo to hi; with base 4 the indices are 4, 5, 6 and 4,
  // 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  part.indexCount += 6;
}

void UiMesh::AddPolygon(const Texture* texture, const std::vector<UiVertex>& points) {
  if (points.size() < 3) return;
  Part& part = PartFor(texture);
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), points.begin(), points.end());
  // A fan around the first point: five points give triangles 0 1 2, 0 2 3 and 0 3 4. The outline
  // therefore has to be convex, or at least fully visible from its first point.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
    part.indexCount += 3;
  }
}

// ---- UiGraphic ----

void UiGraphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

UiCanvas* UiGraphic::canvas() const { return UiCanvas::Of(gameObject()); }

float UiGraphic::pixelsPerUnit() const {
  const UiCanvas* c = canvas();
  return c ? c->scaleFactor() : 1.f;
}

void UiGraphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Without useAlpha the present alpha becomes the target. As the new fade replaces the old one,
  // an alpha fade still running stops where it is.
  const Color wanted = useAlpha ? target : target.WithAlpha(fadeColor_.a);
  gameObject().runtime().Service<GraphicFades>().Start(*this, wanted, duration, ignoreTimeScale);
}

void UiGraphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  gameObject().runtime().Service<GraphicFades>().Start(*this, fadeColor_.WithAlpha(alpha), duration,
                                                        ignoreTimeScale);
}

Color UiGraphic::DrawTint() const {
  Color c = fadeColor_;
  c.a *= UiGroup::AlphaOf(gameObject());
  return c;
}

void UiGraphic::SetVerticesDirty() {
  // The flag is set even while disabled, so the next mesh() call rebuilds; only the registration
  // needs an active graphic.
  verticesDirty_ = true;
  if (isActiveAndEnabled()) CanvasUpdateRegistry::Of(gameObject()).RegisterForGraphicRebuild(*this);
}

void UiGraphic::SetLayoutDirty() {
  if (isActiveAndEnabled()) Layout::MarkForRebuild(rectTransform());
}

const UiMesh& UiGraphic::mesh() {
  if (verticesDirty_ || GeometryStale()) {
    // Cleared before populating, so a change made during OnPopulateMesh marks the mesh dirty again
    // and is picked up by the next call.
    verticesDirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
  }
  return mesh_;
}

// The geometry is made when drawn (mesh()), so headless runs skip it.
void UiGraphic::Rebuild(CanvasUpdate /*phase*/) {}

void UiGraphic::OnPopulateMesh(UiMesh& m) {
  const Rect r = rectTransform().rect();
  m.AddQuad(nullptr, r.min(), r.max(), {0, 0}, {1, 1}, color_);
}

// Changes made while disabled were not registered for an update, so enabling marks everything
// again.
void UiGraphic::OnEnable() { SetAllDirty(); }

void UiGraphic::OnDisable() {
  CanvasUpdateRegistry::Of(gameObject()).UnregisterForGraphicRebuild(*this);
  // Calls Layout directly, because SetLayoutDirty does nothing for a graphic that is not active
  // and enabled.
  Layout::MarkForRebuild(rectTransform());
}

void UiGraphic::OnDestroy() { CanvasUpdateRegistry::Of(gameObject()).UnregisterForGraphicRebuild(*this); }

}  // namespace engine
