/*
 * Converts between the stored quaternion and Euler degrees, going through radians for glm; the
 * slerp path in OnUpdate writes the rotation directly instead of through SetValue.
 */
#include "toolkit/Tweening/TweenRotation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

glm::vec3 TweenRotation::value() { return glm::degrees(glm::eulerAngles(transform().localRotation)); }

void TweenRotation::SetValue(const glm::vec3& eulerDegrees) { transform().localRotation = glm::quat(glm::radians(eulerDegrees)); }

void TweenRotation::OnUpdate(float factor, bool isFinished) {
  if (!quaternionLerp) {
    ValueTween::OnUpdate(factor, isFinished);
    return;
  }
  // This branch bypasses ValueTween's own clamp.
  const float f = std::clamp(factor, 0.f, 1.f);
  transform().localRotation = glm::slerp(glm::quat(glm::radians(from)), glm::quat(glm::radians(to)), f);
}
