/*
 * Collects the children a layout group arranges and supplies the offsets and rectangle writes that
 * place them. The horizontal calculation refills the child list and clears the tracker, so it has
 * to run before the list is read or a child is placed. Enabling, disabling and changes to the
 * children queue a rebuild.
 */
#include "Engine/UI/LayoutGroup.h"

namespace engine {
namespace {

bool IgnoresLayout(const GameObject& object) {
  std::vector<ILayoutIgnorer*> ignorers;
  Layout::ActiveOf(object, ignorers);
  for (ILayoutIgnorer* i : ignorers)
    if (i->ignoreLayout()) return true;
  return false;
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (GameObject* child : gameObject().children()) {
    if (!child->activeInHierarchy() || child->isDestroyed()) continue;
    UiRect* r = child->GetComponent<UiRect>();
    if (r && !IgnoresLayout(*child)) rectChildren_.push_back(r);
  }
  tracker_.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform().rect().size()[axis];
  const float surplus = available - required;
  // Surplus is shared out by the alignment factor. With 200 available, 20 of padding (10 of it
  // left) and a block of 100, the surplus is 80, so a factor of 0.5 starts at 50.
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, int axis, float pos) {
  tracker_.Add(*this, child, kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX : kDrivenAnchoredPositionY));
  // The size is passed back unchanged, so only anchors and position are recorded as driven.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, int axis, float pos, float size) {
  tracker_.Add(*this, child,
               kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX | kDrivenSizeDeltaX
                                           : kDrivenAnchoredPositionY | kDrivenSizeDeltaY));
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

bool LayoutGroup::isRootLayoutGroup() const {
  const GameObject* parent = gameObject().parent();
  return !parent || !Layout::HasActiveGroup(*parent);
}

void LayoutGroup::SetDirty() {
  if (IsActive()) Layout::MarkForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
  tracker_.Clear();
  // Marked directly because SetDirty does nothing when IsActive is false.
  Layout::MarkForRebuild(rectTransform());
}

void LayoutGroup::OnRectSizeChanged() {
  // A group below another active group is laid out by it and leaves the request to that parent.
  if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

}  // namespace engine
