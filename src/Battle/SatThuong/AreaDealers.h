#pragma once
// Dealers that hurt an area, or carry other dealers to where they act.
//
// Explosions hurt the side their record's source is against: an attack of
// the hero's side (SrcTeam 0) hurts the monsters, any other the hero's side.
// The objects a dealer leaves behind (an explosion, pellets) carry its owner.
// A rocket or shotgun that finds no target at activation goes back to the
// pool at once and tells its weapon, as at any end.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Engine/Templates/Templates.h"
#include "Battle/SatThuong/SatThuongCls.h"

// Hurts every live unit within expRange once, when its short life ends.
class SatThuongExploseCls : public SatThuongCls {
 public:
  static constexpr int kMaxTargets = 64;

  float expRange = 5;
  engine::TemplatePtr DestroyEff;  // shown where it goes off, scaled to the area
  float LifeTimeDuration = 0;

  float timeLeft = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongExploseCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;  // going off
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  // Units to spare (none: spare nobody).
  void SetExcluded(const std::vector<DonViChienDau*>* units);

 protected:
  bool IsExcluded(const DonViChienDau& unit) const;
  std::vector<int64_t> excluded_;
  std::vector<DonViChienDau*> found_;
};

// Hurts whatever touches it, at every contact step, while it lives.
class SatThuongExploseTriggerCls : public SatThuongExploseCls {
 public:
  DealerKind Kind() const override { return DealerKind::SatThuongExploseTriggerCls; }
  void Deactivate() override;
  void OnHit(DonViChienDau& unit) override;
};

// A lingering zone of the monsters' attacks: hurts the hero every Interval
// while the hero stands within DotRadius.
class SatThuongDOTCls : public SatThuongCls {
 public:
  float DotRadius = 3;
  float Interval = 0.1f;
  bool OnlyEffectMain = true;
  float LifeTimeDuration = 0;

  float timeLeft = 0;
  float tickTimer = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongDOTCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;

 private:
  float sqrRadius_ = 0;
};

// Strikes every enemy within its weapon's range at once and slows them:
// around itself (the eagle) or around the weapon's owner (the fireball).
class AreaStrikeDealer : public SatThuongCls {
 public:
  static constexpr int kMaxTargets = 100;

  engine::WeakRef<VukhiCls> vuKhi;
  EffectConfig SlowEff;

  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void OnHit(DonViChienDau& unit) override;
  void StrikeArea();

 protected:
  virtual glm::vec2 StrikeCenter() const = 0;

 private:
  std::vector<DonViChienDau*> found_;
};

class SatThuongDaibangCls : public AreaStrikeDealer {
 public:
  DealerKind Kind() const override { return DealerKind::SatThuongDaibangCls; }

 protected:
  glm::vec2 StrikeCenter() const override;
};

class SatThuongFireballCls : public AreaStrikeDealer {
 public:
  DealerKind Kind() const override { return DealerKind::SatThuongFireballCls; }

 protected:
  glm::vec2 StrikeCenter() const override;
};

// Flies to 0.7 above its target and releases its explosion object there;
// when the target vanishes on the way it still flies to that point.
class SatThuongRocketCls : public SatThuongCls {
 public:
  float FlySpeed = 30;
  engine::TemplatePtr expObj;

  float elapsed = 0;
  float flightTime = 0.3f;

  DealerKind Kind() const override { return DealerKind::SatThuongRocketCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau&) override {}
  void Explode();
  glm::vec2 ImpactPoint() const { return impact_; }

 protected:
  void Awake() override;

 private:
  glm::vec2 impact_{0.f};
  glm::vec2 start_{0.f};
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

// Releases a fan of numBullet pellets around the direction to its target.
class SatThuongShotgunCls : public SatThuongCls {
 public:
  float maxAngle = 10;  // degrees, the whole fan
  int numBullet = 4;
  float bulletMissAnglePercent = 10;  // random shift of a pellet, percent of the spacing
  engine::TemplatePtr danNhoObj;

  DealerKind Kind() const override { return DealerKind::SatThuongShotgunCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
};
