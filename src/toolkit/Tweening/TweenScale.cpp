/*
 * Starts a scale tween from the object's current scale through BeginTo.
 */
#include "toolkit/Tweening/TweenScale.h"

TweenScale* TweenScale::Begin(engine::GameObject* go, float duration, glm::vec3 scale, float delay) {
  return BeginTo<TweenScale>(go, duration, delay, scale);
}
