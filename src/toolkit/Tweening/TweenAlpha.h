#pragma once
// Fades the alpha of the first of these on its object: a UI group, a UI
// graphic, a world sprite; failing all, a UI graphic below it. The factor is
// clamped to 0..1.

#include "Engine/Render/Sprite2D.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"
#include "toolkit/Tweening/ValueTween.h"

class TweenAlpha : public ValueTween<float, true> {
 public:
  static constexpr const char* kTypeName = "TweenAlpha";
  TweenAlpha() : ValueTween(1.f, 1.f) {}

  // From the current alpha to the given one; a duration of 0 or less
  // applies it at once.
  static TweenAlpha* Begin(engine::GameObject* go, float duration, float alpha, float delay = 0.f);

  // The target's alpha (1 without a target).
  float value() override;
  void SetValue(const float& alpha) override;

 private:
  void Cache();
  engine::WeakRef<engine::UiGroup> group_;
  engine::WeakRef<engine::UiGraphic> graphic_;
  engine::WeakRef<engine::Sprite2D> sprite_;
  bool cached_ = false;
};
