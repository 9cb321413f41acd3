/*
 * Drives a monster through two forms from a per-frame Update. Finding the hero runs OnTargetFound,
 * which saves the HP, cuts it and shows the first form; formTimer then leads to Transform, and
 * only after that does attackTimer pace the Attack coroutine. The HP listener ends running attacks
 * on death, because Update's own alive check only keeps new ones from starting.
 */
#include "Battle/SimpleMaCayAI.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rng.h"

namespace {

void Show(UnitVisual* look, bool shown) {
  if (look) look->gameObject().SetActive(shown);
}

void Trigger(UnitVisual* look, const char* name) {
  if (!look) return;
  if (auto* animator = look->gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

}  // namespace

void SimpleMaCayAI::OnEnable() {
  mover_ = gameObject().GetComponent<SimpleMove>();
  if (!unit) unit = gameObject().GetComponent<DonViChienDau>();
  targetFound = false;
}

// Clearing the id lets OnTargetFound, which adds a listener only while the id is 0, subscribe
// again after the next enable.
void SimpleMaCayAI::OnDisable() {
  if (DonViChienDau* u = unit.get()) u->OnHPChanged.Remove(hpListener_);
  hpListener_ = 0;
}

void SimpleMaCayAI::OnTargetFound() {
  DonViChienDau* u = unit.get();
  if (!u) return;
  UnitVisual* first = visual1.get();
  if (first) u->unitVisual = &first->gameObject();
  currentVisual = first;
  // Saved before the cut, since Transform restores this value. With the default scale of 0.2, 100
  // HP becomes 20, while 3 HP gives 0.6, which truncates to 0 and is raised to 1.
  savedHP = u->CurrentHP;
  // Straight into the field, without the HP-changed notice; a scale that
  // would cut it to nothing still leaves 1, so it never starts dead.
  if (u->CurrentHP > 0)
    u->CurrentHP = std::max<int64_t>(1, static_cast<int64_t>(FisrtVisualHPScale * static_cast<float>(u->CurrentHP)));
  Show(first, true);
  Show(visual2.get(), false);
  if (const VukhiCls* weapon = vk.get()) attackRange = weapon->GetRange();
  attackTimer = 1;
  if (!hpListener_) hpListener_ = u->OnHPChanged.Add([this] { OnHPChanged(); });
}

void SimpleMaCayAI::OnHPChanged() {
  if (!UnitAlive()) StopAllCoroutines();
}

void SimpleMaCayAI::Transform() {
  DonViChienDau* u = unit.get();
  if (!u || !u->IsAlive() || transformed) return;
  transformed = true;
  // Overwrites whatever the first form had left, so damage taken before the change does not carry
  // over.
  u->CurrentHP = savedHP;
  Show(visual1.get(), false);
  UnitVisual* second = visual2.get();
  Show(second, true);
  if (second) u->unitVisual = &second->gameObject();
  currentVisual = second;
}

void SimpleMaCayAI::Update() {
  if (!targetFound) FindTarget();
  if (!UnitAlive()) return;
  const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
  if (!transformed) {
    formTimer += dt;
    if (formTimer > TransformTime) Transform();
  }
  if (!transformed) return;
  attackTimer -= dt;
  if (attackTimer > 0) return;
  const DonViChienDau* hero = Hero();
  const VukhiCls* weapon = vk.get();
  if (!hero || !weapon) return;
  const glm::vec3 d = hero->transform().position() - transform().position();
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > attackRange) return;  // the check repeats each frame
  StartCoroutine(Attack());
  // Counted from the attack's start, not its end: an attack speed of 0.5 gives 1 / 0.5 + 0.1 = 2.1
  // s.
  attackTimer = 1 / weapon->GetAtkSpd() + 0.1f;
}

engine::Routine SimpleMaCayAI::Attack() {
  const float x = transform().position().x;
  if (UnitVisual* look = currentVisual.get()) {
    const float hx = Hero() ? Hero()->transform().position().x : x;
    if (hx > x && look->IsFlipped()) {
      look->SetFlipped(false);
    } else if (hx < x && !look->IsFlipped()) {
      look->SetFlipped(true);
    }
  }
  if (UnitVisual* second = visual2.get()) second->SetVisualState(VisualState::PrepareSkill);
  co_await BattleScheduler::Wait(BattleClock::Game, 0.3);
  Trigger(currentVisual.get(), kAttackTrigger);
  co_await BattleScheduler::Wait(BattleClock::Game, 0.3);
  // Comes before the hero and weapon checks, so the warning look is cleared even when no shot
  // follows.
  if (UnitVisual* second = visual2.get()) second->SetVisualState(VisualState::Normal);
  // Looked up again, as either may be gone after 0.6 s of waiting.
  DonViChienDau* hero = Hero();
  VukhiCls* weapon = vk.get();
  if (!hero || !weapon) co_return;
  const glm::vec3 h = hero->transform().position();
  const glm::vec3 r = Random().InsideUnitSphere();
  // A hero at (4, 2) with a draw of (0.5, -0.2) is aimed at (4.5, 2.5).
  const glm::vec2 aim(h.x + r.x, h.y + 0.7f + r.y);
  // Through the weapon's own aim, so its idle facing does not turn it back.
  weapon->AimAt(aim);
  weapon->Fire(aim, hero);
  co_await BattleScheduler::Wait(BattleClock::Game, 0.4);
  Trigger(currentVisual.get(), kAttackEndTrigger);
}
