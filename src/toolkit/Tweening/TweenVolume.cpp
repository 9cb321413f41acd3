/*
 * Looks the audio source up on each call, so one added while the tween runs is picked up.
 */
#include "toolkit/Tweening/TweenVolume.h"

#include "Engine/Audio/AudioSource.h"

float TweenVolume::value() {
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  return source ? source->volume : 0.f;
}

void TweenVolume::SetValue(const float& volume) {
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) return;
  source->volume = volume;
  source->SetEnabled(volume > 0.01f);
}
