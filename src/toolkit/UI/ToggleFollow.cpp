/*
 * Glides a follower to this object's rect when its toggle is on. The listener added in Start leads
 * to OnTogleValueChanged, which calls Move at once or through a delayed action; UpdateFollower
 * takes the same path for the toggle's present state, without waiting for a change.
 */
#include "toolkit/UI/ToggleFollow.h"

#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiRect.h"
#include "Utils/PelkoUtils.h"
#include "toolkit/Tweening/TweenPosition.h"

void ToggleFollow::Awake() {
  toggle_ = engine::WeakRef<engine::Toggle>(gameObject().GetComponent<engine::Toggle>());
  rect_ = engine::WeakRef<engine::UiRect>(gameObject().GetComponent<engine::UiRect>());
}

void ToggleFollow::Start() {
  if (engine::Toggle* toggle = toggle_.get())
    listener_ = toggle->onValueChanged.AddListener([this](bool on) { OnTogleValueChanged(on); });
}

void ToggleFollow::OnDestroy() {
  if (engine::Toggle* toggle = toggle_.get()) toggle->onValueChanged.RemoveListener(listener_);
}

void ToggleFollow::UpdateFollower() {
  if (engine::Toggle* toggle = toggle_.get()) OnTogleValueChanged(toggle->isOn());
}

void ToggleFollow::OnTogleValueChanged(bool on) {
  if (delay > 0) {
    PelkoUtils::DoAction(
        this,
        [this] {
          // The toggle is asked again after the wait, since it may have been turned off meanwhile
          // and the argument would be stale.
          engine::Toggle* toggle = toggle_.get();
          if (toggle && toggle->isOn() && follower) Move();
        },
        delay, true);
    return;
  }
  if (on && follower) Move();
}

void ToggleFollow::Move() {
  engine::UiRect* rect = rect_.get();
  if (!rect) return;
  // anchorOffset is in the rect's local space; the w of 1 makes the matrix apply its translation
  // too.
  const glm::vec3 target(rect->LocalToWorld() * glm::vec4(anchorOffset, 0.f, 1.f));
  // From where the follower is in the world, so a follower under a moved
  // parent does not jump at the start.
  if (TweenPosition* tween = TweenPosition::Begin(follower.get(), kGlideSeconds, target, true))
    tween->ignoreTimeScale = true;
}
