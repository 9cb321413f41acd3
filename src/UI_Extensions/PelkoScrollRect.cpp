/*
 * Moves a content rect inside a view by drag, wheel, scroll bar or code, and keeps the bars and
 * listeners in step. View and content are measured as boxes in the view's local space, and limits,
 * bar sizes and normalised positions are worked out from those boxes, so a fresh measurement comes
 * before their use. Input moves the content at once; LateUpdate adds the glide and reports changes
 * against the last recorded state. During a layout rebuild the bar data is cached first, then the
 * view and bars are sized, and the bounds and bar values are brought up to date at the end.
 */
#include "UI_Extensions/PelkoScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Math.h"
#include "Engine/Runtime.h"
#include "Engine/UI/Scrollbar.h"

using engine::UiRect;

namespace {

// Compared with a squared distance, so points closer than about 0.00001 count as equal.
constexpr float kNear = 1e-10f;

bool Near(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kNear;
}

bool Near(glm::vec2 a, glm::vec2 b) { return Near(glm::vec3(a, 0.f), glm::vec3(b, 0.f)); }

engine::ScrollView::Bounds Flat(const PelkoScrollRect::Box& box) {
  return {glm::vec2(box.min()), glm::vec2(box.max())};
}

UiRect* RectOf(engine::Scrollbar* bar) { return bar ? &bar->rectTransform() : nullptr; }

}  // namespace

// ---- Box ----

void PelkoScrollRect::Box::SetMinMax(glm::vec3 lo, glm::vec3 hi) {
  // Stored as centre and half size: 2 to 10 gives extents 4 and centre 6.
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

void PelkoScrollRect::Box::Encapsulate(const Box& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool PelkoScrollRect::Box::Near(const Box& other) const {
  // The leading :: is needed, because the member of the same name hides the free functions here.
  return ::Near(center, other.center) && ::Near(extents, other.extents);
}

// ---- settings ----

UiRect& PelkoScrollRect::viewRect() {
  // Without a viewport the scroll rect's own rect serves as the view.
  if (!viewRect_) viewRect_ = engine::WeakRef<UiRect>(viewport_ ? viewport_.get() : &rectTransform());
  return *viewRect_.get();
}

void PelkoScrollRect::SetViewport(UiRect* rect) {
  viewport_ = engine::WeakRef<UiRect>(rect);
  SetDirtyCaching();
}

void PelkoScrollRect::Listen(engine::Scrollbar* bar, int axis, int& id) {
  if (!bar) return;
  // The listener holds this object's pointer, so it has to be removed through the stored id;
  // OnDisable does that. An id of 0 means there is no listener.
  id = bar->onValueChanged.AddListener([this, axis](float v) { SetNormalizedPosition(v, axis); });
}

void PelkoScrollRect::Unlisten(engine::Scrollbar* bar, int& id) {
  if (bar && id) bar->onValueChanged.RemoveListener(id);
  id = 0;
}

void PelkoScrollRect::SetHorizontalScrollbar(engine::Scrollbar* bar) {
  // The id belongs to the old bar, so it is removed before the reference changes.
  Unlisten(hBar_.get(), hListener_);
  hBar_ = engine::WeakRef<engine::Scrollbar>(bar);
  // While inactive nothing is attached; OnEnable attaches the bar later. Attaching here as well
  // would leave two listeners and only one id.
  if (IsActive()) Listen(bar, 0, hListener_);
  SetDirtyCaching();
}

void PelkoScrollRect::SetVerticalScrollbar(engine::Scrollbar* bar) {
  Unlisten(vBar_.get(), vListener_);
  vBar_ = engine::WeakRef<engine::Scrollbar>(bar);
  if (IsActive()) Listen(bar, 1, vListener_);
  SetDirtyCaching();
}

void PelkoScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility v) {
  hVisibility_ = v;
  SetDirtyCaching();
}

void PelkoScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility v) {
  vVisibility_ = v;
  SetDirtyCaching();
}

void PelkoScrollRect::SetHorizontalScrollbarSpacing(float v) {
  hSpacing_ = v;
  SetDirty();
}

