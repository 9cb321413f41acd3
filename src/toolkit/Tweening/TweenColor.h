#pragma once
// Blends the colour of a UI graphic (else a world sprite) on its object. The
// factor is clamped to 0..1.

#include "Engine/Render/Color.h"
#include "toolkit/Tweening/ValueTween.h"

class TweenColor : public ValueTween<engine::Color, true> {
 public:
  static constexpr const char* kTypeName = "TweenColor";
  TweenColor() : ValueTween(engine::Color::White(), engine::Color::White()) {}

  // The target's colour (white without a target).
  engine::Color value() override;
  void SetValue(const engine::Color& color) override;
};
