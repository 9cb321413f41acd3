#pragma once
// Scales its object (the local scale). The factor is not clamped.

#include <glm/glm.hpp>

#include "toolkit/Tweening/ValueTween.h"

class TweenScale : public ValueTween<glm::vec3> {
 public:
  static constexpr const char* kTypeName = "TweenScale";
  TweenScale() : ValueTween(glm::vec3(1.f), glm::vec3(1.f)) {}

  static TweenScale* Begin(engine::GameObject* go, float duration, glm::vec3 scale, float delay = 0.f);

  glm::vec3 value() override { return transform().localScale; }
  void SetValue(const glm::vec3& scale) override { transform().localScale = scale; }
};
