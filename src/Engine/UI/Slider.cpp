/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle, either of
 * which may be absent. Setters and pointer input end in Set, which clamps, redraws and optionally
 * notifies. Pointer positions first become a fraction of the slide area in UpdateDrag, then a
 * value in SetNormalizedValue. The captured pointer is held from press to release or disabling.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetFillRect(UiRect* rect) {
  fill_ = WeakRef<UiRect>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* rect) {
  handle_ = WeakRef<UiRect>(rect);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Needed even when Set returns early: value 5 stays 5 when the range goes from 0..10 to 0..20,
  // but its fraction drops from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order, while min_ may be larger than max_. A range from 10 down
  // to 0 works: value 7.5 is fraction 0.25.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it shows as the start.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  tracker_.Clear();
  const int a = axis();
  const float t = normalizedValue();
  if (UiRect* fill = fill_.get()) {
    tracker_.Add(*this, *fill, kDrivenAnchors);
    glm::vec2 min(0.f), max(1.f);
    if (reversed())
      min[a] = 1 - t;
    else
      max[a] = t;
    fill->SetAnchors(min, max);
  }
  if (UiRect* handle = handle_.get()) {
    tracker_.Add(*this, *handle, kDrivenAnchors);
    glm::vec2 min(0.f), max(1.f);
    min[a] = max[a] = reversed() ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

UiRect* Slider::clickRect() const {
  if (UiRect* handle = handle_.get()) return handle->parentUiRect();
  if (UiRect* fill = fill_.get()) return fill->parentUiRect();
  return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& data) {
  UiRect* area = clickRect();
  glm::vec2 local;
  if (!area || !area->ScreenPointToLocal(data.position, data.pressCamera, local)) return;
  const int a = axis();
  const Rect r = area->rect();
  if (r.size()[a] <= 0) return;
  // With the area starting at -50 and 200 long, a local 0 gives 0.25, or 0.75 when reversed. The
  // offset is what keeps a handle from jumping to centre on the pointer.
  float t = std::clamp((local[a] - offset_[a] - r.min()[a]) / r.size()[a], 0.f, 1.f);
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActive() || !IsInteractable() || captured_ != kNoPointer) return;
  Selectable::OnPointerDown(data);
  captured_ = data.pointerId;
  // Reset for each press, so a press beside the handle puts the value right under the pointer.
  offset_ = {0, 0};
  // Pressed on the handle: it keeps the point where it was taken.
  UiRect* handle = handle_.get();
  glm::vec2 local;
  if (handle && handle->ScreenPointToLocal(data.position, data.pressCamera, local) && handle->rect().Contains(local))
    offset_ = local - handle->rect().center();
  else
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.pointerId != captured_ || !IsActive() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnPointerUp(PointerEventData& data) {
  if (data.pointerId != captured_) return;
  captured_ = kNoPointer;
  Selectable::OnPointerUp(data);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnDisable() {
  // With no pointer captured, a late drag or release of the old one is ignored.
  captured_ = kNoPointer;
  tracker_.Clear();
  Selectable::OnDisable();
}

}  // namespace engine
