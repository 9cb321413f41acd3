#pragma once
// Resizes its UI rectangle (width, height) keeping its anchors; after each
// change the layout of the parent rectangle is rebuilt at once. The factor
// is not clamped.

#include <glm/glm.hpp>

#include "toolkit/Tweening/ValueTween.h"

class TweenRectTran : public ValueTween<glm::vec2> {
 public:
  static constexpr const char* kTypeName = "TweenRectTran";
  TweenRectTran() : ValueTween(glm::vec2(0.f), glm::vec2(0.f)) {}

  // The size's x and y are used; worldSpace is accepted and not used.
  static TweenRectTran* Begin(engine::GameObject* go, float duration, glm::vec3 size, bool worldSpace = false,
                              float delay = 0.f);

  // The rectangle's size (zero without a rectangle).
  glm::vec2 value() override;
  void SetValue(const glm::vec2& size) override;
};
