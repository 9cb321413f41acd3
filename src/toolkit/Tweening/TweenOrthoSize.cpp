/*
 * Looks the camera up at every call; without one, reads give 0 and writes do nothing.
 */
#include "toolkit/Tweening/TweenOrthoSize.h"

#include "Engine/Render/Camera.h"

float TweenOrthoSize::value() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  return camera ? camera->orthographicSize : 0.f;
}

void TweenOrthoSize::SetValue(const float& size) {
  if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->orthographicSize = size;
}
