#pragma once
// Fades the volume of the audio source on its object; the source is enabled
// only while its volume is above 0.01. The factor is not clamped (the
// source keeps its volume within 0..1 when it plays).

#include "Engine/Audio/AudioSource.h"
#include "toolkit/Tweening/UITweener.h"

class TweenVolume : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenVolume";

  float from = 0.f;
  float to = 1.f;

  // The source's volume (0 without a source).
  float value() const;
  void SetValue(float volume);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(from * (1.f - factor) + to * factor); }
};
