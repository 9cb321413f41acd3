/*
 * Reads and writes a position in one of three spaces, chosen at each call by rectPos and
 * worldSpace. value and SetValue must choose alike, or from would be measured in another space
 * than the one written.
 */
#include "toolkit/Tweening/TweenPosition.h"

#include "Engine/UI/UiRect.h"

TweenPosition* TweenPosition::Begin(engine::GameObject* go, float duration, glm::vec3 position, float delay) {
  return Begin(go, duration, position, false, delay);
}

TweenPosition* TweenPosition::Begin(engine::GameObject* go, float duration, glm::vec3 position, bool worldSpace,
                                    float delay) {
  auto* tween = UITweener::Begin<TweenPosition>(go, duration, delay);
  if (!tween) return nullptr;
  // Must come before value(), which reads the flag to decide whether from is a world or a local
  // position.
  tween->worldSpace = worldSpace;
  tween->from = tween->value();
  tween->to = position;
  tween->EndAtOnceWithoutDuration();
  return tween;
}

glm::vec3 TweenPosition::value() {
  if (rectPos)
    if (auto* rect = gameObject().GetComponent<engine::UiRect>())
      return glm::vec3(rect->anchoredPosition(), transform().localPosition.z);
  return worldSpace ? transform().position() : transform().localPosition;
}

void TweenPosition::SetValue(const glm::vec3& position) {
  if (rectPos)
    if (auto* rect = gameObject().GetComponent<engine::UiRect>()) {
      // Drops z; the transform keeps its own, which value() reports.
      rect->SetAnchoredPosition(glm::vec2(position));
      return;
    }
  if (worldSpace)
    transform().SetPosition(position);
  else
    transform().localPosition = position;
}
