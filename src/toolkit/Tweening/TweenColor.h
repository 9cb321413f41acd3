#pragma once
// Blends the colour of a UI graphic (else a world sprite) on its object. The
// factor is clamped to 0..1.

#include "Engine/Render/Color.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/UI/UiGraphic.h"
#include "toolkit/Tweening/UITweener.h"

class TweenColor : public UITweener {
 public:
  static constexpr const char* kTypeName = "TweenColor";

  engine::Color from = engine::Color::White();
  engine::Color to = engine::Color::White();

  // The target's colour (white without a target).
  engine::Color value() const;
  void SetValue(const engine::Color& color);

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
