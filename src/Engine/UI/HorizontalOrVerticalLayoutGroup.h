#pragma once
// Children in one row (horizontal) or one column (vertical), with spacing.
//
// Along the row, each child gets its minimum size, then a share of the
// space up to its preferred size, then a share of what is left by its
// flexible size; across the row it fills the padded rectangle up to its
// preferred size (or wholly when flexible). A child whose size the group
// does not control keeps its own size and is only placed. When no child is
// flexible and space is left over, the block of children is aligned.

#include "Engine/UI/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float v) { SetProperty(spacing_, v); }
  // Children count as flexible (at least 1) along that axis.
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
  void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
  // The group sets the children's size along that axis.
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlWidth(bool v) { SetProperty(control_[0], v); }
  void SetChildControlHeight(bool v) { SetProperty(control_[1], v); }
  // Last child first.
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { SetProperty(reverse_, v); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const UiRect& child, int axis, float& min, float& preferred, float& flexible) const;

  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
