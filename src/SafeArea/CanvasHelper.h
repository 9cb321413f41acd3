#pragma once
// Sits on a canvas and keeps its safe-area rectangles (marked by
// SafeAreaHelper) anchored to the screen's safe area, shrunk by an inset per
// edge in pixels (offsetAnchor: left, bottom, right, top), so that content
// stays clear of notches, rounded corners and the ad banner.
//
// The first live helper watches the screen every frame: on a phone the
// orientation (onOrientationChange) and the safe area (every helper
// re-applied), elsewhere the window size (onResolutionChange). The watched
// values are kept while any helper lives.
//
// Main thread only.

#include <vector>

#include "Engine/Event.h"
#include "Engine/Rect.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {
class UiCanvas;
}

class CanvasHelper : public engine::UiBehaviour {
 public:
  glm::vec4 offsetAnchor{0.f};

  static engine::Event<> onOrientationChange;
  static engine::Event<> onResolutionChange;
  static bool isLandscape;
  // Every live helper in creation order.
  static const std::vector<CanvasHelper*>& helpers() { return helpers_; }

  // Resizes this helper's rect to the canvas size, then places every
  // registered safe-area rectangle.
  void ApplySafeArea();
  // Anchors the rectangle to the safe area less the inset; its offsets stay.
  // A canvas of no width or height keeps the anchors as they are.
  void ApplySafeArea(engine::UiRect& child);
  void AddSafeAreaHelper(engine::UiRect& rect);
  void RemoveSafeAreaHelper(engine::UiRect& rect);
  const std::vector<engine::WeakRef<engine::UiRect>>& safeAreaTransform() const { return safeAreaTransform_; }

  // The first helper's rect size; zero without helpers.
  static glm::vec2 GetCanvasSize();
  // The safe area's centre less the screen's, in pixels.
  static glm::vec2 GetSafeAreaPosition();
  static glm::vec2 GetSafeAreaSize();

 protected:
  void Awake() override;
  void Start() override { ApplySafeArea(); }
  void Update() override;
  void OnDestroy() override;

 private:
  void WatchScreen();
  glm::vec2 CanvasPixels() const;

  engine::WeakRef<engine::UiCanvas> canvas_;
  std::vector<engine::WeakRef<engine::UiRect>> safeAreaTransform_;

  static std::vector<CanvasHelper*> helpers_;
  static bool screenChangeVarsInitialized_;
  static engine::ScreenOrientation lastOrientation_;
  static glm::vec2 lastResolution_;
  static engine::Rect lastSafeArea_;
};
