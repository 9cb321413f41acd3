#include "toolkit/Tweening/TweenOrthoSize.h"

float TweenOrthoSize::value() const {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  return camera ? camera->orthographicSize : 0.f;
}

void TweenOrthoSize::SetValue(float size) {
  if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->orthographicSize = size;
}