void PelkoScrollRect::SetVerticalScrollbarSpacing(float v) {
  vSpacing_ = v;
  SetDirty();
}

// ---- lifecycle ----

void PelkoScrollRect::OnEnable() {
  Listen(hBar_.get(), 0, hListener_);
  Listen(vBar_.get(), 1, vListener_);
  engine::CanvasUpdateRegistry::Of(gameObject()).RegisterForLayoutRebuild(*this);
  SetDirty();
}

void PelkoScrollRect::OnDisable() {
  engine::CanvasUpdateRegistry::Of(gameObject()).UnregisterForLayoutRebuild(*this);
  Unlisten(hBar_.get(), hListener_);
  Unlisten(vBar_.get(), vListener_);
  scrolling_ = false;
  // Makes EnsureLayoutHasRebuilt force a layout pass if the content is moved before the next
  // regular one.
  hasRebuiltLayout_ = false;
  tracker_.Clear();
  velocity = {0, 0};
  // Called directly, since SetDirty ignores the request once the component is inactive.
  engine::Layout::MarkForRebuild(rectTransform());
}

void PelkoScrollRect::SetDirty() {
  if (IsActive()) engine::Layout::MarkForRebuild(rectTransform());
}

// Unlike SetDirty, this also registers for Rebuild, whose first phase reads the bars and the
// view's parent again. Use it when a change affects what UpdateCachedData stores.
void PelkoScrollRect::SetDirtyCaching() {
  if (!IsActive()) return;
  engine::CanvasUpdateRegistry::Of(gameObject()).RegisterForLayoutRebuild(*this);
  engine::Layout::MarkForRebuild(rectTransform());
}

void PelkoScrollRect::Rebuild(engine::CanvasUpdate phase) {
  if (phase == engine::CanvasUpdate::Prelayout) {
    UpdateCachedData();
  } else if (phase == engine::CanvasUpdate::PostLayout) {
    UpdateBounds();
    UpdateScrollbars({0, 0});
    // Recording the state here keeps the next LateUpdate from reporting the layout's own changes
    // as scrolling.
    UpdatePrevData();
    hasRebuiltLayout_ = true;
  }
}

void PelkoScrollRect::EnsureLayoutHasRebuilt() {
  // The second test keeps a layout pass from being started inside a running one.
  if (!hasRebuiltLayout_ && !engine::Layout::IsRebuilding()) engine::Layout::UpdateAllCanvases();
}

void PelkoScrollRect::UpdateCachedData() {
  UiRect* hRect = RectOf(hBar_.get());
  UiRect* vRect = RectOf(vBar_.get());
  hBarRect_ = engine::WeakRef<UiRect>(hRect);
  vBarRect_ = engine::WeakRef<UiRect>(vRect);
  const engine::GameObject* self = &gameObject();
  const bool viewIsChild = viewRect().gameObject().parent() == self;
  const bool hIsChild = !hRect || hRect->gameObject().parent() == self;
  const bool vIsChild = !vRect || vRect->gameObject().parent() == self;
  // The view is resized to make room for bars only when it and the bars are direct children of
  // this object; a bar that is not set does not stand in the way. When the view is this object's
  // own rect the test fails, so that rect is never driven.
  const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
  hSliderExpand_ = allAreChildren && hRect && hVisibility_ == ScrollbarVisibility::AutoHideAndExpandViewport;
  vSliderExpand_ = allAreChildren && vRect && vVisibility_ == ScrollbarVisibility::AutoHideAndExpandViewport;
  hSliderHeight_ = hRect ? hRect->rect().height : 0.f;
  vSliderWidth_ = vRect ? vRect->rect().width : 0.f;
}

// ---- measuring ----

PelkoScrollRect::Box PelkoScrollRect::ViewBox() {
  const engine::Rect r = viewRect().rect();
  Box box;
  box.center = glm::vec3(r.center(), 0.f);
  box.SetSize(glm::vec3(r.size(), 0.f));
  return box;
}

