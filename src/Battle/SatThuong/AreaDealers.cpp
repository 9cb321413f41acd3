/*
 * Deals damage over areas, or releases the objects that deal it. A dealer runs from Activate,
 * through Tick where it needs time, to Deactivate, which ends the activation and returns the
 * object to its pool. Damage goes through OnHit, which requires isActive, so strikes must come
 * before EndActivation. The explosion strikes as it ends, the zone on a timer, and the eagle and
 * fireball wholly inside Activate, while the rocket and shotgun pass damageData on to what they
 * release. Objects are reused, so exclusions, hit marks and the rocket's pose are reset between
 * uses.
 */
#include "Battle/SatThuong/AreaDealers.h"

#include <algorithm>

#include "Battle/BattleEffect/BattleEffect.h"
#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/VukhiCls.h"

namespace {

// Team in the high 32 bits, unit id in the low 32: team 1, unit 5 gives 4294967301. The unsigned
// cast keeps a negative id from spilling into the team bits.
int64_t KeyOf(const DonViChienDau& unit) {
  return (static_cast<int64_t>(unit.TeamID) << 32) | static_cast<uint32_t>(unit.UnitID);
}

}  // namespace

// ---- Explosion ------------------------------------------------------------------------------

void SatThuongExploseCls::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  timeLeft = LifeTimeDuration;
  // With no lifetime the blast happens inside this call, so SetExcluded must come before Activate.
  if (timeLeft <= 0) Deactivate();
}

void SatThuongExploseCls::Tick(float dt) {
  if (!isActive) return;
  // The timer is tested before it is reduced, so the blast comes one tick after it runs out: 0.1 s
  // at 0.05 s per tick goes off on the third tick.
  if (timeLeft <= 0) {
    Deactivate();
    return;
  }
  timeLeft -= dt;
}

void SatThuongExploseCls::Deactivate() {
  if (!isActive) return;
  const glm::vec3 at = transform().position();
  UnitsInCircle(dealer::Flat(at), expRange, HitMaskOf(damageData.SrcTeam), kMaxTargets, found_);
  // A unit with two colliders in the area is hurt once.
  ClearHits();
  // The hits run while the dealer is still active, because OnHit ignores calls once the activation
  // has ended.
  for (DonViChienDau* unit : found_) {
    if (WasHit(*unit)) continue;
    MarkHit(*unit);
    OnHit(*unit);
  }
  ClearHits();
  // The spared units count for one activation only; a leftover list would protect them from the
  // next blast of this pooled object.
  excluded_.clear();
  // The effect is scaled to the diameter: an expRange of 5 gives 10.
  SpawnEffect(DestroyEff, 1.f, at, 2 * expRange);
  EndActivation();
  ReturnToPool();
}

void SatThuongExploseCls::OnHit(DonViChienDau& unit) {
  if (!isActive || IsExcluded(unit)) return;
  StandardHit(unit);
}

// Stores keys instead of pointers, so the list stays usable even if a unit is destroyed before the
// blast.
void SatThuongExploseCls::SetExcluded(const std::vector<DonViChienDau*>* units) {
  excluded_.clear();
  if (!units) return;
  for (const DonViChienDau* unit : *units)
    if (unit) excluded_.push_back(KeyOf(*unit));
}

bool SatThuongExploseCls::IsExcluded(const DonViChienDau& unit) const {
  return std::find(excluded_.begin(), excluded_.end(), KeyOf(unit)) != excluded_.end();
}

// ---- Contact explosion ------------------------------------------------------------------------

void SatThuongExploseTriggerCls::Deactivate() {
  // Ending does no area damage here, unlike the base explosion; its victims are hurt through OnHit
  // while it lives.
  if (!isActive) return;
  excluded_.clear();
  SpawnEffect(DestroyEff, 1.f, transform().position(), 1.f);
  EndActivation();
  ReturnToPool();
}

void SatThuongExploseTriggerCls::OnHit(DonViChienDau& unit) {
  if (!isActive || IsExcluded(unit)) return;
  StandardHit(unit, false);
}

// ---- Lingering zone ---------------------------------------------------------------------------

void SatThuongDOTCls::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  sqrRadius_ = DotRadius * DotRadius;
  timeLeft = LifeTimeDuration;
  // Starting at zero lets the first tick hurt a hero who already stands in the zone.
  tickTimer = 0;
  if (timeLeft <= 0) Deactivate();
}

void SatThuongDOTCls::Tick(float dt) {
  if (!isActive) return;
  if (timeLeft <= 0) {
    Deactivate();
    return;
  }
  timeLeft -= dt;
  tickTimer -= dt;
  // While the hero is outside, the timer keeps falling below zero, so stepping in hurts on the
  // next tick without waiting an Interval.
  if (!OnlyEffectMain || tickTimer > 0) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (hero && dealer::SqrDistance(hero->Position(), dealer::Flat(transform().position())) < sqrRadius_) {
    // Set afresh, not added to, so a long tick gives one hit and no catch-up. With Interval 0.1
    // and ticks of 0.04 s, hits fall on ticks 1 and 4, 0.12 s apart.
    tickTimer = Interval;
    OnHit(*hero);
  }
}

void SatThuongDOTCls::OnHit(DonViChienDau& unit) {
  PlayImpactSound();
  if (isActive) StandardHit(unit, false);
}

void SatThuongDOTCls::Deactivate() {
  if (EndActivation()) ReturnToPool();
}

// ---- Eagle and fireball ----------------------------------------------------------------------

