#include "toolkit/Tweening/TweenRotation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

glm::vec3 TweenRotation::value() const { return glm::degrees(glm::eulerAngles(transform().localRotation)); }

void TweenRotation::SetValue(glm::vec3 eulerDegrees) { transform().localRotation = glm::quat(glm::radians(eulerDegrees)); }

void TweenRotation::OnUpdate(float factor, bool /*isFinished*/) {
  const float f = std::clamp(factor, 0.f, 1.f);
  if (quaternionLerp)
    transform().localRotation = glm::slerp(glm::quat(glm::radians(from)), glm::quat(glm::radians(to)), f);
  else
    SetValue(from * (1.f - f) + to * f);
}
