/*
 * Moves close-range dealers through short timed phases, mostly relative to a home point that is
 * read again as they move, so that they follow a weapon in motion. Activate finds the target
 * before the base activation, where one is needed, and resets the timers and hit marks of the last
 * use. Tick drives the phases and calls Deactivate at the end, which closes the activation and
 * returns the object to the pool. Damage passes through OnHit, except for the fist, which leaves
 * it to the small fists it releases.
 */
#include "Battle/SatThuong/MeleeDealers.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/VukhiCls.h"
#include "Engine/Log.h"
#include "Engine/Tween/Tween.h"

namespace {

void Face(engine::Transform& t, glm::vec2 d) {
  // A zero vector has no direction, so the present rotation is kept.
  if (d.x != 0 || d.y != 0) t.SetRotation(dealer::FacingAlong(d));
}

}  // namespace

// The order matters: the weapon may be away from its owner's own position, and the dealer should
// return to the weapon. Callers choose the fallback, so a dealer with neither stays around a point
// of its own.
glm::vec2 MeleeHome(const VukhiCls* weapon, const DonViChienDau* owner, glm::vec2 fallback) {
  if (weapon) return dealer::Flat(weapon->transform().position());
  if (owner) return owner->Position();
  return fallback;
}

// ---- Spinning axe ---------------------------------------------------------------------------

void SatThuongAxeCls::Activate(const SatThuongDT& record) {
  // Marks are cleared before the early exits, so none from the last use survive whichever way this
  // ends.
  ClearHits();
  if (!GetOwner()) {
    EndWithoutTarget();
    return;
  }
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  SatThuongCls::Activate(record);
  angle = 0;
  distance = 0;
  radialVelocity = OpenSpeed;
  const glm::vec2 to = dealer::NormalizedOrZero(AimPoint(*target) - dealer::Flat(transform().position()));
  baseDirection_ = dealer::Rotated(to, -MaxAngleRotation);
  // Keeps the distance passed to ReachWithOwnerBonus above zero, as the result is the divisor for
  // turnRate.
  MaxOpenDistance = std::max(MaxOpenDistance, 0.1f);
  reach = ReachWithOwnerBonus(MaxOpenDistance);
  // Ties turning to opening, so that MaxAngleRotation degrees pass while the axe travels its reach
  // once. With a reach of 3, a speed of 10 and 360 degrees this is 1200 degrees per second: full
  // reach after 0.3 s at 360 degrees, home after 0.6 s at 720.
  turnRate = MaxAngleRotation / reach * OpenSpeed;
  Face(transform(), baseDirection_);
}

void SatThuongAxeCls::Tick(float dt) {
  if (!isActive || !GetOwner()) return;
  // Out and back take one MaxAngleRotation each, so the angle alone tells when the axe is done.
  if (angle >= 2 * MaxAngleRotation) {
    Deactivate();
    return;
  }
  angle += turnRate * dt;
  distance += radialVelocity * dt;
  // Clamping at the reach and turning the velocity round happen together; the distance then
  // shrinks until it is held at 0, so it never becomes negative and throws the axe to the other
  // side.
  if (distance >= reach) {
    distance = reach;
    radialVelocity = -OpenSpeed;
  } else if (distance <= 0) {
    distance = 0;
  }
  const float a = std::fmod(angle, 360.f);
  // The spiral starts on the side facing away from baseDirection_ and turns from there. With the
  // default 360 degrees baseDirection_ points at the target, so the axe passes the target's side
  // at 180 degrees, half way out.
  const glm::vec2 v = dealer::Rotated(-baseDirection_, -a);
  const glm::vec2 home = MeleeHome(WeaponOf(vukhi), GetOwner(), dealer::Flat(transform().position()));
  transform().SetPosition(glm::vec3(home + v * distance, 0.f));
  Face(transform(), v);
}

void SatThuongAxeCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !unit.IsAlive() || WasHit(unit)) return;
  MarkHit(unit);
  StandardHit(unit);
}

