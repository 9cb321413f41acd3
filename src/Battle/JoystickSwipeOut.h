#pragma once
// Recognises a flick of the joystick: a touch that lasts at most
// MaxTimeActive real seconds and is released at least MinValueActive
// radii from the centre raises the swipe with the stick's raw value; so
// does a push of the modifier input (a 2D value) to nearly full length
// (squared length 0.95 or more). The battle screen listens and acts on it.

#include <glm/vec2.hpp>

#include "Engine/Event.h"
#include "Engine/GameObject.h"
#include "Engine/Input/InputAction.h"

class Joystick;

class JoystickSwipeOut : public engine::Component {
 public:
  static constexpr float kMinModLengthSquared = 0.95f;

  float MaxTimeActive = 0.2f;
  float MinValueActive = 1.3f;
  // The modifier input; may be unbound.
  engine::InputAction swipeModAction{"SwipeMod", engine::InputAction::Type::Value};

  int AddSwipeListener(std::function<void(glm::vec2)> listener) { return onSwipe_.AddListener(std::move(listener)); }
  void RemoveSwipeListener(int id) { onSwipe_.RemoveListener(id); }
  float pressTime() const { return pressTime_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Event<glm::vec2> onSwipe_;
  float pressTime_ = 0;
  engine::WeakRef<Joystick> joystick_;
  int downId_ = 0, upId_ = 0, modId_ = 0;
};
