/*
 * Pets that move onto monsters and hit them through their weapon. A charger waits in a coroutine,
 * fixes a direction and speed once, and is then moved by Step while contacts fire the weapon. The
 * jumper alternates between two coroutines, one striking a found target and one searching again
 * later, while Step keeps it on the target or beside the hero.
 */
#include "Battle/Pets/PetChargers.h"

#include <cmath>

#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/VukhiCls.h"
#include "Engine/Rng.h"

// ---- Chargers ------------------------------------------------------------------------------

void PetChargerCls::Appear() {
  PetCls::Appear();
  SetDamageFromOwner();
  charging = false;
  SetFlag(runFlag, false);
  // Ends a wait left from the previous appearance, which would otherwise start a second charge.
  StopCoroutine(chargeWait_);
  chargeWait_ = StartCoroutine(ChargeRoutine());
}

engine::Routine PetChargerCls::ChargeRoutine() {
  co_await BattleScheduler::Wait(BattleClock::Game, atkStartDelayTime);
  Charge();
}

void PetChargerCls::Charge() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const glm::vec2 here = Position();
  const DonViChienDau* target = manager ? manager->FindNearestEnemy(here, findRange) : nullptr;
  chargeSpeed = Stat(StatKind::MOV_SPD);
  glm::vec2 d(0.f);
  if (target) {
    d = target->Position() - here;
  } else if (engine::Rng* rng = Random()) {
    // The direction has lost its z part and may be shorter than 1, hence the normalising below.
    d = OnUnitSphereXY(*rng);
  }
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // An offset of (3, 4) has length 5 and gives (0.6, 0.8). A target right on the pet, or no random
  // source, leaves no direction, and the pet goes right.
  chargeDirection = length > 1e-5f ? d / length : glm::vec2(1.f, 0.f);
  // The sign is turned round: moving right mirrors the visual, so the unmirrored visual counts as
  // facing left.
  FaceX(chargeDirection.x >= 0 ? -1.f : 1.f);
  charging = true;
  SetFlag(runFlag, true);
  PublishActed(here + chargeDirection);
}

void PetChargerCls::Step(float dt) {
  PetCls::Step(dt);
  if (charging) SetPosition(Position() + chargeDirection * (chargeSpeed * dt));
}

void PetChargerCls::Hide() {
  PetCls::Hide();
  // Step moves the pet by this flag alone, without looking at isShown, so a hidden pet would
  // otherwise run on.
  charging = false;
}

void PetChargerCls::OnContactEnter(engine::Collider2D&, engine::Collider2D& other) {
  const DonViChienDau* owner = GetOwner();
  if (!owner || !owner->IsAlive() || (!ReactsWhileHidden() && !isShown)) return;
  DonViChienDau* unit = DonViChienDau::Of(other);
  // Only a live unit of the other side: the hero, when the layers let it
  // touch the pet, is never shot at.
  if (!unit || !unit->IsAlive() || unit->TeamID == owner->TeamID) return;
  VukhiCls* weapon = Weapon();
  if (!weapon) return;
  weapon->Fire(Position(), unit);
  PublishActed(unit->Position());
}

// ---- Jumper --------------------------------------------------------------------------------

void PetOng::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetWeaponCls::Setup(owner, name, std::move(petConfig), petLevel);
  // Replaces any lifeTime from the template; OnOwnerStatsChanged repeats it so that both stay
  // equal when the cooldown changes.
  lifeTime = GetCooldown();
}

void PetOng::OnOwnerStatsChanged() {
  PetWeaponCls::OnOwnerStatsChanged();
  lifeTime = GetCooldown();
}

// Doesn't call the base Appear, because FindTarget decides the place and the animation; the
// bookkeeping is repeated here instead.
void PetOng::Appear() {
  attackDone = false;
  shownTime = 0;
  isShown = true;
  SetLastAppearTime(BattleTime());
  ShowVisual(true);
  // Without this the first Step would add all the hero's movement since the last stored position.
  if (const DonViChienDau* owner = GetOwner()) lastOwnerPosition = owner->Position();
  FindTarget(true);
  Publish(BattleEventKind::PetAppeared, Position());
}

void PetOng::FindTarget(bool placeWhenNone) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* owner = GetOwner();
  DonViChienDau* found = manager && owner ? manager->FindNearestEnemy(owner->Position(), findRange) : nullptr;
  // Leaves at most one strike or search pending.
  StopAllCoroutines();
  if (found) {
    target = found;
    SetPosition(found->Position() + glm::vec2(offset));
    StartCoroutine(AttackRoutine());
    return;
  }
  // False on a repeated search, so the pet keeps its place beside the hero instead of jumping.
  if (placeWhenNone) PlaceNearOwner();
  FireTrigger(appearTrigger);
  StartCoroutine(RetryRoutine());
}

engine::Routine PetOng::AttackRoutine() {
  FaceRandomly();
  FireTrigger(attackTrigger);
  co_await BattleScheduler::Wait(BattleClock::Game, kStrikeDelay);
  // The target may have gone during the wait; the pet then hides at once, after 0.5 s instead of 1
  // s.
  if (target.get()) {
    Strike();
    co_await BattleScheduler::Wait(BattleClock::Game, kStrikeDelay);
  }
  Hide();
}

engine::Routine PetOng::RetryRoutine() {
  co_await BattleScheduler::Wait(BattleClock::Game, kRetrySeconds);
  // Has to stay the last step: FindTarget stops all coroutines, this one included.
  FindTarget(false);
}

void PetOng::Strike() {
  VukhiCls* weapon = Weapon();
  DonViChienDau* unit = target.get();
  if (!isShown || !weapon || !unit || attackDone) return;
  attackDone = true;
  SetDamageFromOwner();
  weapon->Fire(Position(), unit);
  PublishActed(unit->Position());
}

void PetOng::Step(float dt) {
  PetWeaponCls::Step(dt);
  const DonViChienDau* owner = GetOwner();
  if (const DonViChienDau* unit = target.get()) {
    SetPosition(unit->Position() + glm::vec2(offset));
  } else if (owner) {
    // Adds the hero's own movement, so the distance between them is kept: a hero who moved by
    // (0.2, 0) shifts the pet by (0.2, 0).
    SetPosition(Position() + (owner->Position() - lastOwnerPosition));
  }
  if (owner) lastOwnerPosition = owner->Position();
}

void PetOng::Hide() {
  PetWeaponCls::Hide();
  // Otherwise Step, which also runs while hidden, would keep the pet on the old target.
  target = nullptr;
}
