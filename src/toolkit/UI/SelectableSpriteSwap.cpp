/*
 * Compares the wanted sprite with the shown one on each update and sets it only on a difference,
 * so no event from the control is needed. OnEnable first finds the control and fills in a missing
 * sprite.
 */
#include "toolkit/UI/SelectableSpriteSwap.h"

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiImage.h"

void SelectableSpriteSwap::OnEnable() {
  if (!selectable_) selectable_ = engine::WeakRef<engine::Selectable>(gameObject().GetComponent<engine::Selectable>());
  engine::Selectable* control = selectable_.get();
  engine::UiImage* target = Target.get();
  if (!control || !target) return;
  if (!NormalSprite && control->interactable()) NormalSprite = target->sprite();
  if (!DisableSprite && !control->interactable()) DisableSprite = target->sprite();
}

void SelectableSpriteSwap::Update() {
  engine::Selectable* control = selectable_.get();
  engine::UiImage* target = Target.get();
  if (!control || !target) return;
  const engine::SpriteRef wanted = control->IsInteractable() ? NormalSprite : DisableSprite;
  // An unset sprite leaves the image as it is.
  if (wanted && wanted != target->sprite()) target->SetSprite(wanted);
}
