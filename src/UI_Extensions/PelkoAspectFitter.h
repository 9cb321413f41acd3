#pragma once
// Keeps its rect at a width-to-height ratio: one side sized from the other,
// or fitted into or covering its parent. In the two parent modes an active
// condition can apply the ratio only while the parent is relatively wider
// (LargerRatio) or narrower (SmallerRatio) than it; otherwise the rect
// fills its parent exactly.

#include "Engine/UI/Layout.h"
#include "Engine/UI/UiBehaviour.h"

class PelkoAspectFitter : public engine::UiBehaviour, public engine::ILayoutSelfController {
 public:
  enum class ActiveCondition : uint8_t { Always, LargerRatio, SmallerRatio };
  enum class AspectMode : uint8_t { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  // A scene setting, read at each update.
  ActiveCondition activeCondition = ActiveCondition::Always;
  AspectMode aspectMode() const { return aspectMode_; }
  void SetAspectMode(AspectMode mode);
  // Width divided by height.
  float aspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float ratio);

  void SetDirty() { UpdateRect(); }
  void UpdateRect();
  // The parent rect's size, zero when the parent is not a rect.
  glm::vec2 GetParentSize() const;
  float GetSizeDeltaToProduceSize(float size, int axis) const;

  // The rect is set in UpdateRect, not in the layout passes.
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

 protected:
  void OnEnable() override { UpdateRect(); }
  void OnDisable() override;
  void OnRectSizeChanged() override { UpdateRect(); }

 private:
  AspectMode aspectMode_ = AspectMode::None;
  float aspectRatio_ = 1.f;
  engine::DrivenRects tracker_;
  bool updating_ = false;
};
