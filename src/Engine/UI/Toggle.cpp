/*
 * Switches toggles and keeps groups exclusive. Clicks and both setters go through Set, which
 * checks the group's rule, stores the value, has the group switch the others off, then updates the
 * graphic and fires the event. A group holds plain pointers to its toggles, which register when
 * enabled and must unregister when disabled or moved to another group.
 */
#include "Engine/UI/Toggle.h"

#include <algorithm>

#include "Engine/UI/UiGraphic.h"

namespace engine {

void Toggle::SetGraphic(UiGraphic* graphic) {
  graphic_ = WeakRef<UiGraphic>(graphic);
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = WeakRef<ToggleGroup>(group);
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.get();
  // The one that is on in an exclusive group stays on.
  if (!value && g && isActiveAndEnabled() && !g->allowSwitchOff &&
      std::find(g->toggles_.begin(), g->toggles_.end(), this) != g->toggles_.end()) {
    // With only A on, switching A off finds no other and is refused; if B is on too, A may go off.
    bool other = false;
    for (Toggle* t : g->toggles_) other = other || (t != this && t->isOn_);
    if (!other) return;
  }
  // Stored before the group and listeners hear of it, so a handler that asks isOn() gets the new
  // value.
  isOn_ = value;
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  // Hides by alpha with zero duration, so it takes effect at once and the graphic stays enabled.
  if (UiGraphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0.f, true);
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : toggles_)
    if (t->isOn()) on.push_back(t);
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Raised for the loop, because Set would otherwise refuse to switch off the last one.
  allowSwitchOff = true;
  const std::vector<Toggle*> toggles = toggles_;
  for (Toggle* t : toggles) t->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Loops over a copy, since a handler may enable or disable toggles and so change toggles_.
  const std::vector<Toggle*> toggles = toggles_;
  for (Toggle* t : toggles)
    if (t != &on && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
