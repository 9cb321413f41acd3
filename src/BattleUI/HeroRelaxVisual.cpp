/*
 * Counts a timer down and, when it has run out, has the figure play a random attack and draws the
 * next delay.
 */
#include "BattleUI/HeroRelaxVisual.h"

#include "BattleUI/SkeVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

// With the default interval of 12 s the delay falls between 10 and 14 s, or 5 and 7 s when halved.
void HeroRelaxVisual::ScheduleRelax(bool halve) {
  relaxTimer = relaxInterval + engine::Random::Presentation().Range(-kSpread, kSpread);
  if (halve) relaxTimer *= 0.5f;
}

void HeroRelaxVisual::OnEnable() {
  skeleton = gameObject().GetComponent<SkeVisual>();
  ScheduleRelax(true);
}

void HeroRelaxVisual::Update() {
  SkeVisual* figure = skeleton.get();
  const engine::Animator* animator = figure ? figure->animator.get() : nullptr;
  const bool realTime = animator && animator->updateMode == engine::AnimatorUpdateMode::UnscaledTime;
  if (relaxTimer > 0) {
    relaxTimer -= static_cast<float>(realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    return;
  }
  if (figure) figure->PlayRandomAttack();
  ScheduleRelax(false);
}
