#pragma once
// Turns its object (the local rotation) between two sets of Euler angles in
// degrees, or with quaternionLerp along the shortest arc between the two
// rotations. The factor is clamped to 0..1.

#include <glm/glm.hpp>

#include "toolkit/Tweening/UITweener.h"

class TweenRotation : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenRotation";

  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
  bool quaternionLerp = false;

  // The local rotation as Euler angles in degrees.
  glm::vec3 value() const;
  void SetValue(glm::vec3 eulerDegrees);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
