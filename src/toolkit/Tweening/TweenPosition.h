#pragma once
// Moves its object: with rectPos and a UI rectangle, the anchored position
// (x, y); otherwise the world position when worldSpace, else the local one.
// The factor is not clamped: a curve that overshoots carries it past `to`.

#include <glm/glm.hpp>

#include "toolkit/Tweening/ValueTween.h"

class TweenPosition : public ValueTween<glm::vec3> {
 public:
  static constexpr const char* kTypeName = "TweenPosition";
  TweenPosition() : ValueTween(glm::vec3(0.f), glm::vec3(0.f)) {}

  bool worldSpace = false;
  bool rectPos = false;

  static TweenPosition* Begin(engine::GameObject* go, float duration, glm::vec3 position, float delay = 0.f);
  static TweenPosition* Begin(engine::GameObject* go, float duration, glm::vec3 position, bool worldSpace,
                              float delay = 0.f);

  glm::vec3 value() override;
  void SetValue(const glm::vec3& position) override;
};
