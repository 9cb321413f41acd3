/*
 * Times each touch with pressTime_, which a press resets and Update advances, and judges it on
 * release. Modifier input reaches the same event without any timing.
 */
#include "Battle/JoystickSwipeOut.h"

#include <glm/geometric.hpp>

#include "Battle/Joystick.h"
#include "Engine/Time.h"

void JoystickSwipeOut::OnEnable() {
  joystick_ = gameObject().GetComponent<Joystick>();
  if (Joystick* joystick = joystick_.get()) {
    downId_ = joystick->AddPointerDownListener([this](engine::PointerEventData&) { pressTime_ = 0; });
    upId_ = joystick->AddPointerUpListener([this](engine::PointerEventData&) {
      const Joystick* stick = joystick_.get();
      const glm::vec2 raw = stick ? stick->RawInput() : glm::vec2(0.f);
      // Uses the raw value because the stick value is cut to length 1 and already zeroed on
      // release, so it could not reach 1.3.
      if (pressTime_ <= MaxTimeActive && glm::length(raw) >= MinValueActive) onSwipe_.Invoke(raw);
    });
  }
  modId_ = swipeModAction.performed.AddListener([this](const engine::InputAction& action) {
    const glm::vec2 v = action.ReadVec2();
    // Compares squared lengths: 0.95 corresponds to a length of about 0.975.
    if (glm::dot(v, v) >= kMinModLengthSquared) onSwipe_.Invoke(v);
  });
  swipeModAction.Enable();
}

void JoystickSwipeOut::OnDisable() {
  if (Joystick* joystick = joystick_.get()) {
    joystick->RemovePointerDownListener(downId_);
    joystick->RemovePointerUpListener(upId_);
  }
  swipeModAction.performed.RemoveListener(modId_);
  swipeModAction.Disable();
}

void JoystickSwipeOut::Update() { pressTime_ += static_cast<float>(engine::Time::unscaledDeltaTime()); }
