/*
 * Each frame picks one of two ways to move: the shared chase at night, or by day a destination one
 * unit ahead along wanderDir. The attack timer runs beside the movement and starts a coroutine
 * that winds up and then fires.
 */
#include "Battle/SimpleBlindAI.h"

#include <cmath>

#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Rng.h"

void SimpleBlindAI::OnTargetFound() { NewWanderDir(); }

void SimpleBlindAI::NewWanderDir() {
  // Only the heading matters: z is dropped, and Update normalises the rest.
  const glm::vec3 r = Random().InsideUnitSphere();
  wanderDir = glm::vec3(r.x, r.y, 0.f);
}

void SimpleBlindAI::Update() {
  if (!targetFound) FindTarget();
  SimpleMove* m = mover();
  if (IsNight()) {
    if (m && target && UnitAlive()) {
      NightChaseStep();
      FacingStep();
    }
  } else if (m && UnitAlive()) {
    const float length = std::sqrt(wanderDir.x * wanderDir.x + wanderDir.y * wanderDir.y + wanderDir.z * wanderDir.z);
    // A direction too short to divide by becomes zero, so the destination is the monster's own
    // place.
    const glm::vec3 d = length <= 1e-5f ? glm::vec3(0.f) : wanderDir / length;
    const glm::vec3 candidate = transform().position() + d;
    const SimpleMoveSystem* system = SimpleMoveSystem::instance();
    // Without a movement system no border is known and every step is allowed.
    if (!system || system->MapRegion.Contains(glm::vec2(candidate.x, candidate.y))) {
      m->SetDestination(candidate);
      m->Resume();
    } else {
      // At the border: stand for this frame, leave another way.
      NewWanderDir();
      m->Stop();
    }
    FacingStep(true);
  }
  if (!AutoVk) return;
  autoVkTimer += static_cast<float>(QuanlyManchoi::FrameTime());
  if (autoVkTimer <= AutoVkCd) return;
  // The timer restarts even when no attack follows, so a monster that had no hero waits a full
  // interval again.
  autoVkTimer = 0;
  // A dead monster or one without a hero to shoot at does not attack.
  if (UnitAlive() && Hero()) StartCoroutine(AutoAttack());
}

engine::Routine SimpleBlindAI::AutoAttack() {
  if (UnitVisual* look = visual.get()) look->SetVisualState(VisualState::PrepareSkill);
  co_await BattleScheduler::Wait(BattleClock::Real, kAttackWindupRealSeconds);
  // The look goes back to normal before the checks, so a cancelled shot does not leave the warning
  // on.
  if (UnitVisual* look = visual.get()) look->SetVisualState(VisualState::Normal);
  // Weapon, hero and life are looked up after the wait, because any of them may have gone during
  // it.
  VukhiCls* weapon = AutoVk.get();
  DonViChienDau* hero = Hero();
  if (!weapon || !hero || !UnitAlive()) co_return;
  const glm::vec3 self = transform().position();
  const glm::vec3 h = hero->transform().position();
  weapon->FireFrom(glm::vec2(self.x, self.y), glm::vec2(h.x, h.y), glm::vec2(0.f, 1.f), hero);
}
