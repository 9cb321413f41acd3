/*
 * Turns presses, drags and setter calls into a value from 0 to 1 and shows it by driving the
 * handle's anchors. New values go through Set, which snaps the number, redraws and notifies if
 * asked. A left press captures one pointer, then either takes hold of the handle or pages beside
 * it. OnBeginDrag arms dragging after a press on the handle, and OnDrag moves the value until the
 * drag ends, the pointer is released or the bar is disabled.
 */
#include "Engine/UI/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::SetHandleRect(UiRect* rect) {
  handle_ = WeakRef<UiRect>(rect);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  s = std::clamp(s, 0.f, 1.f);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::max(0, steps);
  Set(value_, true);
  UpdateVisuals();
}

float Scrollbar::Stepped(float v) const {
  v = std::clamp(v, 0.f, 1.f);
  // Positions lie 1 / (steps_ - 1) apart, both ends included: with 5 steps, 0.3 becomes round(1.2)
  // / 4 = 0.25. Testing for more than 1 also keeps the divisor above zero.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  const float stepped = Stepped(v);
  if (stepped == value_) return;
  value_ = stepped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  tracker_.Clear();
  UiRect* handle = handle_.get();
  if (!handle) return;
  tracker_.Add(*this, *handle, kDrivenAnchors);
  const int a = axis();
  // The handle travels over what its own length leaves free. Value 0.25 with size 0.2 gives
  // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float start = value_ * (1 - size_);
  if (reversed()) start = 1 - start - size_;
  glm::vec2 min(0.f), max(1.f);
  min[a] = start;
  max[a] = start + size_;
  handle->SetAnchors(min, max);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActive() || !IsInteractable() || captured_ != kNoPointer) return;
  Selectable::OnPointerDown(data);
  captured_ = data.pointerId;
  UiRect* handle = handle_.get();
  UiRect* container = area();
  glm::vec2 local;
  // Cleared before the early return, so a press that cannot be placed does not keep the hold of an
  // earlier one.
  onHandle_ = false;
  if (!handle || !container || !container->ScreenPointToLocal(data.position, data.pressCamera, local)) return;
  const glm::vec2 handleMin(handle->transform().localPosition.x + handle->rect().x,
                            handle->transform().localPosition.y + handle->rect().y);
  const Rect inArea{handleMin.x, handleMin.y, handle->rect().width, handle->rect().height};
  if (inArea.Contains(local)) {
    onHandle_ = true;
    offset_ = local - inArea.center();
    return;
  }
  // Beside the handle: a page towards the press.
  const int a = axis();
  const bool before = local[a] < inArea.min()[a];
  const float step = size_ > 0 ? size_ : 0.1f;
  // In a reversed direction the value grows towards the low coordinates, so the sign flips.
  SetValue(value_ + ((before != reversed()) ? -step : step));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
  if (data.pointerId == captured_ && onHandle_ && IsActive() && IsInteractable()) dragging_ = true;
}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.pointerId != captured_ || !IsActive() || !IsInteractable()) return;
  UiRect* container = area();
  glm::vec2 local;
  if (!container || !container->ScreenPointToLocal(data.position, data.pressCamera, local)) return;
  const int a = axis();
  const float length = container->rect().size()[a];
  const float remaining = length * (1 - size_);
  if (remaining <= 0) return;
  // The handle's start edge under the pointer, less where it was taken.
  const float corner = local[a] - offset_[a] - container->rect().min()[a] - length * size_ * 0.5f;
  // With length 100 and size 0.2 the travel is 80, so a corner at 40 gives 0.5. Stepped clamps
  // results past either end.
  const float t = corner / remaining;
  SetValue(reversed() ? 1 - t : t);
}

void Scrollbar::OnEndDrag(PointerEventData& data) {
  if (data.pointerId == captured_) dragging_ = false;
}

void Scrollbar::OnPointerUp(PointerEventData& data) {
  if (data.pointerId != captured_) return;
  captured_ = kNoPointer;
  dragging_ = false;
  Selectable::OnPointerUp(data);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::OnDisable() {
  captured_ = kNoPointer;
  dragging_ = false;
  tracker_.Clear();
  Selectable::OnDisable();
}

}  // namespace engine
