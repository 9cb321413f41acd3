/*
 * Moves a content rectangle behind a view by drag, wheel, glide and scroll bar, using boxes
 * measured in the view's local space. Input handlers write the anchored position at once;
 * LateUpdate then applies spring or inertia, compares the result with the last snapshot and, on a
 * difference, updates the bars and reports the position. Bars call back into
 * SetNormalizedPosition, but their own values are set without notification, so the two do not feed
 * each other. The boxes are cached, so UpdateBounds has to run after a layout or a move before
 * they are read.
 */
#include "Engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math.h"
#include "Engine/Runtime.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Scrollbar.h"

namespace engine {
namespace {

// Compared with a squared distance, so points count as equal when less than 1e-5 apart.
constexpr float kNear = 1e-10f;

bool Near(glm::vec2 a, glm::vec2 b) { return glm::dot(a - b, a - b) < kNear; }
bool Near(const ScrollView::Bounds& a, const ScrollView::Bounds& b) { return Near(a.min, b.min) && Near(a.max, b.max); }

}  // namespace

UiRect& ScrollView::viewRect() const {
  UiRect* v = viewport_.get();
  return v ? *v : rectTransform();
}

void ScrollView::SetViewport(UiRect* rect) {
  viewport_ = WeakRef<UiRect>(rect);
  SetDirty();
}

void ScrollView::Listen(Scrollbar* bar, int axis, int& id) {
  if (!bar) return;
  // The callback holds a bare this pointer, so it must be removed through the stored id; OnDisable
  // does so. An id of 0 means no listener.
  id = bar->onValueChanged.AddListener([this, axis](float v) { SetNormalizedPosition(v, axis); });
}

void ScrollView::Unlisten(Scrollbar* bar, int& id) {
  if (bar && id) bar->onValueChanged.RemoveListener(id);
  // Reset even when the bar is already gone, so a stale id is not used on a later bar.
  id = 0;
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar) {
  Unlisten(hBar_.get(), hBarListener_);
  hBar_ = WeakRef<Scrollbar>(bar);
  // An inactive view only stores the bar and OnEnable subscribes later. Listening in both places
  // would overwrite the first id and leave that listener impossible to remove.
  if (IsActive()) Listen(bar, 0, hBarListener_);
  SetDirty();
}

void ScrollView::SetVerticalScrollbar(Scrollbar* bar) {
  Unlisten(vBar_.get(), vBarListener_);
  vBar_ = WeakRef<Scrollbar>(bar);
  if (IsActive()) Listen(bar, 1, vBarListener_);
  SetDirty();
}

void ScrollView::OnEnable() {
  Listen(hBar_.get(), 0, hBarListener_);
  Listen(vBar_.get(), 1, vBarListener_);
  SetDirty();
}

void ScrollView::OnDisable() {
  CanvasUpdateRegistry::Of(gameObject()).Unregister(*this);
  Unlisten(hBar_.get(), hBarListener_);
  Unlisten(vBar_.get(), vBarListener_);
  // Makes the first scroll or late update after enabling wait for a fresh layout.
  hasRebuiltLayout_ = false;
  scrolling_ = false;
  dragging_ = false;
  dragPointer_ = kNoPointer;
  velocity = {0, 0};
}

void ScrollView::SetDirty() {
  if (IsActive()) CanvasUpdateRegistry::Of(gameObject()).RegisterForLayoutRebuild(*this);
}

void ScrollView::Rebuild(CanvasUpdate phase) {
  // Sizes are read only after the layout phases, when the content has its new extent.
  if (phase != CanvasUpdate::PostLayout) return;
  UpdateBounds();
  UpdateScrollbars({0, 0});
  // With this snapshot the next LateUpdate does not see the rebuild itself as a scroll.
  UpdatePrevData();
  hasRebuiltLayout_ = true;
}

void ScrollView::EnsureLayoutHasRebuilt() {
  // Forces a layout only until the first rebuild has happened, and not from inside a running
  // rebuild, which would re-enter it.
  if (!hasRebuiltLayout_ && !Layout::IsRebuilding()) Layout::UpdateAllCanvases();
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  UiRect* c = content_.get();
  if (!c) return {};
  const glm::mat4 toView = viewRect().WorldToLocal();
  // Starts inside out so that the first corner replaces both ends. Taking all corners gives an
  // enclosing box even for rotated content.
  Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec3& corner : c->WorldCorners()) {
    const glm::vec2 p(toView * glm::vec4(corner, 1.f));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void ScrollView::UpdateBounds() {
  const Rect v = viewRect().rect();
  viewBounds_ = {v.min(), v.max()};
  contentBounds_ = ContentBounds();
  UiRect* c = content_.get();
  if (!c) return;
  // Content smaller than the view counts as the view's size, grown on the
  // side away from its pivot.
  const glm::vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = viewBounds_.size()[a] - contentBounds_.size()[a];
    if (excess <= 0) continue;
    // Example: view -50 to 50, content -10 to 50, pivot 1. The excess is 40 and the centre moves
    // from 20 to 0, so the box becomes -50 to 50 and the pivot's edge stays put.
    const float centre = contentBounds_.center()[a] - excess * (pivot[a] - 0.5f);
    const float half = viewBounds_.size()[a] * 0.5f;
    contentBounds_.min[a] = centre - half;
    contentBounds_.max[a] = centre + half;
  }
}

glm::vec2 ScrollView::CalculateOffset(const Bounds& view, const Bounds& content, bool horizontal, bool vertical,
                                      MovementType movement, glm::vec2 delta) {
  glm::vec2 offset(0.f);
  if (movement == MovementType::Unrestricted) return offset;
  if (horizontal) {
    const float min = content.min.x + delta.x, max = content.max.x + delta.x;
    // The left edge is tested first, the top edge first on the vertical axis. With a view of 0 to
    // 100, content moved to -220 to 80 gives an offset of 20.
    if (min > view.min.x)
      offset.x = view.min.x - min;
    else if (max < view.max.x)
      offset.x = view.max.x - max;
  }
  if (vertical) {
    const float min = content.min.y + delta.y, max = content.max.y + delta.y;
    if (max < view.max.y)
      offset.y = view.max.y - max;
    else if (min > view.min.y)
      offset.y = view.min.y - min;
  }
  return offset;
}

float ScrollView::RubberDelta(float overStretching, float viewSize) {
  // Approaches viewSize without reaching it: in a view of 100, a pull of 100 follows by about 35
  // and a pull of 1000 by about 85.
  const float d = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -d : d;
}

glm::vec2 ScrollView::WheelDelta(glm::vec2 scrollDelta, bool horizontal, bool vertical) {
  glm::vec2 delta(scrollDelta.x, -scrollDelta.y);
  if (vertical && !horizontal) {
    // On a vertical view a turn of (3, 1) becomes (3, -1), and the larger 3 is used for y.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  return delta;
}

glm::vec2 ScrollView::Glide(glm::vec2 anchored, const Bounds& view, const Bounds& content, bool horizontal,
                            bool vertical, const Motion& motion, bool scrolling, float dt, glm::vec2& velocity,
                            glm::vec2& offset) {
  glm::vec2 position = anchored;
  for (int a = 0; a < 2; ++a) {
    // The spring takes precedence over inertia on an axis past its edge, and works with inertia
    // off too.
    if (motion.movement == MovementType::Elastic && offset[a] != 0) {
      float speed = velocity[a];
      const float smoothTime = scrolling ? motion.elasticity * 3.f : motion.elasticity;
      position[a] = math::SmoothDamp(anchored[a], anchored[a] + offset[a], speed, smoothTime, dt);
      if (std::abs(speed) < 1) speed = 0;
      velocity[a] = speed;
    } else if (motion.inertia) {
      // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
      // about 367 after half a second, however many frames that took.
      velocity[a] *= std::pow(motion.decelerationRate, dt);
      if (std::abs(velocity[a]) < 1) velocity[a] = 0;
      position[a] += velocity[a] * dt;
    } else {
      velocity[a] = 0;
    }
  }
  if (motion.movement == MovementType::Clamped) {
    // The boxes still describe the content at anchored, so the step just taken is passed as the
    // delta.
    offset = CalculateOffset(view, content, horizontal, vertical, motion.movement, position - anchored);
    position += offset;
  }
  return position;
}

void ScrollView::FollowHand(glm::vec2& velocity, glm::vec2 moved, float dt) {
  // A frame without time tells nothing of the speed.
  if (!(dt > 0)) return;
  // Blends towards the measured speed to smooth out jitter. At dt 0.02 the weight is 0.2, so 10
  // units moved from rest give 100, not 500; from 0.1 seconds up the measured speed is taken
  // whole.
  velocity += (moved / dt - velocity) * std::clamp(dt * 10, 0.f, 1.f);
}

float ScrollView::NormalizedOf(const Bounds& view, const Bounds& content, int axis) {
  const float c = content.size()[axis], v = view.size()[axis];
  // Also keeps the division below from a zero or tiny divisor.
  if (c <= v || math::Approximately(c, v)) return view.min[axis] > content.min[axis] ? 1.f : 0.f;
  // With a view of 0 to 100 and content of -150 to 150 this is 150 / 200 = 0.75.
  return (view.min[axis] - content.min[axis]) / (c - v);
}

float ScrollView::LocalForNormalized(const Bounds& view, const Bounds& content, int axis, float value, float local) {
  const float hidden = content.size()[axis] - view.size()[axis];
  // Inverse of NormalizedOf: in the same example, value 0.25 wants the content's minimum at -50,
  // so the local coordinate grows by 100.
  const float wantedMin = view.min[axis] - value * hidden;
  return local + wantedMin - content.min[axis];
}

float ScrollView::ScrollbarSize(const Bounds& view, const Bounds& content, float offset, int axis) {
  const float c = content.size()[axis];
  // Content past an edge shortens the handle: a view of 100, content of 400 and offset of 20 give
  // 0.2 instead of 0.25.
  return c > 0 ? std::clamp((view.size()[axis] - std::abs(offset)) / c, 0.f, 1.f) : 1.f;
}

bool ScrollView::ScrollingNeeded(int axis) const {
  return contentBounds_.size()[axis] > viewBounds_.size()[axis] + 0.01f;
}

void ScrollView::SetContentAnchoredPosition(glm::vec2 position) {
  UiRect* c = content_.get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  // A disabled axis keeps its coordinate, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (Near(position, current)) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& data) {
  // A left press stops a glide, but a second pointer cannot disturb a drag in progress.
  if (data.button != PointerButton::Left || (dragging_ && data.pointerId != dragPointer_)) return;
  velocity = {0, 0};
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !Active() || dragging_) return;
  UpdateBounds();
  pointerStart_ = {0, 0};
  // Measured from where the drag begins, not from the press, so the content does not jump by the
  // threshold distance.
  viewRect().ScreenPointToLocal(data.position, data.pressCamera, pointerStart_);
  contentStart_ = content_.get()->anchoredPosition();
  dragging_ = true;
  dragPointer_ = data.pointerId;
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.pointerId != dragPointer_ || !Active()) return;
  glm::vec2 local;
  if (!viewRect().ScreenPointToLocal(data.position, data.pressCamera, local)) return;
  UpdateBounds();
  // Worked out from the drag's start instead of adding up deltas, so clamping or a skipped event
  // leaves no drift between hand and content.
  glm::vec2 position = contentStart_ + (local - pointerStart_);
  const glm::vec2 offset = CalculateOffset(viewBounds_, contentBounds_, horizontal, vertical, movementType,
                                           position - content_.get()->anchoredPosition());
  // This puts the content exactly on the edge; elastic movement then gives part of the pull back.
  // In a view of 100, a pull of 100 past the edge ends about 35 beyond it.
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
  if (data.pointerId != dragPointer_) return;
  // Velocity is left as it is, and LateUpdate carries the glide on from it.
  dragging_ = false;
  dragPointer_ = kNoPointer;
}

