#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle.
//
// The anchors (minimum and maximum, as fractions of the parent's rectangle)
// mark the part of the parent the rectangle follows: equal anchors pin it to
// a point, different ones stretch it with the parent. sizeDelta is how much
// larger than the anchor area it is; anchoredPosition is where its pivot sits
// from the anchor reference point, the point of the anchor area at the
// pivot's fractions. The object's transform holds the resulting local
// position: writing transform().localPosition moves the rectangle and
// anchoredPosition reads back from it.
//
// Coordinates are y-up. Under a screen canvas, world space is the screen in
// pixels with the origin at its lower left corner.
//
// Changing a rectangle's size or pivot keeps the anchoredPosition of every
// rectangle below it; rectangles whose local rectangle changed tell the UI
// behaviours on their object (UiBehaviour::OnRectSizeChanged). Re-parenting
// keeps the local transform, as for any object.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"
#include "Engine/UI/CanvasUpdateRegistry.h"

namespace engine {

class Camera;

enum class Axis : uint8_t { Horizontal = 0, Vertical = 1 };
enum class RectEdge : uint8_t { Left, Right, Top, Bottom };

// Properties of a rectangle that a layout component controls.
enum DrivenProperty : uint32_t {
  kDrivenNone = 0,
  kDrivenAnchoredPositionX = 1u << 0,
  kDrivenAnchoredPositionY = 1u << 1,
  kDrivenAnchorMinX = 1u << 2,
  kDrivenAnchorMinY = 1u << 3,
  kDrivenAnchorMaxX = 1u << 4,
  kDrivenAnchorMaxY = 1u << 5,
  kDrivenSizeDeltaX = 1u << 6,
  kDrivenSizeDeltaY = 1u << 7,
  kDrivenPivotX = 1u << 8,
  kDrivenPivotY = 1u << 9,
  kDrivenAnchoredPosition = kDrivenAnchoredPositionX | kDrivenAnchoredPositionY,
  kDrivenAnchors = kDrivenAnchorMinX | kDrivenAnchorMinY | kDrivenAnchorMaxX | kDrivenAnchorMaxY,
  kDrivenSizeDelta = kDrivenSizeDeltaX | kDrivenSizeDeltaY,
  kDrivenPivot = kDrivenPivotX | kDrivenPivotY,
};

class UiRect : public Component {
 public:
  // A new object with a rectangle, under the parent when one is given, at
  // its anchors (anchored position zero). A rectangle added to an object
  // directly keeps the object's local position.
  static UiRect& Create(std::string name, GameObject* parent = nullptr);
  static UiRect& Create(std::string name, UiRect& parent) { return Create(std::move(name), &parent.gameObject()); }

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);
  // Distances of the lower left and upper right corners from the anchor
  // area's corners.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Stretches over the whole parent (anchors 0 and 1, no offsets).
  void Stretch();

  // The rectangle in the object's local space (the pivot at the origin).
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // The parent's local rectangle, or an empty one at the origin without a
  // rectangle above.
  Rect parentRect() const;
  UiRect* parentUiRect() const;

  // Lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> LocalCorners() const;
  std::array<glm::vec3, 4> WorldCorners() const;
  // The rectangle of the world corners (for unrotated rectangles, the
  // rectangle itself in world space).
  Rect WorldRect() const;
  glm::mat4 LocalToWorld() const { return transform().LocalToWorld(); }
  glm::mat4 WorldToLocal() const { return glm::inverse(transform().LocalToWorld()); }
  glm::vec2 WorldToLocalPoint(glm::vec3 world) const;
  // The local point under a screen point, seen through a canvas's camera
  // (canvases lay out in screen pixels, so the camera changes nothing);
  // false when the rectangle is collapsed (scaled to nothing).
  bool ScreenPointToLocal(glm::vec2 screen, const Camera* camera, glm::vec2& local) const;
  // The screen point of a local point.
  glm::vec2 LocalToScreenPoint(glm::vec2 local) const;

  // Sets the size along the axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins the rectangle to one edge of the parent at the inset, with the size.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The driven-properties record (see DrivenRects).
  uint32_t drivenProperties() const { return driven_; }
  const Component* drivenBy() const { return drivenBy_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class DrivenRects;
  friend class Layout;
  // This rectangle as the root of a queued layout rebuild.
  class LayoutRoot : public ICanvasElement {
   public:
    explicit LayoutRoot(UiRect& rect) : rect_(rect) {}
    void Rebuild(CanvasUpdate phase) override;
    GameObject* elementObject() const override { return &rect_.gameObject(); }

   private:
    UiRect& rect_;
  };
  struct Kept {
    UiRect* rect;
    glm::vec2 anchored;
    Rect local;
  };
  glm::vec2 AnchorReference(const Rect& parent) const;
  void SetLocalXY(glm::vec2 xy);
  // Applies a change of anchors, pivot or size delta: descendants keep their
  // anchored positions, and every rectangle whose local rectangle changed
  // tells its behaviours.
  template <class F>
  void ChangeGeometry(F&& change);
  void CollectDescendants(std::vector<Kept>& out) const;
  void NotifySizeChanged();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f};
  uint32_t driven_ = kDrivenNone;
  const Component* drivenBy_ = nullptr;
  LayoutRoot layoutRoot_{*this};
};

// The record of which properties of which rectangles a layout component
// controls. Cleared and filled again on each layout pass; a rectangle
// remembers its driver and the properties while recorded.
class DrivenRects {
 public:
  DrivenRects() = default;
  DrivenRects(const DrivenRects&) = delete;
  DrivenRects& operator=(const DrivenRects&) = delete;
  ~DrivenRects() { Clear(); }

  void Add(const Component& driver, UiRect& rect, uint32_t properties);
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    WeakRef<UiRect> rect;
    const Component* driver;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
