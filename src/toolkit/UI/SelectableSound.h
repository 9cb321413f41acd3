#pragma once
// Plays a sound when its object is clicked, whether or not the control is
// interactable, while the sound manager's sound switch is on (nothing
// without a sound manager).

#include "Engine/Audio/AudioClip.h"
#include "Engine/GameObject.h"
#include "Engine/UI/PointerEvents.h"

class SelectableSound : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::AudioClipRef sound;

  void OnPointerClick(engine::PointerEventData& data) override;
};
