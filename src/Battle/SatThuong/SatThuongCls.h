#pragma once
// The damage dealer: a pooled object that carries one attack from its
// source to its targets (a bullet, a blade, an explosion, a beam). A weapon
// (or a skill, a pet, another dealer) takes one from the battle pool, places
// it, and activates it with the attack's damage record; the dealer then
// moves or waits on its own, hands a copy of the record to the battle
// manager for every unit it hurts, and at its end deactivates: it tells its
// weapon and goes back to the pool.
//
// This base holds what every kind shares: the record, activation and a
// deactivation that happens once, contacts (a unit touching the dealer, on
// entering and again at every contact step while it stays, hurts only
// while the dealer is active), the standard hit, the list of units already
// hurt for kinds that hurt each unit once, the reach with the owner's range
// bonus, the aim point, and the area query for kinds that hurt everything
// around a point. Contacts come from the battle's fixed contact step
// (battle::kContactStepSeconds); which units can touch which dealer is
// fixed by the layers of their templates.
//
// Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Battle/SatThuongDT.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/GameObject.h"
#include "Engine/JsonEnum.h"
#include "Engine/Physics2D/Layers.h"

class DonViChienDau;
class VukhiCls;

// Every kind of damage dealer of the battle.
enum class DealerKind : int32_t {
  SatThuongDanBayCls,          // flies straight; contact; first hit, life time or distance
  SatThuongCaVoiCls,           // flies through, once per unit, slows
  SatThuongCrossbowCls,        // a critical bolt pierces
  SatThuongDanBaySpawnerCls,   // releases monsters where it ends
  SatThuongDanBayToDanCls,     // a bullet with a scale tween
  SatThuongDanRoiCls,          // a bullet with a position tween
  SatThuongRiuTuongQuanCls,    // out to the map border and back to its source
  SatThuongLuuDanCls,          // lobbed; explodes on landing
  SatThuongBongNuocCls,        // lobbed; bursts on another team
  ChuoiCls,                    // lobbed; heals its owner
  SatThuongAxeCls,             // two turns around the weapon
  SatThuongKiemCls,            // out and back, once per unit on the way out
  SatThuongScytheCls,          // reach and sweep
  SatThuongHammerCls,          // an area at the smash
  SatThuongMeleeSingleCls,     // its one target after a delay
  SatThuongBoxCls,             // the first unit touched after a delay
  TayDamCls,                   // spawns small fists
  SatThuongExploseCls,         // an area once, at its end
  SatThuongExploseTriggerCls,  // contact at every step
  SatThuongDOTCls,             // distance to the hero, per interval
  SatThuongDaibangCls,         // an area at activation, slows
  SatThuongFireballCls,        // an area around the owner at activation, slows
  SatThuongRocketCls,          // flies to its point and explodes there
  SatThuongShotgunCls,         // spawns pellets
  SatThuongLightningCls,       // chains to the nearest units
  SatThuongLaserCls,           // a ray along the beam, per interval
};
ENGINE_ENUM_NAMES(DealerKind, SatThuongDanBayCls, SatThuongCaVoiCls, SatThuongCrossbowCls,
                  SatThuongDanBaySpawnerCls, SatThuongDanBayToDanCls, SatThuongDanRoiCls, SatThuongRiuTuongQuanCls,
                  SatThuongLuuDanCls, SatThuongBongNuocCls, ChuoiCls, SatThuongAxeCls, SatThuongKiemCls,
                  SatThuongScytheCls, SatThuongHammerCls, SatThuongMeleeSingleCls, SatThuongBoxCls, TayDamCls,
                  SatThuongExploseCls, SatThuongExploseTriggerCls, SatThuongDOTCls, SatThuongDaibangCls,
                  SatThuongFireballCls, SatThuongRocketCls, SatThuongShotgunCls, SatThuongLightningCls,
                  SatThuongLaserCls)

class SatThuongCls : public engine::Component {
 public:
  // ---- Template data ----------------------------------------------------------------
  engine::AudioClipRef sfxImpact;
  float sfxImpactCD = 0.5f;
  float sfxImpactVol = 1;

