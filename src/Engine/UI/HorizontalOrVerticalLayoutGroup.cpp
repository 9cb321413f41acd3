/*
 * Lays children out in a line, with the same two methods serving rows and columns. CalcAlongAxis
 * adds up or takes the largest of the children's sizes and stores the totals; SetChildrenAlongAxis
 * reads those totals back to share out the real size, so it has to run after CalcAlongAxis for the
 * same axis. Both get the sizes of a child from GetChildSizes, which keeps the measuring and the
 * placing in step.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const UiRect& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  // With minimum and preferred size equal, sharing out space up to the preferred size leaves an
  // uncontrolled child's slot at its own size.
  if (!control_[axis]) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows, though they do not.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when the axis runs across the line: the width of a column or the height of a row. There
  // the largest child counts, not the sum.
  const bool acrossRow = isVertical ^ (axis == 1);
  for (UiRect* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (acrossRow) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, but the last has none after it: two children of 50, spacing 10 and
  // padding 20 make 130.
  if (!acrossRow && !rectChildren().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform().rect().size()[axis];
  const float alignment = GetAlignmentOnAxis(axis);
  const bool acrossRow = isVertical ^ (axis == 1);
  const float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  // A copy, so that reversing leaves the group's own list in order.
  std::vector<UiRect*> children = rectChildren();
  if (reverse_) std::reverse(children.begin(), children.end());

  if (acrossRow) {
    const float inner = size - padding;
    for (UiRect* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, min, preferred, flexible);
      // At least the minimum, at most the preferred size unless flexible.
      float required = inner;
      if (required < min)
        required = min;
      else if (required > (flexible > 0 ? size : preferred))
        required = flexible > 0 ? size : preferred;
      const float start = GetStartOffset(axis, required);
      if (control_[axis])
        SetChildAlongAxis(*child, axis, start, required);
      else
        SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
  float flexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Nobody takes the surplus, so the whole block is aligned. GetStartOffset is given the size
    // without padding, as in the branch above.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minToPreferred = 0;
  // How far between minimum and preferred size the children get: size 150 with totals 100 and 200
  // gives 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minToPreferred = std::clamp(
        (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
  for (UiRect* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minToPreferred;
    childSize += flexible * flexibleMultiplier;
    if (control_[axis])
      SetChildAlongAxis(*child, axis, pos, childSize);
    else
      SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
    // Moves on by the slot, not by the child's own size, which can differ when the group does not
    // control it.
    pos += childSize + spacing_;
  }
}

}  // namespace engine
