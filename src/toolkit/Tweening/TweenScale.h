#pragma once
// Scales its object (the local scale). The factor is not clamped.

#include <glm/glm.hpp>

#include "toolkit/Tweening/UITweener.h"

class TweenScale : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenScale";

  glm::vec3 from{1.f};
  glm::vec3 to{1.f};

  static TweenScale* Begin(engine::GameObject* go, float duration, glm::vec3 scale, float delay = 0.f);

  glm::vec3 value() const { return transform().localScale; }
  void SetValue(glm::vec3 scale) { transform().localScale = scale; }

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

 protected:
  void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(from * (1.f - factor) + to * factor); }
};
