#pragma once
// A scroll view: a viewport shows part of a larger content rectangle that
// the player drags, flings or moves with the wheel. After a release the
// content glides on (inertia) and slows down; at its ends it springs back
// (elastic), stops hard (clamped) or goes on (unrestricted). Optional scroll
// bars show and drive the position. onValueChanged reports the normalised
// position (0 left / bottom, 1 right / top) at most once a frame, from the
// step after the late updates, whenever the content or the view moved.
//
// The pointer that began a drag owns it until it ends; other pointers are
// ignored meanwhile.

#include "Engine/Event.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class Scrollbar;

class ScrollView : public UiBehaviour,
                   public ICanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
  enum class ScrollbarVisibility : uint8_t { Permanent, AutoHide };
  // A box in the view rectangle's space.
  struct Bounds {
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };

  UiRect* content() const { return content_.get(); }
  void SetContent(UiRect* rect) { content_ = WeakRef<UiRect>(rect); }
  // The visible window; the view's own rectangle when none.
  UiRect* viewport() const { return viewport_.get(); }
  void SetViewport(UiRect* rect);
  UiRect& viewRect() const;

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after a second
  float scrollSensitivity = 1.f;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

  Scrollbar* horizontalScrollbar() const { return hBar_.get(); }
  Scrollbar* verticalScrollbar() const { return vBar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Event<glm::vec2> onValueChanged;
  glm::vec2 velocity{0.f};
  void StopMovement() { velocity = {0, 0}; }
  bool IsDragging() const { return dragging_; }

  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() { return NormalizedPosition(0); }
  float verticalNormalizedPosition() { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  void SetNormalizedPosition(float value, int axis);
  // Content larger than the view on that axis.
  bool ScrollingNeeded(int axis) const;

  const Bounds& viewBounds() const { return viewBounds_; }
  const Bounds& contentBounds() const { return contentBounds_; }
  // The correction that brings content moved by delta back inside the view.
  static glm::vec2 CalculateOffset(const Bounds& view, const Bounds& content, bool horizontal, bool vertical,
                                   MovementType movement, glm::vec2 delta);
  // How far content pulled over an edge by overStretching follows.
  static float RubberDelta(float overStretching, float viewSize);

  // The rules a scroll view moves by, for views built on them (the game's
  // own scroll view).
  struct Motion {
    MovementType movement = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
  };
  // The wheel's turn as a move of the content: y flipped (turns away from
  // the player are positive, the view's y axis points up); a view that
  // scrolls on one axis only takes the larger part on that axis.
  static glm::vec2 WheelDelta(glm::vec2 scrollDelta, bool horizontal, bool vertical);
  // One frame of content left to itself, from its anchored position: an
  // axis over an edge (offset) springs back by the critically damped step
  // (elastic; three times slower while the wheel turns), else it glides on
  // by its velocity, which keeps decelerationRate of itself a second and
  // stops below 1 unit a second; clamped content stops at the edge (offset
  // is then what it was moved back by). Answers the new position.
  static glm::vec2 Glide(glm::vec2 anchored, const Bounds& view, const Bounds& content, bool horizontal,
                         bool vertical, const Motion& motion, bool scrolling, float dt, glm::vec2& velocity,
                         glm::vec2& offset);
  // Follows the hand's speed while dragging (moved since the last report).
  static void FollowHand(glm::vec2& velocity, glm::vec2 moved, float dt);
  // The normalised position on the axis; content no larger than the view
  // reads 1 when the view starts beyond it, else 0.
  static float NormalizedOf(const Bounds& view, const Bounds& content, int axis);
  // The content's local coordinate on the axis that reads value, from the
  // current one.
  static float LocalForNormalized(const Bounds& view, const Bounds& content, int axis, float value, float local);
  // The share of the content a scroll bar's handle covers.
  static float ScrollbarSize(const Bounds& view, const Bounds& content, float offset, int axis);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void Rebuild(CanvasUpdate phase) override;
  GameObject* elementObject() const override { return &gameObject(); }

 protected:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { SetDirty(); }

 private:
  bool Active() const { return IsActive() && content_.get(); }
  float NormalizedPosition(int axis);
  void SetDirty();
  void EnsureLayoutHasRebuilt();
  void UpdateBounds();
  Bounds ContentBounds() const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void UpdateScrollbars(glm::vec2 offset);
  void UpdateScrollbarVisibility();
  void UpdatePrevData();
  void Listen(Scrollbar* bar, int axis, int& id);
  void Unlisten(Scrollbar* bar, int& id);

  WeakRef<UiRect> content_;
  WeakRef<UiRect> viewport_;
  WeakRef<Scrollbar> hBar_, vBar_;
  int hBarListener_ = 0, vBarListener_ = 0;
  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  glm::vec2 prevPosition_{0.f};
  glm::vec2 pointerStart_{0.f};
  glm::vec2 contentStart_{0.f};
  bool dragging_ = false;
  int dragPointer_ = kNoPointer;
  bool scrolling_ = false;
  bool hasRebuiltLayout_ = false;
};

}  // namespace engine
