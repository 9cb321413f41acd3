/*
 * Changing a fit mode, enabling the component or a change of the rectangle's size only marks the
 * rectangle for a layout rebuild; the resizing itself waits for the layout calls. Each axis is
 * then fitted on its own, index 0 being horizontal and 1 vertical. The horizontal call has to come
 * first, since it drops the driven marks of the previous pass for both axes.
 */
#pragma once
// Sizes its own rectangle to the minimum or preferred size of the layout
// elements on its object (a layout group's children, a text's lines).

#include "Engine/UI/Layout.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class ContentSizeFitter : public UiBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode v) { SetFit(0, v); }
  void SetVerticalFit(FitMode v) { SetFit(1, v); }

  void SetLayoutHorizontal() override { FitAlongAxis(0); }
  void SetLayoutVertical() override { FitAlongAxis(1); }
  void SetDirty() {
    if (IsActive()) Layout::MarkForRebuild(rectTransform());
  }

 protected:
  void OnEnable() override { SetDirty(); }
  // Marks the rebuild directly, because SetDirty() skips it whenever IsActive() is false.
  void OnDisable() override {
    tracker_.Clear();
    Layout::MarkForRebuild(rectTransform());
  }
  void OnRectSizeChanged() override { SetDirty(); }

 private:
  void SetFit(int axis, FitMode v) {
    if (fit_[axis] == v) return;
    fit_[axis] = v;
    SetDirty();
  }
  void FitAlongAxis(int axis) {
    if (axis == 0) tracker_.Clear();
    // An unconstrained axis is neither marked as driven nor resized, so it keeps its current size.
    if (fit_[axis] == FitMode::Unconstrained) return;
    UiRect& rect = rectTransform();
    tracker_.Add(*this, rect, axis == 0 ? kDrivenSizeDeltaX : kDrivenSizeDeltaY);
    rect.SetSizeWithCurrentAnchors(static_cast<Axis>(axis), fit_[axis] == FitMode::MinSize
                                                                ? LayoutUtility::GetMinSize(rect, axis)
                                                                : LayoutUtility::GetPreferredSize(rect, axis));
  }

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
  DrivenRects tracker_;
};

}  // namespace engine
