#pragma once
// Moves its object: with rectPos and a UI rectangle, the anchored position
// (x, y); otherwise the world position when worldSpace, else the local one.
// The factor is not clamped: a curve that overshoots carries it past `to`.

#include <glm/glm.hpp>

#include "toolkit/Tweening/UITweener.h"

class TweenPosition : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenPosition";

  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
  bool worldSpace = false;
  bool rectPos = false;

  static TweenPosition* Begin(engine::GameObject* go, float duration, glm::vec3 position, float delay = 0.f);
  static TweenPosition* Begin(engine::GameObject* go, float duration, glm::vec3 position, bool worldSpace,
                              float delay = 0.f);

  glm::vec3 value() const;
  void SetValue(glm::vec3 position);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
