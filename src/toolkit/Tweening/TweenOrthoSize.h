#pragma once
// Zooms the camera on its object (its orthographic size). The factor is not
// clamped.

#include "Engine/Render/Camera.h"
#include "toolkit/Tweening/UITweener.h"

class TweenOrthoSize : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenOrthoSize";

  float from = 1.f;
  float to = 1.f;

  // The camera's orthographic size (0 without a camera).
  float value() const;
  void SetValue(float size);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(from * (1.f - factor) + to * factor); }
};
