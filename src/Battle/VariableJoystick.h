#pragma once
// The battle's joystick with its three placements: Fixed stays at its home
// position; Floating appears under the finger that presses and hides when
// it lifts; Dynamic also trails the finger when it is dragged farther than
// moveThreshold radii, so the stick never runs out of reach. The battle
// screen sets the mode when it becomes active.

#include "Battle/Joystick.h"

enum class JoystickType : int { Fixed = 0, Floating = 1, Dynamic = 2 };

class VariableJoystick : public Joystick {
 public:
  JoystickType joystickType = JoystickType::Fixed;

  float MoveThreshold() const { return moveThreshold_; }
  void SetMoveThreshold(float value);
  glm::vec2 FixedPosition() const { return fixedPosition_; }

  void SetMode(JoystickType type);

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void ProcessInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, const engine::Camera* camera) override;

 private:
  void Initialise();
  void ShowBackground(bool shown);

  float moveThreshold_ = 1;
  glm::vec2 fixedPosition_{0.f};
  bool initialised_ = false;
};