void ScrollView::OnScroll(PointerEventData& data) {
  if (!Active()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const glm::vec2 delta = WheelDelta(data.scrollDelta, horizontal, vertical);
  // Stays set until the end of LateUpdate, where it slows the spring.
  if (data.IsScrolling()) scrolling_ = true;
  const glm::vec2 anchored = content_.get()->anchoredPosition();
  glm::vec2 position = anchored + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate brings it back.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(viewBounds_, contentBounds_, horizontal, vertical, movementType, position - anchored);
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollView::LateUpdate() {
  UiRect* c = content_.get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps the view moving while game time is slowed or stopped.
  const float dt = static_cast<float>(gameObject().runtime().time().unscaledDeltaTime);
  glm::vec2 offset = CalculateOffset(viewBounds_, contentBounds_, horizontal, vertical, movementType, {0, 0});
  if (!dragging_ && (offset != glm::vec2(0.f) || velocity != glm::vec2(0.f)) && dt > 0)
    SetContentAnchoredPosition(Glide(c->anchoredPosition(), viewBounds_, contentBounds_, horizontal, vertical,
                                     {movementType, elasticity, inertia, decelerationRate}, scrolling_, dt, velocity,
                                     offset));
  // prevPosition_ still holds the last snapshot here, so this has to come before UpdatePrevData.
  if (dragging_ && inertia) FollowHand(velocity, c->anchoredPosition() - prevPosition_, dt);
  if (!Near(viewBounds_, prevViewBounds_) || !Near(contentBounds_, prevContentBounds_) ||
      !Near(c->anchoredPosition(), prevPosition_)) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Taken after the listeners have run, so a move one of them makes through
    // SetNormalizedPosition is not reported again next frame.
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
  scrolling_ = false;
}

void ScrollView::UpdatePrevData() {
  UiRect* c = content_.get();
  prevPosition_ = c ? c->anchoredPosition() : glm::vec2(0.f);
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollView::UpdateScrollbars(glm::vec2 offset) {
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = a == 0 ? hBar_.get() : vBar_.get();
    if (!bar) continue;
    bar->SetSize(ScrollbarSize(viewBounds_, contentBounds_, offset[a], a));
    bar->SetValueWithoutNotify(NormalizedPosition(a));
  }
}

void ScrollView::UpdateScrollbarVisibility() {
  for (int a = 1; a >= 0; --a) {
    Scrollbar* bar = a == 0 ? hBar_.get() : vBar_.get();
    if (!bar) continue;
    const bool enabled = a == 0 ? horizontal : vertical;
    const auto visibility = a == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
    // A permanent bar follows its axis flag; an auto-hiding one looks only at the sizes.
    const bool show = visibility == ScrollbarVisibility::Permanent ? enabled : ScrollingNeeded(a);
    if (bar->gameObject().activeSelf() != show) bar->gameObject().SetActive(show);
  }
}

float ScrollView::NormalizedPosition(int axis) {
  UpdateBounds();
  return NormalizedOf(viewBounds_, contentBounds_, axis);
}

glm::vec2 ScrollView::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollView::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
  UiRect* c = content_.get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float local = c->transform().localPosition[axis];
  const float wanted = LocalForNormalized(viewBounds_, contentBounds_, axis, value, local);
  // Small differences are ignored, so setting the position it already has does not end a glide.
  if (std::abs(wanted - local) > 0.01f) {
    c->transform().localPosition[axis] = wanted;
    velocity[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace engine
