/*
 * Keeps an image's colour in step with a slider through a listener held only while the component
 * is enabled. OnEnable also applies the current value, since changes made while disabled were not
 * heard.
 */
#include "toolkit/UI/ColorSlider.h"

#include <algorithm>

#include "Engine/UI/Slider.h"
#include "Engine/UI/UiImage.h"

engine::Slider* ColorSlider::GetSlider() {
  // A failed lookup leaves this empty, so the next call tries again.
  if (!slider_) slider_ = engine::WeakRef<engine::Slider>(gameObject().GetComponent<engine::Slider>());
  return slider_.get();
}

void ColorSlider::OnEnable() {
  engine::Slider* slider = GetSlider();
  if (!slider) return;
  listener_ = slider->onValueChanged.AddListener([this](float v) { OnSliderValueChanged(v); });
  OnSliderValueChanged(slider->value());
}

void ColorSlider::OnDisable() {
  if (engine::Slider* slider = slider_.get()) slider->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void ColorSlider::OnSliderValueChanged(float t) {
  engine::UiImage* fill = sliderFill.get();
  if (!fill) return;
  if (lerpColor)
    fill->SetColor(engine::Color::Lerp(colorLoading, colorFull, std::clamp(t, 0.f, 1.f)));
  else
    fill->SetColor(t >= 1 ? colorFull : colorLoading);
}
