/*
 * Turns a value into padding on a clip, measured from the clip's own rect. SetValue stores the
 * value before looking for the mask, so it is kept without one, and OnRectSizeChanged applies it
 * again at the new size.
 */
#include "toolkit/UI/PelkoSliderByRectMask.h"

#include <algorithm>

#include "Engine/UI/UiClip.h"

void PelkoSliderByRectMask::CacheMaskRect() {
  if (engine::UiClip* mask = rectMask.get()) rectMaskTran_ = engine::WeakRef<engine::UiRect>(&mask->rectTransform());
}

void PelkoSliderByRectMask::SetValue(float value) {
  value_ = std::clamp(value, 0.f, 1.f);
  // The mask may have been set after this woke.
  if (!rectMaskTran_) CacheMaskRect();
  engine::UiRect* rect = rectMaskTran_.get();
  engine::UiClip* mask = rectMask.get();
  if (!rect || !mask) return;
  const engine::Rect r = rect->rect();
  mask->SetPadding(GetPaddingByValue(value_, r.width, r.height));
}

glm::vec4 PelkoSliderByRectMask::GetPaddingByValue(float value, float width, float height) const {
  // At value 0.25 and width 200, w is 150, which LeftToRight cuts from the right.
  const float w = (1 - value) * width, h = (1 - value) * height;
  switch (direction) {
    case engine::SliderDirection::LeftToRight: return {0, 0, w, 0};
    case engine::SliderDirection::RightToLeft: return {w, 0, 0, 0};
    case engine::SliderDirection::BottomToTop: return {0, 0, 0, h};
    case engine::SliderDirection::TopToBottom: return {0, h, 0, 0};
  }
  return glm::vec4(0.f);
}
