#pragma once
// Resizes its UI rectangle (width, height) keeping its anchors; after each
// change the layout of the parent rectangle is rebuilt at once. The factor
// is not clamped.

#include <glm/glm.hpp>

#include "toolkit/Tweening/UITweener.h"

class TweenRectTran : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenRectTran";

  glm::vec2 from{0.f};
  glm::vec2 to{0.f};

  // The size's x and y are used; worldSpace is accepted and not used.
  static TweenRectTran* Begin(engine::GameObject* go, float duration, glm::vec3 size, bool worldSpace = false,
                              float delay = 0.f);

  // The rectangle's size (zero without a rectangle).
  glm::vec2 value() const;
  void SetValue(glm::vec2 size);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

 protected:
  void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(from * (1.f - factor) + to * factor); }
};
