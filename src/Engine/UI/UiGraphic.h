#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether it
// catches pointers, and its geometry in its rectangle's space, rebuilt in
// the canvas update when something changed.
//
// What is drawn is the graphic's colour times its fade colour (the
// selectables' state transitions fade it) times the alpha of the UI groups
// above it.

#include <vector>

#include "Engine/Render/Color.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class Texture;
class UiCanvas;

struct UiVertex {
  glm::vec2 position;  // in the rectangle's space
  glm::vec2 uv;
  Color color;
};

// Triangles in runs of one texture each (null: plain colour).
struct UiMesh {
  struct Part {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
  };
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;

  void Clear();
  // lo and hi are the lower left and upper right corners; uv0 and uv1 their
  // texture coordinates.
  void AddQuad(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1,
               const Color& color);
  // A convex polygon (a fan from its first point).
  void AddPolygon(const Texture* texture, const std::vector<UiVertex>& points);

 private:
  Part& PartFor(const Texture* texture);
};

class UiGraphic : public UiBehaviour, public ICanvasElement {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The nearest enabled canvas at or above, or null.
  UiCanvas* canvas() const;
  float pixelsPerUnit() const;  // the canvas scale (1 without a canvas)

  // The fade colour multiplies the colour when drawn; it reaches the
  // target after the duration (at once for 0), on game or real time.
  const Color& fadeColor() const { return fadeColor_; }
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // What the geometry (which carries the colour) is multiplied by when
  // drawn: the fade colour with the UI groups' alpha.
  Color DrawTint() const;

  void SetVerticesDirty();
  void SetLayoutDirty();
  void SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
  }
  // The geometry, rebuilt first when dirty.
  const UiMesh& mesh();

  // A pointer at this screen point may hit the graphic (after the
  // rectangle and mask tests); images can refuse transparent parts.
  virtual bool IsRaycastLocationValid(glm::vec2 /*screenPoint*/) const { return true; }

  void Rebuild(CanvasUpdate phase) override;
  GameObject* elementObject() const override { return &gameObject(); }

 protected:
  // Fills the geometry; the base draws the rectangle in the colour.
  virtual void OnPopulateMesh(UiMesh& mesh);
  // The geometry no longer matches what it was made from (a text whose
  // canvas scale changed).
  virtual bool GeometryStale() const { return false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectSizeChanged() override { SetVerticesDirty(); }
  void OnTransformParentChanged() override { SetAllDirty(); }

 private:
  friend class GraphicFades;
  Color color_;
  bool raycastTarget_ = true;
  Color fadeColor_;
  bool verticesDirty_ = true;
  UiMesh mesh_;
};

}  // namespace engine
