/*
 * Keeps the pressed and interactable flags of a control and turns them into a look for its target
 * graphic. Pointer events and setters change a flag, then Refresh derives the state, with Disabled
 * winning over Pressed, and DoStateTransition applies it as a tint or a sprite.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Drops the press, so that switching the control on again shows Normal rather than a stale
  // Pressed.
  if (!value) pressed_ = false;
  Refresh(false);
}

bool Selectable::IsInteractable() const { return interactable_ && UiGroup::AllowsInteraction(gameObject()); }

UiGraphic* Selectable::targetGraphic() const {
  if (!targetSet_) {
    target_ = WeakRef<UiGraphic>(gameObject().GetComponent<UiGraphic>());
    // Set even when no graphic was found, so the lookup runs once.
    targetSet_ = true;
  }
  return target_.get();
}

void Selectable::SetTargetGraphic(UiGraphic* graphic) {
  target_ = WeakRef<UiGraphic>(graphic);
  targetSet_ = true;
  normalSpriteKnown_ = false;
  Refresh(true);
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  pressed_ = true;
  Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  pressed_ = false;
  Refresh(false);
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Passes Normal outright, since currentState could still answer Disabled here.
  DoStateTransition(State::Normal, true);
}

void Selectable::DoStateTransition(State state, bool instant) {
  UiGraphic* target = targetGraphic();
  if (!target) return;
  if (transition == Transition::ColorTint) {
    const Color& c = state == State::Pressed ? colors.pressed : state == State::Disabled ? colors.disabled
                                                                                          : colors.normal;
    target->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true);
  } else if (transition == Transition::SpriteSwap) {
    auto* image = dynamic_cast<UiImage*>(target);
    if (!image) return;
    // The image's own sprite is read once per target, before the first swap replaces it; it also
    // stands in for a state without a sprite.
    if (!normalSpriteKnown_) {
      normalSprite_ = image->sprite();
      normalSpriteKnown_ = true;
    }
    SpriteRef s = state == State::Pressed ? sprites.pressed : state == State::Disabled ? sprites.disabled : nullptr;
    image->SetSprite(s ? s : normalSprite_);
  }
}

}  // namespace engine
