/*
 * Reads and writes the size of the UI rectangle, looked up at each call; without one the size is
 * zero and writes do nothing.
 */
#include "toolkit/Tweening/TweenRectTran.h"

#include "Engine/UI/Layout.h"
#include "Engine/UI/UiRect.h"

TweenRectTran* TweenRectTran::Begin(engine::GameObject* go, float duration, glm::vec3 size, bool /*worldSpace*/,
                                    float delay) {
  return BeginTo<TweenRectTran>(go, duration, delay, glm::vec2(size));
}

glm::vec2 TweenRectTran::value() {
  auto* rect = gameObject().GetComponent<engine::UiRect>();
  return rect ? rect->size() : glm::vec2(0.f);
}

void TweenRectTran::SetValue(const glm::vec2& size) {
  auto* rect = gameObject().GetComponent<engine::UiRect>();
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
  // Runs after both axes are set, so the parent's layout never sees a new width with an old
  // height.
  if (engine::UiRect* parent = rect->parentUiRect()) engine::Layout::RebuildNow(*parent);
}