// Measures the corners left in corners_ by the caller. Taking the extremes of all four after the
// transform gives an upright box even for a rotated rect.
PelkoScrollRect::Box PelkoScrollRect::InternalGetBounds() {
  const glm::mat4 toView = viewRect().WorldToLocal();
  // Starts with the limits reversed, so the first corner sets both.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : corners_) {
    const glm::vec3 p(toView * glm::vec4(corner, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Box box;
  box.SetMinMax(lo, hi);
  return box;
}

bool PelkoScrollRect::Excluded(const UiRect* rect) const {
  for (const auto& e : boundExclude_)
    if (e.get() == rect) return true;
  return false;
}

PelkoScrollRect::Box PelkoScrollRect::GetBoundByRectTransform(UiRect* rect, bool recursive) {
  if (!rect) return {};
  // corners_ is shared with the recursive calls below, which overwrite it; the box has to be
  // computed before the children are visited.
  corners_ = rect->WorldCorners();
  Box box = InternalGetBounds();
  if (!recursive) return box;
  for (engine::GameObject* child : rect->gameObject().children()) {
    UiRect* r = child->GetComponent<UiRect>();
    // Skipping a child also skips everything below it.
    if (!r || !child->activeSelf() || Excluded(r)) continue;
    box.Encapsulate(GetBoundByRectTransform(r, true));
  }
  return box;
}

PelkoScrollRect::Box PelkoScrollRect::GetBounds() {
  UiRect* c = content_.get();
  Box box = GetBoundByRectTransform(c, false);
  // Without the setting only the content's own rect counts, and children that stick out of it do
  // not extend the scroll range.
  if (!checkAllBoundContent || !c) return box;
  // Direct children count whether active or not; below them only active ones.
  for (engine::GameObject* child : c->gameObject().children()) {
    UiRect* r = child->GetComponent<UiRect>();
    if (!r || Excluded(r)) continue;
    box.Encapsulate(GetBoundByRectTransform(r, true));
  }
  return box;
}

// Leaves content smaller than the view at its real size, where UpdateBounds would enlarge it. The
// layout steps use this one.
void PelkoScrollRect::MeasureWithoutAdjusting() {
  viewBounds_ = ViewBox();
  contentBounds_ = GetBounds();
}

void PelkoScrollRect::UpdateBounds() {
  MeasureWithoutAdjusting();
  UiRect* c = content_.get();
  if (!c) return;
  // Content smaller than the view counts as the view's size, grown on the
  // side away from its pivot.
  glm::vec3 size = contentBounds_.size();
  glm::vec3 center = contentBounds_.center;
  const glm::vec2 pivot = c->pivot();
  const glm::vec3 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a) {
    if (excess[a] <= 0) continue;
    // A view 100 high with content from 40 to 100 and pivot 1 has an excess of 40: the centre
    // moves from 70 to 50 and the size becomes 100, so the top edge stays at 100 and the bottom
    // drops to 0.
    center[a] -= excess[a] * (pivot[a] - 0.5f);
    size[a] = viewBounds_.size()[a];
  }
  contentBounds_.SetSize(size);
  contentBounds_.center = center;
}

glm::vec2 PelkoScrollRect::InternalCalculateOffset(const Box& view, const Box& content, bool horizontal,
                                                   bool vertical, MovementType movement, glm::vec2 delta) {
  return engine::ScrollView::CalculateOffset(Flat(view), Flat(content), horizontal, vertical, movement, delta);
}

glm::vec2 PelkoScrollRect::CalculateOffset(glm::vec2 delta) const {
  return InternalCalculateOffset(viewBounds_, contentBounds_, horizontal, vertical, movementType, delta);
}

void PelkoScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  UiRect* c = content_.get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  // An axis that may not scroll keeps its present coordinate, whatever the caller asked for.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (Near(position, current)) return;
  c->SetAnchoredPosition(position);
  // The boxes must follow the move, as callers go on to use them without measuring again.
  UpdateBounds();
}

// ---- pointer input ----

void PelkoScrollRect::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (data.button != engine::PointerButton::Left) return;
  // A press stops a running glide even if no drag follows.
  velocity = {0, 0};
}

