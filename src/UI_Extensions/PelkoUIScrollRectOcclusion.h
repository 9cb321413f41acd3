#pragma once
// Keeps long lists on the engine's scroll view cheap: while the list
// scrolls, every item whose pivot lies more than one item size outside the
// scroll view's rect is switched off and the others on. So that switching
// items off does not close the gaps, the content's layout components
// (vertical, horizontal and grid groups, content size fitter) are turned
// off at the first scroll report and on again only for a refresh that the
// owner asks for with SetDirty (children added or removed are seen then).
//
// Init runs when the component wakes, unless InitByUser leaves it to the
// owner.

#include <vector>

#include "Engine/GameObject.h"

namespace engine {
class ContentSizeFitter;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class ScrollView;
class UiRect;
class VerticalLayoutGroup;
}  // namespace engine

class PelkoUIScrollRectOcclusion : public engine::Component {
 public:
  bool InitByUser = false;
  // Item size for the band; a component that is (about) zero takes the
  // first item's size delta on that axis.
  glm::vec2 customSizeItem{0.f};

  void Init();
  bool IsInitialized() const { return initialised_; }
  // A refresh after this frame's updates: every item on again, the layout
  // components on for one layout pass.
  void SetDirty() { reset_ = true; }
  void OnScroll(glm::vec2 ignored);
  // Recomputes the band and switches the layout components.
  void ToggleGridComponents(bool toggle);

  const std::vector<engine::WeakRef<engine::UiRect>>& items() const { return items_; }
  bool hasDisabledGridComponents() const { return hasDisabledGridComponents_; }
  // The band, in the scroll view's local space.
  float disableMarginYMin() const { return marginYMin_; }
  float disableMarginYMax() const { return marginYMax_; }
  float disableMarginXMin() const { return marginXMin_; }
  float disableMarginXMax() const { return marginXMax_; }

 protected:
  void Awake() override;
  // The refresh, after the frame's updates.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void CollectItems(bool switchOn);
  // The item's size on the axis, or nothing when there is no item to measure.
  bool ItemSize(int axis, float& size) const;

  bool initialised_ = false;
  engine::WeakRef<engine::ScrollView> scrollRect_;
  int listener_ = 0;
  engine::WeakRef<engine::ContentSizeFitter> contentSizeFitter_;
  engine::WeakRef<engine::VerticalLayoutGroup> verticalLayoutGroup_;
  engine::WeakRef<engine::HorizontalLayoutGroup> horizontalLayoutGroup_;
  engine::WeakRef<engine::GridLayoutGroup> gridLayoutGroup_;
  bool isVertical_ = false;
  bool isHorizontal_ = false;
  bool hasDisabledGridComponents_ = false;
  std::vector<engine::WeakRef<engine::UiRect>> items_;
  bool reset_ = false;
  float marginYMin_ = -0.5f, marginYMax_ = 0.5f;
  float marginXMin_ = -0.5f, marginXMax_ = 0.5f;
};
