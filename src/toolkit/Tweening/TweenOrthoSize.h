#pragma once
// Zooms the camera on its object (its orthographic size). The factor is not
// clamped.

#include "toolkit/Tweening/ValueTween.h"

class TweenOrthoSize : public ValueTween<float> {
 public:
  static constexpr const char* kTypeName = "TweenOrthoSize";
  TweenOrthoSize() : ValueTween(1.f, 1.f) {}

  // The camera's orthographic size (0 without a camera).
  float value() override;
  void SetValue(const float& size) override;
};
