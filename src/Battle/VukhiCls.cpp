/*
 * Turns an aim into damage objects. AimAt and SetDirection rotate the weapon, Fire chooses the
 * barrels, and SpawnDamage takes an object from the pool for each shot, fills a record with damage
 * and source, and activates its dealer. Fire restarts the cooldown that Update counts down but
 * does not test it, so the caller decides when a shot is due. Bonuses, critical hits and ids come
 * from the owner, with plain defaults when there is none.
 */
#include "Battle/VukhiCls.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattlePool.h"
#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/SoundFXController.h"
#include "Battle/UnitVisual.h"
#include "Battle/VuKhiVisual.h"
#include "Engine/Math.h"
#include "ShareClientServer/CheckedMath.h"

namespace {

constexpr float kCooldownFloor = -10;  // the timer runs no further down

glm::quat FacingAlong(glm::vec2 d) { return glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.f, 0.f, 1.f)); }

glm::vec2 RightOf(const engine::Transform& t) {
  const glm::vec3 r = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
  return {r.x, r.y};
}

// Turns counter-clockwise: (1, 0) by 90 degrees gives (0, 1).
glm::vec2 Rotated(glm::vec2 d, float degrees) {
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a), s = std::sin(a);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Null when there is no battle manager; the callers then go without their roll, so there is no
// recoil and no critical hit.
engine::Rng* WeaponStream() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? &manager->Random().Stream(BattleRandom::kWeapons) : nullptr;
}

}  // namespace

// ---- Stats and identity ---------------------------------------------------------------------

DonViChienDau* VukhiCls::GetOwner() const { return owner_.get(); }
void VukhiCls::SetOwner(DonViChienDau* unit) { owner_ = unit; }
VuKhiVisual* VukhiCls::GetVisual() const { return visual_.get(); }
void VukhiCls::SetVisual(VuKhiVisual* visual) { visual_ = visual; }

int VukhiCls::GetTeamID() {
  // A negative id means not read yet. The first answer of 0 or more is kept, so the owner has to
  // be set before the first call.
  if (teamId_ < 0) teamId_ = owner_ ? owner_->TeamID : 0;
  return teamId_;
}

int VukhiCls::GetUnitID() {
  if (unitId_ < 0) unitId_ = owner_ ? owner_->UnitID : 0;
  return unitId_;
}

float VukhiCls::GetRange() const {
  const DonViChienDau* owner = owner_.get();
  if (!owner) return atkRange;
  // A fixed range from the owner's effects replaces the result outright, range bonus included.
  if (const auto* effects = owner->gameObject().GetComponent<HieuUngNhanVat>())
    if (const float fixed = effects->GetFixedRange(); fixed > 0) return fixed;
  // The bonus counts in thousandths of a percent: a base range of 4 with a bonus of 1,500 gives
  // 4.06.
  const int64_t bonus = owner->GetRangeBonus();
  if (bonus == 0) return atkRange;
  // Exact: a bonus of 1,500 (+1.5 %) widens by 1.5 %, not 1 %.
  return static_cast<float>((static_cast<double>(bonus) / 1000.0 + 100.0) * atkRange / 100.0);
}

glm::vec2 VukhiCls::Right() const { return RightOf(transform()); }

// ---- Cooldown -----------------------------------------------------------------------------------

void VukhiCls::RestartCooldown() {
  float rate = atkSpd;
  if (const DonViChienDau* owner = owner_.get()) {
    const int64_t bonus = owner->GetAtkSpeedBonus();
    // The bonus share is added twice below. With atkSpd 2 and a bonus of 20,000, t is 0.4, the
    // rate is 2.8 shots per second and the cooldown about 0.36 s.
    const float t = static_cast<float>(static_cast<double>(bonus) * atkSpd / 100000.0);
    rate = atkSpd + t + t;
  }
  // A rate of zero or less would divide by zero or give a negative time, so the weapon gets a wait
  // that practically never ends.
  cooldownTimer = rate > 0 ? 1 / rate : std::numeric_limits<float>::max();
}

// ---- Aiming --------------------------------------------------------------------------------------

void VukhiCls::AimAt(glm::vec2 point) {
  const glm::vec3 p = transform().position();
  glm::vec2 d(point.x - p.x, point.y - p.y);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Aiming at the weapon's own position gives a zero direction, which faces right (angle 0).
  d = length <= 0.00001f ? glm::vec2(0.f) : d / length;
  SetDirection(d);
  // From here on Update no longer turns the weapon to the owner's facing. SetDirection alone does
  // not set this, since Update itself calls it.
  isAimed_ = true;
}

void VukhiCls::SetDirection(glm::vec2 direction) {
  transform().SetRotation(FacingAlong(direction));
  aimDirection_ = direction;
  if (VuKhiVisual* visual = visual_.get()) visual->SetDirection(direction);
}

// ---- Firing ----------------------------------------------------------------------------------------

