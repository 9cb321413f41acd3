#pragma once
// A tween of one value: it blends `from` into `to` by the factor and hands
// the result to the property (value / SetValue of the derived tween).
// Clamped tweens keep the factor within 0..1; the others follow a curve
// that overshoots past `to`.

#include <algorithm>
#include <type_traits>

#include "Engine/Render/Color.h"
#include "toolkit/Tweening/UITweener.h"

template <class T, bool Clamped = false>
class ValueTween : public UITweener {
 public:
  T from{};
  T to{};

  // The property's current value.
  virtual T value() = 0;
  virtual void SetValue(const T& v) = 0;

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

 protected:
  ValueTween(T start, T end) : from(start), to(end) {}
  void OnUpdate(float factor, bool /*isFinished*/) override {
    const float f = Clamped ? std::clamp(factor, 0.f, 1.f) : factor;
    SetValue(Blend(f));
  }
  T Blend(float f) const {
    if constexpr (std::is_same_v<T, engine::Color>)
      return engine::Color::Lerp(from, to, f);
    else
      return from * (1.f - f) + to * f;
  }
};
