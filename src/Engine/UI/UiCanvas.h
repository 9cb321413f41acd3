#pragma once
// A canvas: the root of a tree of UI rectangles that is laid out, hit and
// drawn together.
//
// A root canvas covers the screen: its rectangle is the screen divided by
// its scale factor, its transform scales it back, so its world space is the
// screen in pixels (origin at the lower left). In camera mode it lays out in
// pixels just the same; its camera is only the one its pointer events
// report and the one other code uses to map points to and from the screen,
// so a point moved from one canvas to another lands exactly.
//
// Canvases below another one follow their root's scale; one that overrides
// sorting is drawn and hit in its own place by its sorting order.
//
// Order, back to front: camera-mode canvases, then overlay canvases; each by
// sorting order, then hierarchy order. Inside a canvas: hierarchy order,
// parents before children.

#include <vector>

#include "Engine/UI/UiBehaviour.h"

namespace engine {

class Camera;
class Runtime;

class UiCanvas : public UiBehaviour {
 public:
  enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas drawn in its own place by its sorting order.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // The root canvas's scale: screen pixels per canvas unit.
  float scaleFactor() const;
  // Sets a root canvas's scale (a scaler writes it every canvas update).
  void SetScaleFactor(float scale);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  // No enabled canvas above.
  bool isRootCanvas() const;
  UiCanvas& rootCanvas();
  const UiCanvas& rootCanvas() const;
  // The canvas that draws this one's content in its own sorting place:
  // itself when root or overriding sorting, else the nearest one above that is.
  const UiCanvas& sortingCanvas() const;
  // The camera pointer events on this canvas report: the world camera in
  // camera mode, none for an overlay.
  const Camera* eventCamera() const;

  // Root canvases follow the screen (and their scalers); the canvas update
  // runs this first.
  void ApplyScreen();

  // The nearest enabled canvas at or above the object, or null.
  static UiCanvas* Of(const GameObject& object);
  // Enabled canvases of the runtime in the order they were enabled.
  static std::vector<UiCanvas*> All(Runtime& runtime);
  // Sorting canvases (roots and overriding ones), back to front.
  static std::vector<UiCanvas*> SortingCanvases(Runtime& runtime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  WeakRef<Camera> worldCamera_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.f;
  float referencePixelsPerUnit_ = 100.f;
};

// Sets a root canvas's scale factor from the screen size against a
// reference resolution: match 0 follows the width, 1 the height, values
// between blend the two on a logarithmic scale.
class UiScaler : public UiBehaviour {
 public:
  enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;
  float constantScaleFactor = 1.f;  // ConstantPixelSize
  float referencePixelsPerUnit = 100.f;

  float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine
