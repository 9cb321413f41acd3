/*
 * Strikes units directly, by chain or by ray, without a projectile. The lightning does all its
 * work inside Activate: it strikes the target, then Jump calls itself from victim to victim until
 * the count or the candidates run out. The laser stays alive over many ticks; Tick grows it, fires
 * Pulse by timer, turns it and ends it after LifeTime. Both use the hit marks to avoid striking a
 * unit again, so the marks must be cleared between activations.
 */
#include "Battle/SatThuong/BeamDealers.h"

#include <algorithm>
#include <span>

#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/TargetFollower.h"
#include "Battle/VukhiCls.h"
#include "Engine/Math.h"

namespace {

// Only a unit with a DonViQuai component draws the chain; other units are struck without a visible
// link.
void ShowChain(DonViChienDau& from, const engine::Transform& to, glm::vec2 offset) {
  if (auto* monster = from.gameObject().GetComponent<DonViQuai>()) monster->ShowChainTo(to, offset);
}

}  // namespace

// ---- Chain lightning ------------------------------------------------------------------------

void SatThuongLightningCls::Activate(const SatThuongDT& record) {
  DonViChienDau* first = TargetOrEnd(record);
  if (!first) return;
  firstTarget_ = first;
  SatThuongCls::Activate(record);
  elapsed = 0;
  currentDamage = record.ATK;
  ClearHits();
  if (PiercingCount > 0) {
    // Set before the first strike, because OnHit refuses to act once hitsLeft is zero.
    hitsLeft = PiercingCount;
    OnHit(*first);
    // Marked before the jumps begin, or Nearest would return this unit itself at distance zero.
    MarkHit(*first);
    const engine::GameObject* tip = dauGay.get();
    ShowChain(*first, tip ? tip->transform() : transform(), glm::vec2(0.f));
    Jump(PiercingCount - 1, *first);
  }
  ClearHits();
  Deactivate();
}

void SatThuongLightningCls::Jump(int n, DonViChienDau& from) {
  // A chain is drawn only to a unit that is struck.
  if (n <= 0) return;
  DonViChienDau* next = Nearest(from);
  if (!next) return;
  // The new victim is struck before the chain is drawn back to the previous one, and marked before
  // the next search starts from it.
  OnHit(*next);
  ShowChain(*next, from.transform(), glm::vec2(0.f, 1.f));
  MarkHit(*next);
  if (n - 1 > 0) Jump(n - 1, *next);
}

float SatThuongLightningCls::JumpRadius() const {
  const double base = jumpDistance;
  const DonViChienDau* owner = GetOwner();
  const int64_t bonus = owner ? owner->GetRangeBonus() : 0;
  if (bonus <= 0) return static_cast<float>(base);
  // The bonus counts thousandths of a percent: a distance of 5 with a bonus of 20000 gives 5 / 100
  // * 20 + 5 = 6.
  return static_cast<float>(base / 100.0 * static_cast<double>(bonus) / 1000.0 + base);
}

DonViChienDau* SatThuongLightningCls::Nearest(const DonViChienDau& from) {
  const glm::vec2 at = from.Position();
  UnitsInCircle(at, JumpRadius(), HitMaskOf(damageData.SrcTeam), kMaxSearch, found_);
  DonViChienDau* best = nullptr;
  float bestDistance = 0;
  for (DonViChienDau* unit : found_) {
    // Earlier victims are skipped, so the chain never returns to one; when all units found are
    // marked the result is null and the chain stops.
    if (WasHit(*unit)) continue;
    const float d = dealer::SqrDistance(at, unit->Position());
    if (!best || d < bestDistance) {
      best = unit;
      bestDistance = d;
    }
  }
  return best;
}

void SatThuongLightningCls::OnHit(DonViChienDau& unit) {
  if (!isActive || hitsLeft <= 0) return;
  StrikeWith(unit, currentDamage);
  --hitsLeft;
  // Multiplying before dividing keeps the integer loss small: 100 at 80 percent goes 100, 80, 64,
  // 51, 40.
  currentDamage = currentDamage * PiercingDMG / 100;
}

void SatThuongLightningCls::Tick(float dt) {
  if (isActive) elapsed += dt;
}

void SatThuongLightningCls::Deactivate() {
  if (!EndActivation()) return;
  firstTarget_.reset();
  ReturnToPool();
}

// ---- Laser beam -----------------------------------------------------------------------------

float SatThuongLaserCls::OwnerTimeScale() const {
  const VukhiCls* weapon = WeaponOf(vukhi);
  const DonViChienDau* owner = weapon ? weapon->GetOwner() : nullptr;
  return owner ? owner->TimeScale : 1.f;
}

void SatThuongLaserCls::SizeVisual() {
  if (engine::GameObject* v = laserVisual.get()) v->transform().localScale = glm::vec3(currentLength, laserWidth, 1.f);
}