void PelkoScrollRect::OnBeginDrag(engine::PointerEventData& data) {
  if (data.button != engine::PointerButton::Left || !Active()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {0, 0};
  viewRect().ScreenPointToLocal(data.position, data.pressCamera, pointerStartLocalCursor_);
  // OnDrag works from this start position and the pointer's start point, not from the last step,
  // so rounding errors do not add up over a long drag.
  contentStartPosition_ = content_.get()->anchoredPosition();
  dragging_ = true;
}

void PelkoScrollRect::OnDrag(engine::PointerEventData& data) {
  if (data.button != engine::PointerButton::Left || !Active()) return;
  glm::vec2 local;
  // A pointer that cannot be mapped into the view leaves the content where it is.
  if (!viewRect().ScreenPointToLocal(data.position, data.pressCamera, local)) return;
  UpdateBounds();
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  const glm::vec2 offset = CalculateOffset(position - content_.get()->anchoredPosition());
  // The full offset puts the content back on its limit: if the hand asks for 130 and the limit is
  // 100, the offset is -30. Elastic movement then applies RubberDelta, so the content can pass the
  // limit with resistance.
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  SetContentAnchoredPosition(position);
}

void PelkoScrollRect::OnEndDrag(engine::PointerEventData& data) {
  if (data.button != engine::PointerButton::Left) return;
  dragging_ = false;
}

void PelkoScrollRect::OnScroll(engine::PointerEventData& data) {
  if (!Active()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const glm::vec2 delta = engine::ScrollView::WheelDelta(data.scrollDelta, horizontal, vertical);
  // Tells the glide in the next LateUpdate that the wheel is in use; the flag is cleared at the
  // end of that step.
  if (data.IsScrolling()) scrolling_ = true;
  const glm::vec2 anchored = content_.get()->anchoredPosition();
  glm::vec2 position = anchored + delta * scrollSensitivity;
  // Only clamped content is held at the edge at once; for other movement types LateUpdate deals
  // with any overshoot.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

// ---- the step after the frame's updates ----

void PelkoScrollRect::LateUpdate() {
  UiRect* c = content_.get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float dt = static_cast<float>(gameObject().runtime().time().unscaledDeltaTime);
  // With no extra movement, the offset is non-zero just when the content lies outside its limits.
  glm::vec2 offset = CalculateOffset({0, 0});
  // While the hand holds the content, OnDrag alone moves it.
  if (!dragging_ && (offset != glm::vec2(0.f) || velocity != glm::vec2(0.f)))
    SetContentAnchoredPosition(engine::ScrollView::Glide(c->anchoredPosition(), Flat(viewBounds_),
                                                         Flat(contentBounds_), horizontal, vertical,
                                                         {movementType, elasticity, inertia, decelerationRate},
                                                         scrolling_, dt, velocity, offset));
  // The hand's speed; a frame without time tells nothing of it.
  if (dragging_ && inertia) engine::ScrollView::FollowHand(velocity, c->anchoredPosition() - prevPosition_, dt);
  // Listeners and bars are updated only when a box or the position differs from the recorded
  // state, so a resting view raises no events.
  if (!viewBounds_.Near(prevViewBounds_) || !contentBounds_.Near(prevContentBounds_) ||
      !Near(c->anchoredPosition(), prevPosition_)) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Must stay after the velocity step and the comparison, which both read the old values.
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
  scrolling_ = false;
}

void PelkoScrollRect::UpdatePrevData() {
  UiRect* c = content_.get();
  prevPosition_ = c ? c->anchoredPosition() : glm::vec2(0.f);
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

// ---- normalised position ----

float PelkoScrollRect::NormalizedPosition(int axis) {
  // Measures first, so the answer is right even when asked for between frames.
  UpdateBounds();
  return engine::ScrollView::NormalizedOf(Flat(viewBounds_), Flat(contentBounds_), axis);
}

void PelkoScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

// Scroll bar listeners arrive here too. A missing content or an axis other than 0 and 1 is
// ignored.
void PelkoScrollRect::SetNormalizedPosition(float value, int axis) {
  UiRect* c = content_.get();
  if (!c || axis < 0 || axis > 1) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float local = c->transform().localPosition[axis];
  const float wanted =
      engine::ScrollView::LocalForNormalized(Flat(viewBounds_), Flat(contentBounds_), axis, value, local);
  // Differences up to 0.01 are left alone, so rounding does not nudge the content or stop its
  // glide.
  if (std::abs(local - wanted) > 0.01f) {
    c->transform().localPosition[axis] = wanted;
    // Only this axis stops; a glide along the other one goes on.
    velocity[axis] = 0;
    UpdateBounds();
  }
}

// ---- centring and exclusions ----

float PelkoScrollRect::GetNormalizePosition(UiRect* rect, int axis) {
  if (axis < 0 || axis > 2) return 0.f;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // The distance the content can travel, used as the divisor below and therefore required to be
  // positive.
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // Content no larger than the view has no position to move to.
  if (hidden <= 0 || engine::math::Approximately(contentBounds_.size()[axis], viewBounds_.size()[axis]))
    return axis < 2 ? NormalizedPosition(axis) : 0.f;
  const Box box = GetBoundByRectTransform(rect, false);
  // Content from 0 to 300 in a view of 100 hides 200; a rect centred at 150 gives (150 - 50) / 200
  // = 0.5. One centred at 20 gives -0.15, so the result can leave 0 to 1 and CenterOnRectTransform
  // clamps it on request.
  return (box.center[axis] - (contentBounds_.min()[axis] + viewBounds_.extents[axis])) / hidden;
}

void PelkoScrollRect::CenterOnRectTransform(UiRect* rect, bool clamp) {
  CenterOnRectTransform(rect, 0, clamp);
  CenterOnRectTransform(rect, 1, clamp);
}

void PelkoScrollRect::CenterOnRectTransform(UiRect* rect, int axis, bool clamp) {
  if (!content_ || axis < 0 || axis > 1) return;
  // Also refreshes the layout and the bounds, so it comes before the scrolling test.
  float p = GetNormalizePosition(rect, axis);
  if (!NeedScroll(axis)) return;
  if (clamp) p = std::clamp(p, 0.f, 1.f);
  SetNormalizedPosition(p, axis);
}

// The result does not signal failure: it is true for the first rect, a known one or one placed in
// a freed slot, and false when the list grows.
bool PelkoScrollRect::SetExcludeTransform(UiRect* rect) {
  if (boundExclude_.empty()) {
    boundExclude_ = {engine::WeakRef<UiRect>(rect)};
    return true;
  }
  if (Excluded(rect)) return true;
  // Slots whose rect no longer exists are used again, which keeps the list from growing.
  for (auto& slot : boundExclude_)
    if (!slot) {
      slot = engine::WeakRef<UiRect>(rect);
      return true;
    }
  boundExclude_.push_back(engine::WeakRef<UiRect>(rect));
  SetDirty();
  return false;
}

// ---- scroll bars ----

void PelkoScrollRect::UpdateScrollbars(glm::vec2 offset) {
  for (int a = 0; a < 2; ++a) {
    engine::Scrollbar* bar = a == 0 ? hBar_.get() : vBar_.get();
    if (!bar) continue;
    bar->SetSize(engine::ScrollView::ScrollbarSize(Flat(viewBounds_), Flat(contentBounds_), offset[a], a));
    // Without notifying: the bar's listener would write the position back.
    bar->SetValueWithoutNotify(NormalizedPosition(a));
  }
}

void PelkoScrollRect::UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility visibility,
                                                   engine::Scrollbar* bar) {
  if (!bar) return;
  // A permanent bar follows the axis setting alone; the other modes show it only while there is
  // something to scroll.
  const bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
  // This runs every frame, so the bar is switched only on a real change.
  if (bar->gameObject().activeSelf() != show) bar->gameObject().SetActive(show);
}

void PelkoScrollRect::UpdateScrollbarVisibility() {
  UpdateOneScrollbarVisibility(NeedScroll(1), vertical, vVisibility_, vBar_.get());
  UpdateOneScrollbarVisibility(NeedScroll(0), horizontal, hVisibility_, hBar_.get());
}

// ---- layout of the viewport and the bars ----

void PelkoScrollRect::SetLayoutHorizontal() {
  tracker_.Clear();
  UiRect& view = viewRect();
  // The view is first stretched over its whole parent to see whether the content overflows without
  // bars; only then is room taken for them.
  if (hSliderExpand_ || vSliderExpand_) {
    tracker_.Add(*this, view, engine::kDrivenAnchors | engine::kDrivenAnchoredPosition | engine::kDrivenSizeDelta);
    view.SetAnchors({0, 0}, {1, 1});
    view.SetSizeDelta({0, 0});
    view.SetAnchoredPosition({0, 0});
    // The content's layout may depend on the view's size, so it is rebuilt before being measured.
    if (UiRect* c = content_.get()) engine::Layout::RebuildNow(*c);
    MeasureWithoutAdjusting();
  }
  if (vSliderExpand_ && NeedScroll(1)) {
    // The anchors are stretched, so a negative delta shrinks the view: a bar 20 wide with spacing
    // 4 gives -24. The height delta is kept.
    view.SetSizeDelta({-(vSliderWidth_ + vSpacing_), view.sizeDelta().y});
    if (UiRect* c = content_.get()) engine::Layout::RebuildNow(*c);
    // Measured again so that the next test sees the narrower view.
    MeasureWithoutAdjusting();
  }
  if (hSliderExpand_ && NeedScroll(0)) {
    view.SetSizeDelta({view.sizeDelta().x, -(hSliderHeight_ + hSpacing_)});
    MeasureWithoutAdjusting();
  }
  // The horizontal bar's space can make vertical scrolling needed after all.
  if (vSliderExpand_ && NeedScroll(1) && view.sizeDelta().x == 0 && view.sizeDelta().y < 0)
    view.SetSizeDelta({-(vSliderWidth_ + vSpacing_), view.sizeDelta().y});
}

void PelkoScrollRect::SetLayoutVertical() {
  UpdateScrollbarLayout();
  // Leaves the boxes matching the final view size once the bars are laid out.
  MeasureWithoutAdjusting();
}

void PelkoScrollRect::UpdateScrollbarLayout() {
  // The vertical bar's flag decides the horizontal bar's width, because the two share a corner.
  // Only the horizontal properties are driven; the bar's height and vertical place stay as set in
  // the scene.
  if (vSliderExpand_ && hBar_) {
    UiRect& bar = hBar_.get()->rectTransform();
    tracker_.Add(*this, bar,
                 engine::kDrivenAnchorMinX | engine::kDrivenAnchorMaxX | engine::kDrivenSizeDeltaX |
                     engine::kDrivenAnchoredPositionX);
    bar.SetAnchors({0, bar.anchorMin().y}, {1, bar.anchorMax().y});
    bar.SetAnchoredPosition({0, bar.anchoredPosition().y});
    // Stops short of the vertical bar while that one is needed, and otherwise runs the full width.
    bar.SetSizeDelta({NeedScroll(1) ? -(vSpacing_ + vSliderWidth_) : 0.f, bar.sizeDelta().y});
  }
  // The same for the other axis: the vertical bar gives up the horizontal bar's height plus
  // spacing, so 20 and 4 make it 24 shorter.
  if (hSliderExpand_ && vBar_) {
    UiRect& bar = vBar_.get()->rectTransform();
    tracker_.Add(*this, bar,
                 engine::kDrivenAnchorMinY | engine::kDrivenAnchorMaxY | engine::kDrivenSizeDeltaY |
                     engine::kDrivenAnchoredPositionY);
    bar.SetAnchors({bar.anchorMin().x, 0}, {bar.anchorMax().x, 1});
    bar.SetAnchoredPosition({bar.anchoredPosition().x, 0});
    bar.SetSizeDelta({bar.sizeDelta().x, NeedScroll(0) ? -(hSpacing_ + hSliderHeight_) : 0.f});
  }
}
