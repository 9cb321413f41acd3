#pragma once
// The joystick's arrow: it turns toward the stick's direction, fades in
// within 0.1 s while the stick is pushed and out within 0.1 s when it is
// let go (real time: it fades while the battle is paused as well).
//
// Main thread only.

#include "Engine/UI/UiBehaviour.h"

class Joystick;
namespace engine {
class UiRect;
}

class PelkoJoystickIndicator : public engine::UiBehaviour {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  // The arrow (turned about its own pivot); its pictures fade.
  engine::WeakRef<engine::UiRect> visualIndicator;
  engine::WeakRef<Joystick> joystick;

  float alpha() const { return alpha_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);

  float alpha_ = 0.f;
};