void SatThuongAxeCls::Deactivate() {
  if (!EndActivation()) return;
  target_.reset();
  ReturnToPool();
}

// ---- Thrusting sword ------------------------------------------------------------------------

void SatThuongKiemCls::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  ClearHits();
  phase = 0;
  phaseTimer = elapsed = travelled_ = 0;
  speed = record.ProjSpeed;
  reach = ReachWithOwnerBonus(TravelMaxDistance);
  // The thrust follows the way the object is already turned at activation, not a target, and stays
  // fixed for the whole flight.
  direction_ = dealer::RightOf(transform());
}

void SatThuongKiemCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (phase == 0) {
    float step = speed * dt;
    travelled_ += step;
    if (travelled_ > reach) {
      // Cuts the last step so that the sword stops exactly at its reach: with 2.9 travelled, a
      // step of 0.3 and a reach of 3, the sum is 3.2 and the step shrinks to 0.1.
      step -= travelled_ - reach;
      travelled_ = reach;
      phase = 1;
      phaseTimer = 0;
    }
    transform().SetPosition(transform().position() + glm::vec3(direction_ * step, 0.f));
  } else if (phase == 1) {
    phaseTimer += dt;
    if (phaseTimer >= TimeAtMaxDistance) {
      phase = 2;
      phaseTimer = 0;
      // The return is interpolated from this fixed point to a home that may move; measuring from
      // the current position each time would bend the timing.
      returnStart_ = dealer::Flat(transform().position());
    }
  } else {
    phaseTimer += dt;
    ReturnTime = std::max(ReturnTime, 0.01f);
    const glm::vec2 home = MeleeHome(WeaponOf(vuKhi), GetOwner(), returnStart_);
    transform().SetPosition(
        glm::vec3(dealer::Toward(returnStart_, home, dealer::Clamp01(phaseTimer / ReturnTime)), 0.f));
    if (phaseTimer >= ReturnTime) {
      Deactivate();
      return;
    }
  }
  // Covers all phases together, so a slow thrust can be ended before it gets back. The isActive
  // test is needed by any path that has already ended the sword.
  if (isActive && elapsed > LifeTime) Deactivate();
}

void SatThuongKiemCls::OnHit(DonViChienDau& unit) {
  // travelled_ is not lowered on the way back, so once it has reached TravelMaxDistance the hold
  // and the return hurt nobody.
  if (!isActive || travelled_ >= TravelMaxDistance || !unit.IsAlive() || WasHit(unit)) return;
  MarkHit(unit);
  StandardHit(unit);
}

void SatThuongKiemCls::Deactivate() {
  if (!isActive) return;
  ClearHits();
  EndActivation();
  ReturnToPool();
}

// ---- Sweeping scythe ------------------------------------------------------------------------

void SatThuongScytheCls::Activate(const SatThuongDT& record) {
  ClearHits();
  if (!GetOwner()) {
    EndWithoutTarget();
    return;
  }
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  SatThuongCls::Activate(record);
  swept = 0;
  const glm::vec2 here = dealer::Flat(transform().position());
  const glm::vec2 d = dealer::NormalizedOrZero(AimPoint(*target) - here);
  toTheLeft = d.x < 0;
  // Starts half the angle to one side, and the sweep in Tick turns against that offset. For a
  // target to the right with Angle 120 it starts at +60 degrees from the target and ends at 60 -
  // 120 = -60; for one to the left the signs are swapped.
  startDirection_ = dealer::Rotated(d, toTheLeft ? -Angle / 2 : Angle / 2);
  Face(transform(), startDirection_);
  phase = 0;
  phaseTimer = 0;
  returnStart_ = here;
  reach = ReachWithOwnerBonus(Range);
  // Both times are divisors in Tick, so they are held at 0.1 or more.
  TimeInit = std::max(TimeInit, 0.1f);
  TimeReturn = std::max(TimeReturn, 0.1f);
}

