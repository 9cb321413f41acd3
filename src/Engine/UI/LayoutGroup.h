#pragma once
// Base of the components that size and place their children: padding,
// alignment of the children's block inside the padded rectangle, the list
// of children it lays out, and the sizes it reports to its own parent.
//
// Children that take part: active objects with a rectangle whose layout
// elements do not ask to be ignored. The list is collected at the start of
// each horizontal calculation.

#include <vector>

#include "Engine/UI/Alignment.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& value) { SetProperty(padding_, value); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor value) { SetProperty(childAlignment_, value); }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  const std::vector<UiRect*>& rectChildren() const { return rectChildren_; }
  const DrivenRects& tracker() const { return tracker_; }
  // Queues a layout rebuild of the layout this group belongs to.
  void SetDirty();

 protected:
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Where a block of this size (without padding) starts on the axis, from
  // the left or top edge, by padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const { return AlignmentOnAxis(childAlignment_, axis); }
  // Places the child at pos from the left (axis 0) or top (axis 1) edge,
  // keeping its size or giving it one.
  void SetChildAlongAxis(UiRect& child, int axis, float pos);
  void SetChildAlongAxis(UiRect& child, int axis, float pos, float size);
  // Sets a setting and queues a rebuild when it changed.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  bool isRootLayoutGroup() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override;
  void OnTransformChildrenChanged() override;

  DrivenRects tracker_;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<UiRect*> rectChildren_;
  glm::vec2 totalMin_{0.f};
  glm::vec2 totalPreferred_{0.f};
  glm::vec2 totalFlexible_{0.f};
};

}  // namespace engine
