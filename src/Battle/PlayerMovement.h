#pragma once
// The hero's movement from the move action, which the on-screen joystick
// feeds (its control is the virtual stick the action is bound to). The
// first move input of a battle starts its clock; later inputs only move.
// The hero walks at its move speed in the input's direction, whatever the
// input's length, stays 0.5 inside the map, and does not walk while a skill
// dashes it (the input still turns it and plays footsteps). Releasing the
// stick performs the action with zero, which stops it. The visual faces the
// way the hero walks and runs while the stick is pushed.

#include <array>

#include <glm/vec2.hpp>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Input/InputAction.h"

class DonViChienDau;
class UnitVisual;

class PlayerMovement : public engine::Component {
 public:
  static constexpr float kMapMargin = 0.5f;
  static constexpr float kFootstepSeconds = 0.3f;
  static constexpr float kFootstepVolume = 0.3f;
  static constexpr int kFootstepCount = 7;
  // The footstep clips: this followed by 1 ... 7.
  static constexpr std::string_view kFootstepClip = "sfx/footstep_";

  engine::WeakRef<engine::GameObject> body;  // what is moved: the hero's root (its own object when not set)
  engine::InputAction actionMove{"Move", engine::InputAction::Type::Value};
  float moveSpeed = 3;  // world units per second; set from the hero's stats
  engine::WeakRef<UnitVisual> visual;  // found on the object or below it when not set
  bool IsDashing = false;
  glm::vec2 MoveInput{0.f};
  std::array<engine::AudioClipRef, kFootstepCount> FootSoundClip{};

  PlayerMovement();

  void SetSpeed(float speed) { moveSpeed = speed; }
  void ClearInput() { MoveInput = glm::vec2(0.f); }
  // A new value of the move input (zero when released).
  void OnMove(glm::vec2 value);
  void Move(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PrepareFootsteps();
  void Footstep();

  engine::WeakRef<DonViChienDau> unit_;
  engine::WeakRef<engine::AudioSource> footSource_;
  float footCooldown_ = 0;
  int performedId_ = 0;
};
