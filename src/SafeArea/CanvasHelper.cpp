/*
 * Keeps a static list of live helpers whose first entry does the shared work: it watches the
 * screen and lends its rect size to the others. Awake enters a helper in the list and collects the
 * marked rectangles below it, and Start places them. Later placements come from a changed safe
 * area on a phone, or from code that sets offsetAnchor and calls ApplySafeArea. The rectangles are
 * held by weak reference, so one that is gone is skipped.
 */
#include "SafeArea/CanvasHelper.h"

#include <algorithm>

#include "Engine/UI/UiCanvas.h"
#include "SafeArea/SafeAreaHelper.h"

engine::Event<> CanvasHelper::onOrientationChange;
engine::Event<> CanvasHelper::onResolutionChange;
bool CanvasHelper::isLandscape = false;
std::vector<CanvasHelper*> CanvasHelper::helpers_;
bool CanvasHelper::screenChangeVarsInitialized_ = false;
engine::ScreenOrientation CanvasHelper::lastOrientation_ = engine::ScreenOrientation::Portrait;
glm::vec2 CanvasHelper::lastResolution_{0.f};
engine::Rect CanvasHelper::lastSafeArea_;

namespace {

glm::vec2 ScreenSize() {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

void CanvasHelper::Awake() {
  // The search keeps each helper in the list once. The order matters, since the front entry is the
  // one that watches the screen and answers GetCanvasSize.
  if (std::find(helpers_.begin(), helpers_.end(), this) == helpers_.end()) helpers_.push_back(this);
  canvas_ = engine::WeakRef<engine::UiCanvas>(engine::UiCanvas::Of(gameObject()));
  for (SafeAreaHelper* marked : gameObject().GetComponentsInChildren<SafeAreaHelper>())
    AddSafeAreaHelper(marked->rectTransform());
  // Recording the present screen here keeps the first WatchScreen from reporting a change that
  // never happened.
  if (!screenChangeVarsInitialized_) {
    lastOrientation_ = engine::Screen::orientation();
    lastResolution_ = ScreenSize();
    lastSafeArea_ = engine::Screen::safeArea();
    screenChangeVarsInitialized_ = true;
  }
}

void CanvasHelper::OnDestroy() {
  // If the front helper goes, the next oldest moves to the front and takes over the watch with the
  // values recorded so far.
  std::erase(helpers_, this);
  // The last canvas gone: a new one records the screen afresh.
  if (helpers_.empty()) screenChangeVarsInitialized_ = false;
}

void CanvasHelper::Update() {
  if (!helpers_.empty() && helpers_.front() == this) WatchScreen();
}

void CanvasHelper::WatchScreen() {
  if (engine::Screen::isMobile()) {
    if (engine::Screen::orientation() != lastOrientation_) {
      // The new values and isLandscape are stored before the event fires, so listeners read the
      // new state and the next frame does not fire again.
      lastOrientation_ = engine::Screen::orientation();
      lastResolution_ = ScreenSize();
      isLandscape = lastOrientation_ == engine::ScreenOrientation::Landscape;
      onOrientationChange.Invoke();
    }
    if (engine::Screen::safeArea() != lastSafeArea_) {
      lastSafeArea_ = engine::Screen::safeArea();
      // The loop walks a copy, so a change to helpers_ while the helpers re-apply does not disturb
      // the iteration.
      const std::vector<CanvasHelper*> all = helpers_;
      for (CanvasHelper* helper : all)
        if (!helper->isDestroyed()) helper->ApplySafeArea();
    }
    return;
  }
  if (ScreenSize() != lastResolution_) {
    lastResolution_ = ScreenSize();
    // A square window counts as portrait: 800 x 800 gives false.
    isLandscape = lastResolution_.x > lastResolution_.y;
    onResolutionChange.Invoke();
  }
}

void CanvasHelper::AddSafeAreaHelper(engine::UiRect& rect) {
  safeAreaTransform_.push_back(engine::WeakRef<engine::UiRect>(&rect));
}

void CanvasHelper::RemoveSafeAreaHelper(engine::UiRect& rect) {
  // An expired reference yields null and so never matches. One call removes one entry, the first
  // that matches.
  const auto it = std::find_if(safeAreaTransform_.begin(), safeAreaTransform_.end(),
                               [&](const engine::WeakRef<engine::UiRect>& r) { return r.get() == &rect; });
  if (it != safeAreaTransform_.end()) safeAreaTransform_.erase(it);
}

glm::vec2 CanvasHelper::GetCanvasSize() {
  if (helpers_.empty()) return glm::vec2(0.f);
  return helpers_.front()->rectTransform().rect().size();
}

// On a 1000 x 2000 screen with a safe area from y 0 to 1900, the centre lies at 950 against 1000,
// which gives a y of -50.
glm::vec2 CanvasHelper::GetSafeAreaPosition() { return engine::Screen::safeArea().center() - ScreenSize() * 0.5f; }

glm::vec2 CanvasHelper::GetSafeAreaSize() { return engine::Screen::safeArea().size(); }

glm::vec2 CanvasHelper::CanvasPixels() const {
  // The root canvas covers the screen: its size in pixels is its rect times
  // its scale. Without a canvas, the screen.
  if (const engine::UiCanvas* canvas = canvas_.get()) {
    const engine::UiCanvas& root = canvas->rootCanvas();
    // For example, a root rect 540 wide at scale 2 is 1080 pixels wide.
    return root.rectTransform().rect().size() * root.scaleFactor();
  }
  return ScreenSize();
}

void CanvasHelper::ApplySafeArea() {
  // Nested canvases take the first canvas's size.
  const glm::vec2 size = GetCanvasSize();
  engine::UiRect& own = rectTransform();
  own.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
  own.SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
  for (size_t i = safeAreaTransform_.size(); i-- > 0;)
    if (engine::UiRect* rect = safeAreaTransform_[i].get()) ApplySafeArea(*rect);
}

void CanvasHelper::ApplySafeArea(engine::UiRect& child) {
  const engine::Rect s = engine::Screen::safeArea();
  const glm::vec4 inset = offsetAnchor;
  const glm::vec2 pixels = CanvasPixels();
  // Written as a negated "greater than" so that NaN is caught as well as zero and negative sizes;
  // the divisions below need a positive size.
  if (!(pixels.x > 0) || !(pixels.y > 0)) return;
  // Anchors are fractions of the canvas. With 1000 x 2000 pixels, a safe area from y 100 to 1900
  // and a bottom inset of 150, the y anchors are 250 / 2000 = 0.125 and 1900 / 2000 = 0.95.
  child.SetAnchors({(s.x + inset.x) / pixels.x, (s.y + inset.y) / pixels.y},
                   {(s.x + s.width - inset.z) / pixels.x, (s.y + s.height - inset.w) / pixels.y});
}