  // ---- State --------------------------------------------------------------------------
  bool isActive = false;
  SatThuongDT damageData;
  // Told when the dealer deactivates (set by the weapon that fired it).
  engine::WeakRef<VukhiCls> onDeactiveDan;

  virtual DealerKind Kind() const = 0;

  // Stores the record and becomes active; kinds set up their motion too.
  virtual void Activate(const SatThuongDT& record);
  // Ends the activation once: inactive, then the weapon is told. Kinds also
  // give back their lists and return to the pool. A second call does nothing.
  virtual void Deactivate();
  // The per-frame step while the object is enabled (nothing in the base).
  virtual void Tick(float /*dt*/) {}
  // A live unit touched the active dealer (the impact sound in the base).
  virtual void OnHit(DonViChienDau& unit);

  void PlayImpactSound();
  glm::vec3 GetTargetPoint() const { return targetPoint_; }
  void SetTargetPoint(glm::vec3 p) { targetPoint_ = p; }
  DonViChienDau* GetOwner() const;
  void SetOwner(DonViChienDau* owner);

  // ---- Shared rules -----------------------------------------------------------------
  // A copy of the record aimed at the unit goes to the battle manager.
  void StandardHit(DonViChienDau& unit, bool impactSound = true);
  // The same with its own damage, without a sound.
  void StrikeWith(DonViChienDau& unit, int64_t atk);
  // The base distance widened by the owner's range bonus (a positive one
  // only), replaced by a fixed range from the owner's effects.
  float ReachWithOwnerBonus(float base) const;
  // Where a dealer aims at a unit: 0.7 above its position.
  static glm::vec2 AimPoint(const DonViChienDau& unit);
  // The layers an attack from that team hurts: the monsters' hit boxes for
  // the hero's side, the hero's for the others.
  static engine::LayerMask HitMaskOf(int srcTeam);
  // The live units whose colliders on the mask overlap the circle, at most
  // `capacity` colliders (the nearest when more), nearest first; `out` is
  // emptied first.
  static void UnitsInCircle(glm::vec2 center, float radius, engine::LayerMask mask, int capacity,
                            std::vector<DonViChienDau*>& out);

  // ---- Hit-once list -----------------------------------------------------------------
  bool WasHit(const DonViChienDau& unit) const;
  void MarkHit(const DonViChienDau& unit);
  // Empties the list; its room is made at the first call, when a kind with
  // a list is first activated, so that later hits never allocate.
  void ClearHits();

 protected:
  // Deactivate's shared part: false when already inactive (then the caller
  // stops), else inactive with the weapon told.
  bool EndActivation();
  // Back to the battle pool (destroyed when there is none).
  void ReturnToPool();
  // A kind that found no target at activation: it never becomes active,
  // goes back to the pool at once and its weapon is told, as at an end.
  void EndWithoutTarget();
  // The weapon a kind works with: the one its template names, else the one
  // that fired it.
  VukhiCls* WeaponOf(const engine::WeakRef<VukhiCls>& named) const {
    return named ? named.get() : onDeactiveDan.get();
  }
  // The unit the record names; without one the dealer ends at once
  // (EndWithoutTarget) and the answer is null.
  DonViChienDau* TargetOrEnd(const SatThuongDT& record);
  // A hit or burst effect from the battle pool at the point and scale that
  // goes back by itself after the seconds (game time); null without one.
  static engine::GameObject* SpawnEffect(const engine::TemplatePtr& effect, float seconds, glm::vec3 at, float scale,
                                         engine::GameObject* parent = nullptr);
  // An object a dealer leaves behind (an explosion, pellets): from the
  // battle pool at the placement; its dealer, when it has one, carries this
  // dealer's owner and is activated with the record. Answers the object.
  engine::GameObject* Release(const engine::TemplatePtr& tmpl, glm::vec3 at, glm::quat rotation, const SatThuongDT& record);

  void Update() override;
  void OnContactEnter(engine::Collider2D& self, engine::Collider2D& other) override;
  void OnContactStay(engine::Collider2D& self, engine::Collider2D& other) override;

 private:
  void Contact(engine::Collider2D& other);

  glm::vec3 targetPoint_{0.f};
  engine::WeakRef<DonViChienDau> owner_;
  std::vector<int64_t> hitOnce_;  // team and id of the units hurt in this activation
};
