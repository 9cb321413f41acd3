#pragma once
// An image: a sprite (or, without one, a plain rectangle of its colour)
// drawn over its rectangle.
//
//   Simple   the sprite stretched over the rectangle;
//   Sliced   9-sliced by the sprite's borders: corners keep their size,
//            edges stretch along, the centre both ways (borders shrink
//            evenly when the rectangle is smaller than they are);
//   Filled   only a part shown: fillAmount of it from the fill origin,
//            cut straight (horizontal, vertical) or as a sector around a
//            corner (90), an edge's middle (180) or the centre (360).
//
// Sprite pixels map to canvas units by the sprite's pixels per unit over
// the canvas's reference pixels per unit, times pixelsPerUnitMultiplier.

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/UiGraphic.h"

namespace engine {

class UiImage : public UiGraphic, public ContentLayoutElement {
 public:
  enum class Type : uint8_t { Simple, Sliced, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
  // 1 top. Radial90: 0 lower left, 1 upper left, 2 upper right, 3 lower
  // right. Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360: 0
  // bottom, 1 right, 2 top, 3 left.

  SpriteRef sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite);
  Type type() const { return type_; }
  void SetType(Type type) { Set(type_, type); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { Set(fillMethod_, method); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { Set(fillOrigin_, origin); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { Set(fillClockwise_, value); }
  // Limited to 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value) { Set(fillCenter_, value); }
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value);
  // Sprite pixels per canvas unit.
  float spritePixelsPerUnit() const;

  // The sprite's size in canvas units (for sliced images, its borders).
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  void Simple(UiMesh& mesh, const Rect& r) const;
  void Sliced(UiMesh& mesh, const Rect& r) const;
  void Filled(UiMesh& mesh, const Rect& r) const;
  // Texture coordinates of the sprite's lower left and upper right corners.
  void SpriteUv(glm::vec2& lo, glm::vec2& hi) const;

  SpriteRef sprite_ = nullptr;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.f;
  bool fillCenter_ = true;
  float pixelsPerUnitMultiplier_ = 1.f;
};

}  // namespace engine
