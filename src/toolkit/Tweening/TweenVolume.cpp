#include "toolkit/Tweening/TweenVolume.h"

float TweenVolume::value() const {
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  return source ? source->volume : 0.f;
}

void TweenVolume::SetValue(float volume) {
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) return;
  source->volume = volume;
  source->SetEnabled(volume > 0.01f);
}
