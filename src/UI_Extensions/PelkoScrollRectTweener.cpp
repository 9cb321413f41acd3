/*
 * Moves a scroll view over several frames by writing an eased normalised position in a coroutine.
 * The scroll calls all end in the Scroll that takes a duration, which records start and target,
 * locks the axes if asked and replaces a running glide. Glide then writes one position a frame,
 * and the axes are given back when it ends, is stopped or the component is disabled.
 */
#include "UI_Extensions/PelkoScrollRectTweener.h"

#include <cmath>
#include <numbers>

#include "Engine/Runtime.h"
#include "UI_Extensions/PelkoScrollRect.h"

namespace {
constexpr float kShortestGlide = 0.05f;
}

void PelkoScrollRectTweener::Awake() {
  scrollRect_ = engine::WeakRef<PelkoScrollRect>(gameObject().GetComponent<PelkoScrollRect>());
  if (PelkoScrollRect* view = scrollRect_.get()) {
    wasHorizontal = view->horizontal;
    wasVertical = view->vertical;
  }
}

glm::vec2 PelkoScrollRectTweener::GetCurrentPos() const {
  PelkoScrollRect* view = scrollRect_.get();
  return view ? view->normalizedPosition() : glm::vec2(0.f);
}

glm::vec2 PelkoScrollRectTweener::DeNormalize(glm::vec2 p) const {
  PelkoScrollRect* view = scrollRect_.get();
  engine::UiRect* content = view ? view->content() : nullptr;
  if (!content) return glm::vec2(0.f);
  const engine::Rect r = content->rect();
  return {p.x * r.width, p.y * r.height};
}

// Straight-line distance over speed: from (0, 1) to (0, 0) in content 2000 high is 2000 units, so
// 0.4 s at a speed of 5000.
float PelkoScrollRectTweener::GetScrollDuration(glm::vec2 target) const {
  if (!(moveSpeed > 0)) return 0.f;
  const glm::vec2 d = DeNormalize(GetCurrentPos()) - DeNormalize(target);
  return std::sqrt(d.x * d.x + d.y * d.y) / moveSpeed;
}

// Fast at first, slow at the end: half the time covers sin(45°), about 0.71 of the change. The
// duration must not be zero, which Glide's early exit ensures.
glm::vec2 PelkoScrollRectTweener::EaseVector(float currentTime, glm::vec2 start, glm::vec2 change, float duration) {
  return start + change * std::sin(currentTime / duration * std::numbers::pi_v<float> / 2);
}

void PelkoScrollRectTweener::ScrollHorizontal(float x) { ScrollHorizontal(x, GetScrollDuration({x, GetCurrentPos().y})); }

void PelkoScrollRectTweener::ScrollHorizontal(float x, float duration) { Scroll({x, GetCurrentPos().y}, duration); }

void PelkoScrollRectTweener::ScrollVertical(float y) { ScrollVertical(y, GetScrollDuration({GetCurrentPos().x, y})); }

void PelkoScrollRectTweener::ScrollVertical(float y, float duration) { Scroll({GetCurrentPos().x, y}, duration); }

void PelkoScrollRectTweener::Scroll(glm::vec2 target) { Scroll(target, GetScrollDuration(target)); }

void PelkoScrollRectTweener::Scroll(glm::vec2 target, float duration) {
  if (!scrollRect_ || !isActiveAndEnabled()) return;
  startPos = GetCurrentPos();
  targetPos = target;
  if (disableDragWhileTweening) LockScrollability();
  // Two glides would both write the position. Only the coroutine is stopped here, not StopScroll
  // called, because that would undo the lock just taken.
  if (glide_.running()) StopCoroutine(glide_);
  glide_ = StartCoroutine(Glide(duration));
}

void PelkoScrollRectTweener::LockScrollability() {
  PelkoScrollRect* view = scrollRect_.get();
  if (!view) return;
  view->horizontal = false;
  view->vertical = false;
  locked_ = true;
}

void PelkoScrollRectTweener::RestoreScrollability() {
  locked_ = false;
  PelkoScrollRect* view = scrollRect_.get();
  if (!view) return;
  view->horizontal = wasHorizontal;
  view->vertical = wasVertical;
}

void PelkoScrollRectTweener::Unlock() {
  if (disableDragWhileTweening) RestoreScrollability();
}

void PelkoScrollRectTweener::StopScroll() {
  if (glide_.running()) StopCoroutine(glide_);
  glide_ = {};
  Unlock();
}

void PelkoScrollRectTweener::OnDrag(engine::PointerEventData&) {
  if (!disableDragWhileTweening) StopScroll();
}

void PelkoScrollRectTweener::OnDisable() {
  // Tests the lock itself rather than disableDragWhileTweening, so the axes come back even if that
  // setting was changed during the glide.
  if (locked_) RestoreScrollability();
}

void PelkoScrollRectTweener::Write(glm::vec2 position) {
  PelkoScrollRect* view = scrollRect_.get();
  if (!view) return;
  view->SetNormalizedPosition(position.x, 0);
  view->SetNormalizedPosition(position.y, 1);
}

engine::Routine PelkoScrollRectTweener::Glide(float duration) {
  // Too short to be seen: there at once.
  if (!(duration >= kShortestGlide)) {
    Write(targetPos);
    Unlock();
    co_return;
  }
  const glm::vec2 offset = targetPos - startPos;
  float elapsed = 0;
  while (elapsed < duration) {
    // Time is added before the write, so the first step already moves the view.
    elapsed += static_cast<float>(gameObject().runtime().time().unscaledDeltaTime);
    Write(EaseVector(elapsed, startPos, offset, duration));
    co_await engine::NextFrame{};
  }
  // The last step may pass the end, where the sine falls again: with a duration of 0.1 and frames
  // of 0.03 it stops at 0.12, about 0.95 of the way. This write lands exactly on the target.
  Write(targetPos);
  Unlock();
}