void SatThuongScytheCls::Tick(float dt) {
  if (!isActive || !GetOwner()) return;
  phaseTimer += dt;
  const glm::vec2 here = dealer::Flat(transform().position());
  const glm::vec2 home = MeleeHome(WeaponOf(vukhi), GetOwner(), here);
  if (phase == 0) {
    transform().SetPosition(glm::vec3(home + startDirection_ * reach * dealer::Clamp01(phaseTimer / TimeInit), 0.f));
    if (phaseTimer >= TimeInit) {
      phase = 1;
      phaseTimer = 0;
    }
  } else if (phase == 1) {
    // At the default 480 degrees per second, the 120 degrees take 0.25 s.
    swept += RotationSpeed * dt;
    if (swept >= Angle) {
      swept = Angle;
      phase = 2;
      phaseTimer = 0;
      returnStart_ = here;
    }
    const glm::vec2 v = dealer::Rotated(startDirection_, toTheLeft ? swept : -swept);
    transform().SetPosition(glm::vec3(home + v * Range, 0.f));
    Face(transform(), v);
  } else {
    transform().SetPosition(
        glm::vec3(dealer::Toward(returnStart_, home, dealer::Clamp01(phaseTimer / TimeReturn)), 0.f));
    if (phaseTimer >= TimeReturn) Deactivate();
  }
}

void SatThuongScytheCls::OnHit(DonViChienDau& unit) {
  // Reaching out and sweeping share one set of marks, so a unit struck in the first phase is not
  // struck again in the second. The return does no harm.
  if (!isActive || phase > 1 || !unit.IsAlive() || WasHit(unit)) return;
  MarkHit(unit);
  StandardHit(unit);
}

void SatThuongScytheCls::Deactivate() {
  if (!isActive) return;
  ClearHits();
  EndActivation();
  target_.reset();
  ReturnToPool();
}

// ---- Leaping hammer -------------------------------------------------------------------------

void SatThuongHammerCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  SatThuongCls::Activate(record);
  ClearHits();
  // The impact point is taken once, half a unit above the target's position; a target that moves
  // away later is not followed.
  impact_ = target->Position() + glm::vec2(0.f, 0.5f);
  start_ = dealer::Flat(transform().position());
  Face(transform(), impact_ - start_);
  smashed = false;
  elapsed = 0;
  sinceSmash = 0;
}

void SatThuongHammerCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  // After the blow the hammer stays in place for 0.1 s before it goes back to the pool, and does
  // not move again.
  if (smashed) {
    sinceSmash += dt;
    if (sinceSmash >= 0.1f) Deactivate();
    return;
  }
  const glm::vec2 above = impact_ + glm::vec2(0.f, 3.f);
  if (elapsed < 0.15f) {
    const float c = dealer::Clamp01(elapsed / 0.15f);
    transform().SetPosition(glm::vec3(dealer::Toward(start_, above, c), 0.f));
    // 630 degrees is one full turn plus 270, which is the same facing as the -90 used for the
    // drop, so the spin runs into it without a jump.
    transform().SetRotation(dealer::Facing(c * 630.f));
  } else if (elapsed <= 0.3f) {
    transform().SetPosition(glm::vec3(above, 0.f));
  } else {
    transform().SetRotation(dealer::Facing(-90.f));
    // The leap takes 0.15 s, the hang lasts until 0.3 s and the drop another 0.15 s, so the smash
    // comes at about 0.45 s.
    const glm::vec2 p = dealer::Toward(above, impact_, dealer::Clamp01((elapsed - 0.3f) / 0.15f));
    transform().SetPosition(glm::vec3(p, 0.f));
    if (dealer::SqrDistance(p, impact_) < 0.0001f) Smash();
  }
}

void SatThuongHammerCls::Smash() {
  const glm::vec3 at = transform().position();
  // The effect is sized by the diameter, so it covers the same circle that is searched for units.
  SpawnEffect(DestroyEff, 1.f, at, 2 * aoeRadius);
  smashed = true;
  UnitsInCircle(dealer::Flat(at), aoeRadius, HitMaskOf(damageData.SrcTeam), kMaxTargets, found_);
  for (DonViChienDau* unit : found_) OnHit(*unit);
}

void SatThuongHammerCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !unit.IsAlive() || WasHit(unit)) return;
  MarkHit(unit);
  // The record is copied because each unit needs its own ids, and SrcPos is set to the hammer, not
  // to whoever swung it. damageData stays as it was for the next unit.
  SatThuongDT hit = damageData;
  hit.UnitID = unit.UnitID;
  hit.TeamID = unit.TeamID;
  hit.SrcPos = dealer::Flat(transform().position());
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(hit, &unit);
}

void SatThuongHammerCls::Deactivate() {
  if (!isActive) return;
  ClearHits();
  EndActivation();
  target_.reset();
  ReturnToPool();
}

// ---- Delayed single blow --------------------------------------------------------------------

void SatThuongMeleeSingleCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  SatThuongCls::Activate(record);
  elapsed = 0;
  // The wait is cut down to whole milliseconds, so 0.1239 becomes 0.123. It has to be shorter than
  // lifeTime, as Deactivate stops the routine and the blow with it.
  StartCoroutine(DelayTakeDmg(std::floor(delay * 1000.f) / 1000.f));
  PlayImpactSound();
}

engine::Routine SatThuongMeleeSingleCls::DelayTakeDmg(float seconds) {
  co_await BattleScheduler::Wait(BattleClock::Game, seconds);
  // The target is looked up again after the wait, because it may have gone in the meantime.
  if (DonViChienDau* target = target_.get()) OnHit(*target);
}

void SatThuongMeleeSingleCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (elapsed > lifeTime) Deactivate();
}

void SatThuongMeleeSingleCls::OnHit(DonViChienDau& unit) {
  // Nothing is marked here, so the timed blow and a contact can both hurt the target. A lost
  // target matches no unit.
  if (!isActive || &unit != target_.get()) return;
  SpawnEffect(DestroyEff, 1.f, transform().position(), 1.f);
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(damageData, &unit);
}

void SatThuongMeleeSingleCls::Deactivate() {
  if (!EndActivation()) return;
  target_.reset();
  // Without this, a blow still waiting could land during the object's next activation.
  StopAllCoroutines();
  ReturnToPool();
}

// ---- Hit box --------------------------------------------------------------------------------

void SatThuongBoxCls::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  elapsed = 0;
}

void SatThuongBoxCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (elapsed > lifeTime) Deactivate();
}

void SatThuongBoxCls::OnHit(DonViChienDau& unit) {
  // With the defaults the box can hurt only after 0.1 s and until its life ends at 0.2 s; an
  // earlier contact is ignored and does not use it up.
  if (!isActive || elapsed <= delay || !unit.IsAlive()) return;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(damageData, &unit);
  Deactivate();
}

void SatThuongBoxCls::Deactivate() {
  if (EndActivation()) ReturnToPool();
}

// ---- Fist -----------------------------------------------------------------------------------

void TayDamCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  SatThuongCls::Activate(record);
  // Kept apart from the target itself, so that the search for a replacement has a place to start
  // once the target is gone.
  lastTargetPosition_ = target->Position();
  punch_ = target->Position() + glm::vec2(0.f, 1.f);
  start_ = dealer::Flat(transform().position());
  Face(transform(), punch_ - start_);
  elapsed = 0;
  phase = 0;
  ShowVisual(true);
  InitTime = std::max(InitTime, 0.1f);
}

void TayDamCls::ShowVisual(bool shown) {
  if (engine::GameObject* v = visual.get()) v->SetActive(shown);
}

DonViChienDau* TayDamCls::FindNearest(glm::vec2 point, float radius) {
  // Nearest collider first: the first live unit found.
  UnitsInCircle(point, radius, HitMaskOf(damageData.SrcTeam), kMaxSearch, found_);
  return found_.empty() ? nullptr : found_.front();
}

void TayDamCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  switch (phase) {
    case 0: {
      // The replacement is sought around the last known position, not around the fist.
      if (!target_) target_ = FindNearest(lastTargetPosition_, NextTargetDistance);
      DonViChienDau* target = target_.get();
      if (!target) {
        engine::Log::Info("TayDamCls: the fist lost its target");
        Deactivate();
        return;
      }
      lastTargetPosition_ = target->Position();
      // Aims again at each step, one unit above the target, so the rush bends after a moving
      // target while start_ and the clock stay the same.
      punch_ = target->Position() + glm::vec2(0.f, 1.f);
      const glm::vec2 p = dealer::Toward(start_, punch_, dealer::Clamp01(elapsed / InitTime));
      transform().SetPosition(glm::vec3(p, 0.f));
      // The rush ends as soon as the fist is within Distance of the punch point, which may be
      // before InitTime is over.
      if (dealer::SqrDistance(p, punch_) < Distance * Distance) {
        phase = 1;
        ShowVisual(false);
      }
      break;
    }
    case 1:
      // Set before the routine starts: if it ran to its end without waiting, its phase 3 must not
      // be overwritten by 2.
      phase = 2;
      knuckles_ = StartCoroutine(SpawnKnuckles());
      break;
    // The routine has control here and moves on to phase 3 by itself.
    case 2:
      break;
    default: {
      returnTimer += dt;
      ReturnTime = std::max(ReturnTime, 0.01f);
      const glm::vec2 home = MeleeHome(WeaponOf(vukhi), GetOwner(), lastFistPosition_);
      transform().SetPosition(
          glm::vec3(dealer::Toward(lastFistPosition_, home, dealer::Clamp01(returnTimer / ReturnTime)), 0.f));
      if (returnTimer >= ReturnTime) Deactivate();
      break;
    }
  }
}

engine::Routine TayDamCls::SpawnKnuckles() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  for (int i = 0; i < NumTayDam; ++i) {
    DonViChienDau* target = target_.get();
    // Checked before each small fist, so the rain moves on to another unit when the target dies
    // between two of them, and stops early when nobody is near.
    if (!target || !target->IsAlive()) {
      target = FindNearest(lastTargetPosition_, NextTargetDistance);
      target_ = target;
      if (!target) break;
    }
    lastTargetPosition_ = target->Position();
    const int degrees = manager ? manager->Random().Stream(BattleRandom::kWeapons).Range(-180, 180) : 0;
    const glm::vec2 dir = dealer::Rotated(glm::vec2(1.f, 0.f), static_cast<float>(degrees));
    // Each small fist appears on a circle of radius Distance around the punch point and faces
    // inward. For a target at (4, 2), Distance 1 and 0 degrees it appears at (5, 3) and punches to
    // the left.
    const glm::vec2 at = lastTargetPosition_ + glm::vec2(0.f, 1.f) + dir * Distance;
    // A copy aimed at the present target, which may no longer be the one damageData was made for.
    SatThuongDT record = damageData;
    record.UnitID = target->UnitID;
    record.TeamID = target->TeamID;
    record.SrcPos = at;
    if (engine::GameObject* fist = Release(tayDamNho, glm::vec3(at, 0.f), dealer::FacingAlong(-dir), record))
      engine::Tween::PunchMove(fist->transform(), glm::vec3(-dir * 3.25f, 0.f), Interval, 0, 0.f);
    lastFistPosition_ = at;
    lastDirection_ = -dir;
    co_await BattleScheduler::Wait(BattleClock::Game, std::floor(Interval * 1000.f) / 1000.f);
  }
  // Gives control back to Tick, whose last branch carries the fist home; returnTimer starts from 0
  // for that.
  phase = 3;
  returnTimer = 0;
  ShowVisual(true);
  transform().SetPosition(glm::vec3(lastFistPosition_, 0.f));
  Face(transform(), lastDirection_);
}

void TayDamCls::OnDisable() {
  // A routine waiting between two small fists stops with the object.
  if (knuckles_.running()) StopCoroutine(knuckles_);
  SatThuongCls::OnDisable();
}

void TayDamCls::Deactivate() {
  if (!EndActivation()) return;
  target_.reset();
  ReturnToPool();
}