void SatThuongLaserCls::Activate(const SatThuongDT& record) {
  DonViChienDau* target = TargetOrEnd(record);
  if (!target) return;
  target_ = target;
  ClearHits();
  SatThuongCls::Activate(record);
  VukhiCls* weapon = WeaponOf(vukhi);
  // The beam starts along the weapon's aim, not towards the target; only the turning in Tick
  // brings it round.
  glm::vec2 d = weapon ? weapon->Right() : dealer::RightOf(transform());
  if (gocLechBanDau > 0) {
    // Without a battle manager there is no draw, and the beam turns to the positive,
    // counterclockwise side.
    int side = 1;
    if (QuanlyManchoi* manager = QuanlyManchoi::instance())
      side = manager->Random().Stream(BattleRandom::kWeapons).Range(0, 2);
    d = dealer::Rotated(d, side == 1 ? gocLechBanDau : -gocLechBanDau);
  }
  direction_ = d;
  transform().SetRotation(dealer::FacingAlong(d));
  elapsed = 0;
  currentDamage = record.ATK;
  currentLength = fullLengthDelayTime > 0 ? 0.1f : laserLength;
  SizeVisual();
  hitDone = false;
  // Sized before the first Pulse, since this buffer bounds how many ray hits a pulse can receive.
  // It holds at least 10, also when PiercingCount is 0 and means no limit.
  rays_.resize(static_cast<std::size_t>(std::max(PiercingCount, 10)));
  if (delayFirstHit > 0) {
    // A full timer makes the first tick after the delay pulse at once instead of waiting another
    // interval.
    hitTimer = timeInterval;
  } else {
    Pulse();
    hitTimer = 0;
  }
  // A follower keeps the beam at its offset to the weapon that fired it
  // (without one, to what the template names) while the beam lasts.
  if (auto* follower = gameObject().GetComponent<TargetFollower>()) {
    if (weapon) follower->target = &weapon->gameObject();
    follower->Attach();
  }
  if (lockAimVK && weapon) weapon->SetAimLocked(true);
}

void SatThuongLaserCls::Tick(float dt) {
  if (!isActive) return;
  // Growth, pulses, turning and lifetime all use this scaled time, so a slowed owner slows the
  // whole beam.
  const float t = dt * OwnerTimeScale();
  elapsed += t;
  if (fullLengthDelayTime > 0) {
    // Grows from 0.1 to the full length: for length 10 over 0.5 s, at 0.25 s it is 0.5 * 9.9 + 0.1
    // = 5.05.
    currentLength = dealer::Clamp01(elapsed / fullLengthDelayTime) * (laserLength - 0.1f) + 0.1f;
    SizeVisual();
  }
  if (!(delayFirstHit > 0 && elapsed < delayFirstHit)) {
    hitTimer += t;
    if (hitTimer > timeInterval) {
      // The excess is dropped, so pulses fall on whole ticks: an interval of 0.2 with ticks of
      // 0.15 s pulses every 0.3 s.
      hitTimer = 0;
      // With checkFirstHit the beam pulses on every tick until something is hit, then keeps to the
      // interval.
      Pulse();
    } else if (checkFirstHit && !hitDone) {
      hitTimer = 0;
      Pulse();
    }
  }
  // The state is read again because the activation may have ended during the pulse.
  if (!isActive) return;
  if (followTargetSpeed > 0 && elapsed > followDelayTime) {
    if (const DonViChienDau* target = target_.get()) {
      const glm::vec2 to = dealer::NormalizedOrZero(target->Position() - dealer::Flat(transform().position()));
      // A target exactly at the beam's origin gives no direction, so the beam keeps its heading;
      // it also does so once the target is gone.
      if (to.x != 0 || to.y != 0) {
        // The turn per tick is capped: 90 degrees per second over 0.02 s allows 1.8 degrees,
        // passed in radians.
        direction_ = engine::math::RotateTowards(direction_, to, followTargetSpeed * t * dealer::kDegToRad, 1.f);
        transform().SetRotation(dealer::FacingAlong(direction_));
      }
    }
  }
  if (elapsed > LifeTime) Deactivate();
}

void SatThuongLaserCls::Pulse() {
  if (!isActive) return;
  const engine::LayerMask mask = enemyMask != 0 ? enemyMask : HitMaskOf(damageData.SrcTeam);
  const int found = engine::Physics2D::RaycastAll(dealer::Flat(transform().position()), direction_, currentLength,
                                                  mask, std::span<engine::RayHit2D>(rays_));
  int n = 0;
  int64_t percent = 100;
  for (int i = 0; i < found; ++i) {
    const engine::Collider2D* collider = rays_[static_cast<std::size_t>(i)].collider;
    DonViChienDau* unit = collider ? DonViChienDau::Of(*collider) : nullptr;
    if (!unit || !unit->IsAlive()) continue;
    // The marks last for the whole activation, so without hitUnitMultiTime a unit is hurt by one
    // pulse only.
    if (!hitUnitMultiTime && WasHit(*unit)) continue;
    if (PiercingCount >= 1 && n >= PiercingCount) continue;
    // Tested before hitDone is set, so the early end is scheduled only once, by the first hit. It
    // runs on the game clock, not on the owner's time scale.
    if (oneHitStop && !hitDone)
      BattleScheduler::After(*this, BattleClock::Game, kOneHitStopSeconds, [this] { Deactivate(); });
    hitDone = true;
    MarkHit(*unit);
    StrikeWith(*unit, currentDamage * percent / 100);
    ++n;
    // The share falls per victim and starts again at 100 each pulse: with PiercingDMG 50 and a
    // floor of 20 it goes 100, 50, 25, 20.
    percent = std::max<int64_t>(percent * PiercingDMG / 100, MinPercingDMG);
  }
}

void SatThuongLaserCls::Deactivate() {
  if (!isActive) return;
  ClearHits();
  // Gives back the lock taken in Activate under the same flag; otherwise the weapon's aim would
  // stay locked after the beam is gone.
  if (VukhiCls* weapon = WeaponOf(vukhi); weapon && lockAimVK) weapon->SetAimLocked(false);
  EndActivation();
  elapsed = 0;
  ReturnToPool();
}
