#pragma once
// Keeps an object at a fixed offset from a moving target (a weapon beside
// the hero, the shield on it): the offset is frozen when it attaches. Each
// axis can be left free, and the rotation can follow smoothly.

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

class TargetFollower : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> target;
  glm::vec3 offset{0.f};
  bool followHorizontal = true;
  bool followVertical = true;
  bool followRotation = false;
  float followRotationSpd = 4;

  // Freezes the offset to the target and follows it (nothing without a target).
  void Attach();
  bool isAttached() const { return isAttached_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool isAttached_ = false;
};
