#pragma once
// The hero's movement from the move input: the first input of a battle
// starts its clock; the hero walks at its move speed in the input's
// direction, whatever the input's length. Map bounds, facing and footsteps
// come with the hero.

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

class PlayerMovement : public engine::Component {
 public:
  float moveSpeed = 3;  // world units per second; set from the hero's stats
  bool IsDashing = false;
  glm::vec2 MoveInput{0.f};

  void SetSpeed(float speed) { moveSpeed = speed; }
  void ClearInput() { MoveInput = glm::vec2(0.f); }
  // A new value of the move input (zero when released).
  void OnMove(glm::vec2 value);
  void Move(float dt);

 protected:
  void Update() override;
};
