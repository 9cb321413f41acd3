#pragma once
// Colours a slider's fill by the slider's own value t (not scaled to its
// range): blended from colorLoading to colorFull by t (limited to 0..1)
// with lerpColor, else colorFull from t = 1 on and colorLoading below.

#include "Engine/GameObject.h"
#include "Engine/Render/Color.h"

namespace engine {
class Slider;
class UiImage;
}  // namespace engine

class ColorSlider : public engine::Component {
 public:
  engine::WeakRef<engine::UiImage> sliderFill;
  engine::Color colorLoading{0.5f, 0.5f, 0.5f, 1.f};
  engine::Color colorFull{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
  bool lerpColor = false;

  // The slider on the same object, looked up once.
  engine::Slider* GetSlider();
  void OnSliderValueChanged(float t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::WeakRef<engine::Slider> slider_;
  int listener_ = 0;
};
