#pragma once
// Turns its object (the local rotation) between two sets of Euler angles in
// degrees, or with quaternionLerp along the shortest arc between the two
// rotations. The factor is clamped to 0..1.

#include <glm/glm.hpp>

#include "toolkit/Tweening/ValueTween.h"

class TweenRotation : public ValueTween<glm::vec3, true> {
 public:
  static constexpr const char* kTypeName = "TweenRotation";
  TweenRotation() : ValueTween(glm::vec3(0.f), glm::vec3(0.f)) {}

  bool quaternionLerp = false;

  // The local rotation as Euler angles in degrees.
  glm::vec3 value() override;
  void SetValue(const glm::vec3& eulerDegrees) override;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
