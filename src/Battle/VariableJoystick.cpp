/*
 * Places and shows the stick's background according to the mode and passes the input itself on to
 * the Joystick base. The background's first position, read once in Initialise, is the home to
 * which Fixed mode and every later enabling return it.
 */
#include "Battle/VariableJoystick.h"

#include <cmath>

void VariableJoystick::SetMoveThreshold(float value) { moveThreshold_ = std::abs(value); }

void VariableJoystick::ShowBackground(bool shown) {
  if (engine::UiRect* b = background.get()) b->gameObject().SetActive(shown);
}

void VariableJoystick::Initialise() {
  moveThreshold_ = std::abs(moveThreshold_);
  // Read before SetMode, which in Fixed mode writes this value back to the background.
  if (engine::UiRect* b = background.get()) fixedPosition_ = b->anchoredPosition();
  SetMode(joystickType);
  initialised_ = true;
  // The game has no editor: it always runs as on a device, where the stick
  // shows at its home position until the first touch.
  ShowBackground(true);
}

void VariableJoystick::Start() {
  Joystick::Start();
  if (!initialised_) Initialise();
}

void VariableJoystick::OnEnable() {
  Joystick::OnEnable();
  // Until Initialise has run, fixedPosition_ does not hold the home position yet and must not be
  // applied.
  if (!initialised_) return;
  if (engine::UiRect* b = background.get()) b->SetAnchoredPosition(fixedPosition_);
  ShowBackground(true);
}

void VariableJoystick::SetMode(JoystickType type) {
  joystickType = type;
  if (type == JoystickType::Fixed) {
    if (engine::UiRect* b = background.get()) b->SetAnchoredPosition(fixedPosition_);
    ShowBackground(true);
  } else {
    ShowBackground(false);
  }
}

void VariableJoystick::OnPointerDown(engine::PointerEventData& data) {
  if (!IsReady() || !Captures(data.pointerId)) return;
  if (joystickType != JoystickType::Fixed) {
    // The background moves before the base handles the press, so the base finds it already under
    // the finger.
    if (engine::UiRect* b = background.get()) b->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
    ShowBackground(true);
  }
  Joystick::OnPointerDown(data);
}

void VariableJoystick::OnPointerUp(engine::PointerEventData& data) {
  // Another finger lifting must not hide a stick that is still held.
  if (data.pointerId != CapturedPointer()) return;
  if (joystickType != JoystickType::Fixed) ShowBackground(false);
  Joystick::OnPointerUp(data);
}

void VariableJoystick::ProcessInput(float magnitude, glm::vec2 normalised, glm::vec2 radius,
                                    const engine::Camera* camera) {
  // The magnitude counts in radii: at 1.5 with a threshold of 1, the background moves half a
  // radius towards the finger.
  if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold_) {
    if (engine::UiRect* b = background.get())
      b->SetAnchoredPosition(b->anchoredPosition() + normalised * (magnitude - moveThreshold_) * radius);
  }
  Joystick::ProcessInput(magnitude, normalised, radius, camera);
}
