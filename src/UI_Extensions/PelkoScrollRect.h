#pragma once
// The game's scroll view: a view rect (the viewport, or its own rect) shows
// part of a larger content rect that the player drags, flings or moves with
// the wheel. After a release the content glides on and slows down; at its
// ends it springs back (elastic), stops hard (clamped) or goes on
// (unrestricted). Optional scroll bars show and drive the position; a bar
// set to expand the viewport hands its place to the view while hidden.
//
// Beyond the engine's plain ScrollView it can measure the content over all
// of its descendants (checkAllBoundContent, less the excluded rects and
// their subtrees), centre the view on any rect inside the content, and it
// says whether scrolling is needed on each axis and whether a drag runs.
//
// A change is reported (onValueChanged with the normalised position, the
// bars updated) at most once a frame, from the step after the late updates.
// The component is also a layout element that asks for no space and a
// layout group that lays out its viewport and scroll bars.

#include <array>
#include <vector>

#include "Engine/Event.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {
class Scrollbar;
}

class PelkoScrollRect : public engine::UiBehaviour,
                        public engine::ICanvasElement,
                        public engine::ILayoutElement,
                        public engine::ILayoutGroup,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IScrollHandler {
 public:
  // Unrestricted 0, Elastic 1, Clamped 2.
  using MovementType = engine::ScrollView::MovementType;
  enum class ScrollbarVisibility : uint8_t { Permanent, AutoHide, AutoHideAndExpandViewport };

  // An axis-aligned box in the view rect's space: a centre and half-extents.
  struct Box {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};
    glm::vec3 size() const { return extents * 2.f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetSize(glm::vec3 size) { extents = size * 0.5f; }
    void SetMinMax(glm::vec3 lo, glm::vec3 hi);
    void Encapsulate(const Box& other);
    // Centres and half-extents each within a squared distance of 1e-10.
    bool Near(const Box& other) const;
  };

  // ---- settings ----
  engine::UiRect* content() const { return content_.get(); }
  void SetContent(engine::UiRect* rect) { content_ = engine::WeakRef<engine::UiRect>(rect); }
  bool checkAllBoundContent = false;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // smooth time of the spring back, in seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after a second
  float scrollSensitivity = 1.f;
  engine::UiRect* viewport() const { return viewport_.get(); }
  void SetViewport(engine::UiRect* rect);
  engine::Scrollbar* horizontalScrollbar() const { return hBar_.get(); }
  engine::Scrollbar* verticalScrollbar() const { return vBar_.get(); }
  void SetHorizontalScrollbar(engine::Scrollbar* bar);
  void SetVerticalScrollbar(engine::Scrollbar* bar);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return hVisibility_; }
  ScrollbarVisibility verticalScrollbarVisibility() const { return vVisibility_; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility v);
  void SetVerticalScrollbarVisibility(ScrollbarVisibility v);
  float horizontalScrollbarSpacing() const { return hSpacing_; }
  float verticalScrollbarSpacing() const { return vSpacing_; }
  void SetHorizontalScrollbarSpacing(float v);
  void SetVerticalScrollbarSpacing(float v);
  engine::Event<glm::vec2> onValueChanged;

  // ---- state ----
  glm::vec2 velocity{0.f};
  bool IsDragging() const { return dragging_; }
  // The view rect: the viewport, else the own rect, fixed on first use.
  engine::UiRect& viewRect();
  // Content larger than the view by more than 0.01, from the boxes as they
  // stand (nothing is measured).
  bool hNeedScrollContent() const { return NeedScroll(0); }
  bool vNeedScrollContent() const { return NeedScroll(1); }
  const Box& viewBounds() const { return viewBounds_; }
  const Box& contentBounds() const { return contentBounds_; }
  const std::vector<engine::WeakRef<engine::UiRect>>& boundExclude() const { return boundExclude_; }
  void SetBoundExclude(std::vector<engine::WeakRef<engine::UiRect>> rects) { boundExclude_ = std::move(rects); }

  // ---- normalised position: 0 left / bottom, 1 right / top ----
  glm::vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() { return NormalizedPosition(0); }
  float verticalNormalizedPosition() { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  // Moves the content so that it reads value on the axis; a move of 0.01 or
  // less in its local position is skipped. The value is not limited.
  virtual void SetNormalizedPosition(float value, int axis);

  virtual void StopMovement() { velocity = {0, 0}; }

  // ---- centring ----
  // The normalised position that puts the rect's centre at the view's centre
  // on the axis (0 x, 1 y, 2 z); on an axis the content cannot scroll on,
  // the current position.
  float GetNormalizePosition(engine::UiRect* rect, int axis);
  void CenterOnRectTransform(engine::UiRect* rect, bool clamp);
  // An axis the content cannot scroll on is left alone.
  void CenterOnRectTransform(engine::UiRect* rect, int axis, bool clamp);
  // The rect's box in the view rect's space; with recursive, grown over its
  // active, not excluded descendants. No rect: the zero box.
  Box GetBoundByRectTransform(engine::UiRect* rect, bool recursive);
  // Leaves the rect and its subtree out of the all-descendants measure;
  // false only when a non-empty list had to grow.
  bool SetExcludeTransform(engine::UiRect* rect);

  void SetDirty();
  void SetDirtyCaching();

  // The correction that brings the content, moved by delta, back to the
  // edges (x tests the minimum side first, y the maximum side).
  static glm::vec2 InternalCalculateOffset(const Box& view, const Box& content, bool horizontal, bool vertical,
                                           MovementType movement, glm::vec2 delta);
  static float RubberDelta(float overStretching, float viewSize) {
    return engine::ScrollView::RubberDelta(overStretching, viewSize);
  }

  // ---- toolkit callbacks ----
  void Rebuild(engine::CanvasUpdate phase) override;
  engine::GameObject* elementObject() const override { return &gameObject(); }
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnScroll(engine::PointerEventData& data) override;
  float minWidth() const override { return -1; }
  float preferredWidth() const override { return -1; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  // The step after every frame's updates.
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { SetDirty(); }
  virtual void SetContentAnchoredPosition(glm::vec2 position);

 private:
  bool Active() const { return IsActive() && content_.get(); }
  bool NeedScroll(int axis) const { return contentBounds_.size()[axis] > viewBounds_.size()[axis] + 0.01f; }
  float NormalizedPosition(int axis);
  void UpdateCachedData();
  void UpdateBounds();
  Box ViewBox();
  Box GetBounds();
  Box InternalGetBounds();  // of the corners in corners_
  bool Excluded(const engine::UiRect* rect) const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void UpdateScrollbars(glm::vec2 offset);
  void UpdatePrevData();
  void UpdateScrollbarVisibility();
  static void UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility visibility,
                                           engine::Scrollbar* bar);
  void UpdateScrollbarLayout();
  void EnsureLayoutHasRebuilt();
  void Listen(engine::Scrollbar* bar, int axis, int& id);
  void Unlisten(engine::Scrollbar* bar, int& id);
  void MeasureWithoutAdjusting();

  engine::WeakRef<engine::UiRect> content_;
  engine::WeakRef<engine::UiRect> viewport_;
  engine::WeakRef<engine::Scrollbar> hBar_, vBar_;
  int hListener_ = 0, vListener_ = 0;
  ScrollbarVisibility hVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility vVisibility_ = ScrollbarVisibility::Permanent;
  float hSpacing_ = 0, vSpacing_ = 0;
  std::vector<engine::WeakRef<engine::UiRect>> boundExclude_;

  glm::vec2 pointerStartLocalCursor_{0.f};
  glm::vec2 contentStartPosition_{0.f};
  engine::WeakRef<engine::UiRect> viewRect_;
  Box contentBounds_, viewBounds_;
  bool dragging_ = false;
  bool scrolling_ = false;
  glm::vec2 prevPosition_{0.f};
  Box prevContentBounds_, prevViewBounds_;
  bool hasRebuiltLayout_ = false;
  bool hSliderExpand_ = false, vSliderExpand_ = false;
  float hSliderHeight_ = 0, vSliderWidth_ = 0;
  engine::WeakRef<engine::UiRect> hBarRect_, vBarRect_;
  engine::DrivenRects tracker_;
  std::array<glm::vec3, 4> corners_{};
};
