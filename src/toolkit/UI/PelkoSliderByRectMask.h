#pragma once
// Shows a fill by cutting a rect mask down to a value between 0 and 1: the
// visible part grows from the start side of the direction as the value
// rises (1 removes all padding, 0 hides the whole rect).

#include "Engine/UI/Slider.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {
class UiClip;
}

class PelkoSliderByRectMask : public engine::UiBehaviour {
 public:
  engine::WeakRef<engine::UiClip> rectMask;
  engine::SliderDirection direction = engine::SliderDirection::LeftToRight;

  float value() const { return value_; }
  // Limited to 0..1.
  void SetValue(float value);
  // The mask padding (left, bottom, right, top) that shows value of a rect
  // of that width and height.
  glm::vec4 GetPaddingByValue(float value, float width, float height) const;

 protected:
  void Awake() override { CacheMaskRect(); }
  void OnRectSizeChanged() override { SetValue(value_); }

 private:
  void CacheMaskRect();
  engine::WeakRef<engine::UiRect> rectMaskTran_;
  float value_ = 0;
};
