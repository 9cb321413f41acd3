#pragma once
// The weapon: sits on a unit (a slot of the hero, a monster, a pet) or on an
// object of its own (an explosion object), holds the stats of one attack,
// keeps a cooldown, turns towards a target and fires damage dealers taken
// from the battle pool. It never picks a target and never decides to fire:
// its driver does (the hero's weapon loop, a monster's brain or behaviour
// tasks, skills, pets, the dealers that carry a weapon).
//
// A shot: one scatter angle for all barrels, a dealer per barrel (or from
// the next barrel in turn, or from the weapon itself without barrels), each
// with a record of its own: the target, the source, the damage and its
// critical roll from the owner's CRIT and CRIT_DMG (a weapon without an
// owner never hits critically); then the cooldown restarts, the sprite may
// hide while a dealer is out, and the shot's sound is throttled.
//
// Rolls come from the battle's "weapons" stream. Main thread only.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/GameObject.h"
#include "Engine/JsonEnum.h"

class DonViChienDau;
class SatThuongCls;
class VuKhiVisual;

enum class WeaponTag : int32_t { None = 0, Melee = 1, Ranger = 2, Elemental = 4 };
ENGINE_ENUM_NAMES(WeaponTag, None, Melee, Ranger, Elemental)

enum class WeaponKind : int32_t {
  Riu = 0,
  PhiDao = 1,
  Bua = 2,
  Thuong = 3,
  Liem = 4,
  Cung = 5,
  TenLua = 6,
  SungMay = 7,
  SungCon = 8,
  TayDam = 9,
  GayPhep = 10,
  Laze = 11,
  Sach = 12,
  Kiem = 13,
};
ENGINE_ENUM_NAMES(WeaponKind, Riu, PhiDao, Bua, Thuong, Liem, Cung, TenLua, SungMay, SungCon, TayDam, GayPhep, Laze,
                  Sach, Kiem)

class VukhiCls : public engine::Component {
 public:
  // ---- Template data ----------------------------------------------------------------
  float scaleAtk = 1;  // the owner sets dmg = scaleAtk x its ATK
  // Muzzles; each fires along its right vector. A barrel left empty fires nothing.
  std::vector<engine::WeakRef<engine::GameObject>> barrels;
  bool shootAllBarrel = true;  // false: one barrel in turn
  float recoilDeviation = 0;   // degrees, the largest scatter of a shot
  float atkSpd = 1;            // attacks per second
  int64_t dmg = 10;
  float atkRange = 10;
  float projSpd = 10;
  float knockBack = 0;
  bool hideVisualWhenActiveDan = false;
  bool spawnLocal = false;      // dealers become children of the owner (of the weapon without one)
  bool needAimToTarget = true;
  engine::TemplatePtr satThuongObj;     // the dealer of a shot
  int32_t tags = 0;             // WeaponTag bits
  WeaponKind loaiVK = WeaponKind::Riu;
  bool rangeFromOwner = false;  // the hero's loop measures the range from the hero
  bool nonTargetVK = false;     // the hero's loop fires it without a target
  engine::AudioClipRef FireSFX;
  float FireVol = 1;

  // ---- Stats and identity -----------------------------------------------------------
  float GetScaleAtk() const { return scaleAtk; }
  void SetScaleAtk(float v) { scaleAtk = v; }
  float GetAtkSpd() const { return atkSpd; }
  void SetAtkSpd(float v) { atkSpd = v; }
  int64_t GetDamage() const { return dmg; }
  void SetDamage(int64_t v) { dmg = v; }
  float GetKnockBack() const { return knockBack; }
  void SetKnockBack(float v) { knockBack = v; }
  // The range: a fixed range from the owner's effects, else atkRange scaled
  // by the owner's range bonus (a negative bonus shrinks it).
  float GetRange() const;
  void SetRange(float v) { atkRange = v; }
  WeaponKind GetKind() const { return loaiVK; }
  bool IsKind(WeaponKind kind) const { return loaiVK == kind; }
  int32_t GetTags() const { return tags; }
  // Every bit of the mask is set (an empty mask always is).
  bool HasTags(int32_t mask) const { return (tags & mask) == mask; }
  DonViChienDau* GetOwner() const;
  void SetOwner(DonViChienDau* unit);
  // Read from the owner at first use (0 without one) and kept.
  int GetTeamID();
  void SetTeamID(int id) { teamId_ = id; }
  int GetUnitID();
  void SetUnitID(int id) { unitId_ = id; }
  bool IsRangeFromOwner() const { return rangeFromOwner; }
  bool IsNonTarget() const { return nonTargetVK; }
  bool NeedsAim() const { return needAimToTarget; }
  VuKhiVisual* GetVisual() const;
  void SetVisual(VuKhiVisual* visual);

  // ---- Cooldown -----------------------------------------------------------------------
  bool IsReady() const { return cooldownTimer <= 0; }
  void ResetCooldown() { cooldownTimer = 0; }
  // 1 / (atkSpd with twice the owner's ATK_SPD bonus); never ready by itself
  // at a rate of 0 or less.
  void RestartCooldown();
  float cooldownTimer = 0;

  // ---- Aiming ---------------------------------------------------------------------------
  void AimAt(glm::vec2 point);
  void SetDirection(glm::vec2 direction);
  glm::vec2 GetAimDirection() const { return aimDirection_; }
  void StoreAimDirection(glm::vec2 direction) { aimDirection_ = direction; }
  bool IsAimed() const { return isAimed_; }
  void SetAimed(bool value) { isAimed_ = value; }
  void ClearAimed() { isAimed_ = false; }
  bool IsAimLocked() const { return aimLocked_; }
  void SetAimLocked(bool value) { aimLocked_ = value; }

  // ---- Firing ---------------------------------------------------------------------------
  void Fire(glm::vec2 targetPoint, DonViChienDau* target);
  // One activated dealer at the position along the direction; null when the
  // template has no dealer. No cooldown, sound or hiding.
  SatThuongCls* SpawnDamage(glm::vec2 position, glm::vec2 direction, DonViChienDau* target, glm::vec2 targetPoint);
  void FireFrom(glm::vec2 position, glm::vec2 targetPoint, glm::vec2 direction, DonViChienDau* target);
  // A dealer of this weapon ended: a hidden sprite shows again.
  void OnDealerDeactivated();

  // The weapon's right vector in the plane.
  glm::vec2 Right() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::WeakRef<DonViChienDau> owner_;
  engine::WeakRef<VuKhiVisual> visual_;
  glm::vec2 aimDirection_{0.f};
  bool isAimed_ = false;
  bool aimLocked_ = false;
  int nextBarrel_ = 0;
  int teamId_ = -1;
  int unitId_ = -1;
};
