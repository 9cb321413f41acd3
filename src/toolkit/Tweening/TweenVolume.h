#pragma once
// Fades the volume of the audio source on its object; the source is enabled
// only while its volume is above 0.01. The factor is not clamped (the
// source keeps its volume within 0..1 when it plays).

#include "toolkit/Tweening/ValueTween.h"

class TweenVolume : public ValueTween<float> {
 public:
  static constexpr const char* kTypeName = "TweenVolume";
  TweenVolume() : ValueTween(0.f, 1.f) {}

  // The source's volume (0 without a source).
  float value() override;
  void SetValue(const float& volume) override;
};