void AreaStrikeDealer::Activate(const SatThuongDT& record) {
  SatThuongCls::Activate(record);
  ClearHits();
  // The strike must precede Deactivate, since OnHit needs an active dealer and Deactivate clears
  // the hit marks.
  StrikeArea();
  Deactivate();
}

void AreaStrikeDealer::StrikeArea() {
  const VukhiCls* weapon = WeaponOf(vuKhi);
  // Without its weapon there is no range to strike with; Activate then ends the dealer with nobody
  // hurt.
  if (!weapon) return;
  UnitsInCircle(StrikeCenter(), weapon->GetRange(), LayersMan::EnemyHitLayerMask(), kMaxTargets, found_);
  for (DonViChienDau* unit : found_) OnHit(*unit);
}

void AreaStrikeDealer::OnHit(DonViChienDau& unit) {
  if (!isActive || WasHit(unit)) return;
  MarkHit(unit);
  // A copy per victim, so the ids and the cleared knock-back written here do not alter the
  // dealer's own record.
  SatThuongDT hit = damageData;
  hit.UnitID = unit.UnitID;
  hit.TeamID = unit.TeamID;
  hit.KnockBack = 0;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ApplyDamage(hit, &unit);
  BattleEffect slow(SlowEff);
  slow.Source = &gameObject();
  unit.GetEffects().Apply(slow);
}

void AreaStrikeDealer::Deactivate() {
  if (!EndActivation()) return;
  ClearHits();
  ReturnToPool();
}

glm::vec2 SatThuongDaibangCls::StrikeCenter() const { return dealer::Flat(transform().position()); }

glm::vec2 SatThuongFireballCls::StrikeCenter() const {
  const VukhiCls* weapon = WeaponOf(vuKhi);
  const DonViChienDau* owner = weapon ? weapon->GetOwner() : nullptr;
  return owner ? owner->Position() : dealer::Flat(transform().position());
}

// ---- Rocket --------------------------------------------------------------------------------------

void SatThuongRocketCls::Awake() {
  // The resting local pose is kept because the flight overwrites it; Explode puts it back before
  // the object is pooled.
  restPosition_ = transform().localPosition;
  restRotation_ = transform().localRotation;
}

void SatThuongRocketCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  // TargetOrEnd has already ended the dealer when it returns null, so nothing more may be done
  // here.
  if (!target) return;
  SatThuongCls::Activate(record);
  impact_ = AimPoint(*target);
  start_ = dealer::Flat(transform().position());
  elapsed = 0;
  const float distance = glm::length(impact_ - start_);
  // 15 units at a FlySpeed of 30 take 0.5 s. A speed of zero or less gives no flight time, and the
  // rocket goes off where it stands, not at the impact point.
  flightTime = FlySpeed > 0 ? distance / FlySpeed : 0.f;
  if (distance > 0) transform().SetRotation(dealer::FacingAlong(impact_ - start_));
  // Already at its point (or unable to fly): it goes off at once.
  if (flightTime <= 0) Explode();
}

void SatThuongRocketCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  // Clamping stops an overshoot on the last tick: a 0.5 s flight in 0.2 s ticks passes 0.4 and
  // 0.8, then 1 instead of 1.2.
  const glm::vec2 p = dealer::Toward(start_, impact_, dealer::Clamp01(elapsed / flightTime));
  transform().SetPosition(glm::vec3(p, 0.f));
  if (dealer::SqrDistance(p, impact_) < 0.0001f) Explode();
}

void SatThuongRocketCls::Explode() {
  if (!isActive) return;
  const glm::vec3 at = transform().position();
  // The released explosion gets the blast point as its source position, in place of the one the
  // rocket's record held.
  damageData.SrcPos = dealer::Flat(at);
  Release(expObj, at, glm::quat(1.f, 0.f, 0.f, 0.f), damageData);
  // The pose is restored only after the release has used the flight position, and before the
  // object returns to the pool.
  transform().localPosition = restPosition_;
  transform().localRotation = restRotation_;
  Deactivate();
}

void SatThuongRocketCls::Deactivate() {
  if (EndActivation()) ReturnToPool();
}

// ---- Shotgun -------------------------------------------------------------------------------------

void SatThuongShotgunCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  SatThuongCls::Activate(record);
  const glm::vec3 at = transform().position();
  const float base = dealer::DegreesOf(AimPoint(*target) - dealer::Flat(at));
  if (numBullet >= 1) {
    // The spacing puts a pellet on both edges of the fan: 10 degrees and 4 pellets give a step of
    // 3.33 and offsets of -5, -1.67, 1.67 and 5. A single pellet has no step and flies straight at
    // the target.
    const float step = numBullet > 1 ? maxAngle / static_cast<float>(numBullet - 1) : 0.f;
    engine::Rng& rng = QuanlyManchoi::instance()->Random().Stream(BattleRandom::kWeapons);
    for (int i = 0; i < numBullet; ++i) {
      float offset = 0;
      if (step > 0) {
        offset = step * static_cast<float>(i) - maxAngle / 2;
        if (bulletMissAnglePercent > 0) {
          // The shift is a share of the spacing: 10 percent of 3.33 moves a pellet by up to 0.33
          // degrees either way.
          const float miss = step * bulletMissAnglePercent / 100;
          offset += rng.Range(-miss, miss);
        }
      }
      Release(danNhoObj, at, dealer::Facing(base + offset), damageData);
    }
  }
  Deactivate();
}

void SatThuongShotgunCls::Deactivate() {
  if (EndActivation()) ReturnToPool();
}