void VukhiCls::Fire(glm::vec2 targetPoint, DonViChienDau* target) {
  // The deviation is rolled once per shot, so with shootAllBarrel all barrels swing by the same
  // angle and keep their pattern.
  float angle = 0;
  if (recoilDeviation > 0)
    if (engine::Rng* rng = WeaponStream()) angle = rng->Range(-recoilDeviation, recoilDeviation);
  const bool turn = !engine::math::Approximately(angle, 0.f);
  auto along = [&](glm::vec2 d) { return turn ? Rotated(d, angle) : d; };
  if (barrels.empty()) {
    const glm::vec3 p = transform().position();
    SpawnDamage({p.x, p.y}, along(Right()), target, targetPoint);
  } else if (!shootAllBarrel) {
    // The barrels take turns: with three of them the index runs 0, 1, 2 and a stored 3 wraps to 0.
    // The modulo also keeps the index valid if the list has become shorter.
    const int index = nextBarrel_ % static_cast<int>(barrels.size());
    if (engine::GameObject* barrel = barrels[static_cast<std::size_t>(index)].get()) {
      const glm::vec3 p = barrel->transform().position();
      SpawnDamage({p.x, p.y}, along(RightOf(barrel->transform())), target, targetPoint);
    }
    // Moves on even when the barrel's object is gone, so a missing barrel costs one shot and does
    // not block the rotation.
    nextBarrel_ = index + 1;
  } else {
    for (const auto& ref : barrels) {
      engine::GameObject* barrel = ref.get();
      if (!barrel) continue;
      const glm::vec3 p = barrel->transform().position();
      SpawnDamage({p.x, p.y}, along(RightOf(barrel->transform())), target, targetPoint);
    }
  }
  // One restart per call, however many barrels fired.
  RestartCooldown();
  if (VuKhiVisual* visual = visual_.get(); visual && hideVisualWhenActiveDan) visual->SetShown(false);
  if (FireSFX)
    if (SoundFXController* sounds = SoundFXController::instance()) sounds->PlaySFX(FireSFX, 0.1f, FireVol);
}

SatThuongCls* VukhiCls::SpawnDamage(glm::vec2 position, glm::vec2 direction, DonViChienDau* target,
                                    glm::vec2 targetPoint) {
  BattlePool* pool = QuanlyManchoi::GetPool();
  if (!pool || !satThuongObj) return nullptr;
  DonViChienDau* owner = owner_.get();
  engine::GameObject* parent = nullptr;
  // With spawnLocal the damage object becomes a child of the owner, or of the weapon when there is
  // no owner; otherwise it is spawned without a parent.
  if (spawnLocal) parent = owner ? &owner->gameObject() : &gameObject();
  engine::GameObject* object = pool->Spawn(satThuongObj.get(), parent);
  if (!object) return nullptr;
  object->transform().SetPosition(glm::vec3(position, 0.f));
  object->transform().SetRotation(FacingAlong(direction));
  auto* dealer = object->GetComponent<SatThuongCls>();
  if (!dealer) return nullptr;
  dealer->SetOwner(owner);
  dealer->onDeactiveDan = this;
  // No owner, no critical hit: the chance and the factor are the owner's.
  bool crit = false;
  int64_t factor = 0;
  if (owner) {
    const int64_t chance = owner->SumModifiers(StatKind::CRIT);
    // The chance is out of 100,000, so 25,000 means 25 percent. Without a chance no number is
    // drawn, which leaves the weapon stream where it was.
    if (chance > 0)
      if (engine::Rng* rng = WeaponStream()) crit = rng->Range(0, 100000) < chance;
    factor = owner->SumModifiers(StatKind::CRIT_DMG);
  }
  dealer->SetTargetPoint(glm::vec3(targetPoint, 0.f));
  SatThuongDT record;
  // A shot without a target carries unit 0 and team -1.
  record.UnitID = target ? target->UnitID : 0;
  record.TeamID = target ? target->TeamID : -1;
  record.SrcID = GetUnitID();
  record.SrcTeam = GetTeamID();
  // The source position is the owner's, not the barrel's, although the object itself starts at the
  // given position.
  const glm::vec3 from = owner ? owner->transform().position() : transform().position();
  record.SrcPos = glm::vec2(from.x, from.y);
  record.FromBoss = owner && owner->IsBoss();
  // The factor is out of 100,000 as well: 200 damage with a factor of 150,000 gives 300. The
  // product is formed in 128 bits so that it cannot overflow before the division.
  record.ATK = crit ? checked::Saturate(static_cast<__int128>(dmg) * factor / 100000) : dmg;
  record.CRIT = crit;
  record.Type = 0;
  record.ProjSpeed = projSpd;
  record.KnockBack = knockBack;
  record.NotHUD = false;
  // Comes last, so the dealer starts with its place, owner, target point and record all set.
  dealer->Activate(record);
  return dealer;
}

// A shot from a freely chosen place: it can still be critical, but it has no recoil, starts no
// cooldown, plays no sound and leaves the visual shown.
void VukhiCls::FireFrom(glm::vec2 position, glm::vec2 targetPoint, glm::vec2 direction, DonViChienDau* target) {
  SpawnDamage(position, direction, target, targetPoint);
}

void VukhiCls::OnDealerDeactivated() {
  // Undoes the hiding done in Fire, under the same flag, so a weapon that does not hide its visual
  // is left alone.
  if (VuKhiVisual* visual = visual_.get(); visual && hideVisualWhenActiveDan) visual->SetShown(true);
}

// ---- Life ---------------------------------------------------------------------------------------------

void VukhiCls::Start() {
  if (!visual_) visual_ = gameObject().GetComponentInChildren<VuKhiVisual>(true);
}

void VukhiCls::Update() {
  // The test comes before the subtraction, so the last step may pass the floor slightly: -9.99
  // less 0.02 gives -10.01, and there it stays.
  if (cooldownTimer > kCooldownFloor) cooldownTimer -= static_cast<float>(QuanlyManchoi::FrameTime());
  // Idle facing: the way the owner looks while nothing is aimed at.
  if (isAimed_) return;
  const DonViChienDau* owner = owner_.get();
  // Without an owner, or without a visual on it, the weapon keeps its last direction.
  engine::GameObject* look = owner ? owner->unitVisual.get() : nullptr;
  if (const UnitVisual* visual = look ? look->GetComponent<UnitVisual>() : nullptr)
    SetDirection(visual->IsFlipped() ? glm::vec2(-1.f, 0.f) : glm::vec2(1.f, 0.f));
}
