/*
 * Keeps a list of a runtime's enabled canvases, fits the root ones to the screen and answers which
 * canvas an object belongs to. Canvases join the list in OnEnable and leave it in OnDisable; the
 * canvas update calls ApplyScreen on them before layout. Root, sorting and nearest canvas are
 * found by walking the parents on each call, with nothing cached, so reparenting or disabling a
 * canvas shows in the next answer.
 */
#include "Engine/UI/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UiCanvasPass.h"

namespace engine {
namespace {

// The enabled canvases of one runtime; the canvas update sizes the roots.
struct CanvasList {
  explicit CanvasList(Runtime& runtime) {
    CanvasUpdateRegistry::Of(runtime).SetBeforeLayout([this] {
      // A copy, so that a canvas enabled or disabled during the loop cannot disturb the iteration.
      const std::vector<UiCanvas*> now = canvases;
      for (UiCanvas* c : now) c->ApplyScreen();
    });
  }
  std::vector<UiCanvas*> canvases;
};

void CollectSorting(GameObject& object, std::vector<UiCanvas*>& out) {
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  // A canvas that sorts with one above it is not listed, but its children are still walked, as an
  // overriding canvas may sit deeper.
  if (UiCanvas* c = object.GetComponent<UiCanvas>())
    if (c->isActiveAndEnabled() && &c->sortingCanvas() == c) out.push_back(c);
  for (GameObject* child : object.children()) CollectSorting(*child, out);
}

}  // namespace

void UiCanvas::SetWorldCamera(Camera* camera) { worldCamera_ = WeakRef<Camera>(camera); }

float UiCanvas::scaleFactor() const {
  const UiCanvas& root = rootCanvas();
  return root.scaleFactor_;
}

void UiCanvas::SetScaleFactor(float scale) {
  // Zero and negative scales are ignored, because ApplyScreen divides by this value.
  if (scale > 0) scaleFactor_ = scale;
}

bool UiCanvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  return !parent || !Of(*parent);
}

UiCanvas& UiCanvas::rootCanvas() {
  // Does not stop at the first canvas found: the last enabled one on the way up, the outermost,
  // wins.
  UiCanvas* root = this;
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (UiCanvas* c = o->GetComponent<UiCanvas>(); c && c->isActiveAndEnabled()) root = c;
  return *root;
}

const UiCanvas& UiCanvas::rootCanvas() const { return const_cast<UiCanvas*>(this)->rootCanvas(); }

const UiCanvas& UiCanvas::sortingCanvas() const {
  if (isRootCanvas() || overrideSorting_) return *this;
  // Not being a root means Of found an enabled canvas above, so the result is not null here.
  return Of(*gameObject().parent())->sortingCanvas();
}

const Camera* UiCanvas::eventCamera() const {
  const UiCanvas& root = rootCanvas();
  return root.renderMode_ == RenderMode::ScreenSpaceCamera ? root.worldCamera_.get() : nullptr;
}

void UiCanvas::ApplyScreen() {
  if (!isActiveAndEnabled() || !isRootCanvas()) return;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (const UiScaler* scaler = gameObject().GetComponent<UiScaler>(); scaler && scaler->isActiveAndEnabled()) {
    SetScaleFactor(scaler->ScaleFor(screen));
    referencePixelsPerUnit_ = scaler->referencePixelsPerUnit;
  }
  UiRect& rect = rectTransform();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  // On a 1080x1920 screen with scale 2 the rectangle is 540x960; scaled by 2 and centred at (540,
  // 960) it covers the screen with its lower left corner at (0, 0).
  rect.SetSizeDelta(screen / scaleFactor_);
  Transform& t = transform();
  t.localPosition = glm::vec3(screen * 0.5f, 0.f);
  t.localRotation = glm::quat(1, 0, 0, 0);
  t.localScale = glm::vec3(scaleFactor_, scaleFactor_, 1.f);
}

UiCanvas* UiCanvas::Of(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (UiCanvas* c = o->GetComponent<UiCanvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<UiCanvas*> UiCanvas::All(Runtime& runtime) { return runtime.Service<CanvasList>().canvases; }

std::vector<UiCanvas*> UiCanvas::SortingCanvases(Runtime& runtime) {
  std::vector<UiCanvas*> out;
  if (runtime.Service<CanvasList>().canvases.empty()) return out;
  for (GameObject* object : runtime.Objects())
    if (!object->parent()) CollectSorting(*object, out);
  // False sorts before true, so camera-mode canvases come first. The stable sort then leaves equal
  // orders in the hierarchy order in which they were collected.
  auto rank = [](const UiCanvas* c) { return c->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay; };
  std::stable_sort(out.begin(), out.end(), [&](const UiCanvas* a, const UiCanvas* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a->sortingOrder() < b->sortingOrder();
  });
  return out;
}

void UiCanvas::OnEnable() {
  EventSystem::Of(gameObject().runtime());  // pointers reach the UI from now on
  UiCanvasPass::Install();
  auto& list = gameObject().runtime().Service<CanvasList>().canvases;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  ApplyScreen();
}

void UiCanvas::OnDisable() { std::erase(gameObject().runtime().Service<CanvasList>().canvases, this); }

// A canvas that has become a root takes the screen's size at once; one now nested is left as it
// is.
void UiCanvas::OnTransformParentChanged() { ApplyScreen(); }

float UiScaler::ScaleFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  // With reference 1080x1920 and screen 2160x1920 the logarithms are 1 and 0: match 0 gives scale
  // 2, match 1 gives 1 and match 0.5 gives about 1.41.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
