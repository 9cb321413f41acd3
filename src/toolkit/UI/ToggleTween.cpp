/*
 * Runs a list of tweens forward or in reverse as the toggle beside them changes; OnEnable
 * subscribes and can apply the current state, and OnDestroy unsubscribes.
 */
#include "toolkit/UI/ToggleTween.h"

#include "Engine/UI/Toggle.h"
#include "toolkit/Tweening/UITweener.h"

void ToggleTween::OnEnable() {
  // The listener is added once, on the first enable.
  if (!toggle_) {
    toggle_ = engine::WeakRef<engine::Toggle>(gameObject().GetComponent<engine::Toggle>());
    // The lambda holds this, so the id is kept for OnDestroy to remove the listener before the
    // component is gone.
    if (engine::Toggle* toggle = toggle_.get())
      listener_ = toggle->onValueChanged.AddListener([this](bool on) { OnTogleValueChanged(on); });
  }
  if (engine::Toggle* toggle = toggle_.get(); toggle && updateWhenEnabled) OnTogleValueChanged(toggle->isOn());
}

void ToggleTween::OnDestroy() {
  if (engine::Toggle* toggle = toggle_.get()) toggle->onValueChanged.RemoveListener(listener_);
}

void ToggleTween::OnTogleValueChanged(bool on) {
  for (const auto& ref : tweeners)
    if (UITweener* tween = ref.get()) {
      if (on)
        tween->PlayForward();
      else
        tween->PlayReverse();
    }
}
