/*
 * Sets each live tween forward before rewinding it, because ResetToBeginning picks its end by
 * direction.
 */
#include "toolkit/Tweening/TweenerResetOnShow.h"

void TweenerResetOnShow::OnEnable() {
  for (const auto& ref : tweens)
    if (UITweener* tween = ref.get()) {
      tween->Play(true);
      tween->ResetToBeginning();
    }
}
