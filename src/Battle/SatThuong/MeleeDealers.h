#pragma once
// Dealers that strike close to their weapon instead of flying away from
// it: the spinning axe, the thrusting sword, the sweeping scythe, the
// leaping hammer, the delayed single blow, the short-lived hit box and the
// fist that rushes to its target and rains small fists on it. The axe,
// sword, scythe and fist move relative to their weapon and come back to it.
//
// A kind that needs a target (the axe and scythe an owner as well) and has
// none at activation goes back to the pool at once and tells its weapon.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Engine/Routine.h"

// Where a melee dealer comes back to: its weapon, else its owner, else
// where it is.
glm::vec2 MeleeHome(const VukhiCls* weapon, const DonViChienDau* owner, glm::vec2 fallback);

// Spirals out to its reach and back around the weapon, making two turns.
class SatThuongAxeCls : public SatThuongCls {
 public:
  engine::WeakRef<VukhiCls> vukhi;
  float MaxOpenDistance = 3;
  float OpenSpeed = 10;
  float MaxAngleRotation = 360;  // degrees

  float angle = 0, distance = 0, turnRate = 0, radialVelocity = 0, reach = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongAxeCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;

 private:
  engine::WeakRef<DonViChienDau> target_;
  glm::vec2 baseDirection_{1.f, 0.f};
};

// Thrusts out to its reach, holds, and comes back; it hurts only while it
// has flown less than its base distance.
class SatThuongKiemCls : public SatThuongCls {
 public:
  engine::WeakRef<VukhiCls> vuKhi;
  float LifeTime = 2;
  float TravelMaxDistance = 3;
  float TimeAtMaxDistance = 0.2f;
  float ReturnTime = 0.25f;

  int phase = 0;
  float phaseTimer = 0, elapsed = 0, speed = 0, reach = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongKiemCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  float GetTravelled() const { return travelled_; }
  void SetTravelled(float v) { travelled_ = v; }

 private:
  float travelled_ = 0;
  glm::vec2 direction_{1.f, 0.f};
  glm::vec2 returnStart_{0.f};
};

// Reaches out Angle/2 to one side of its target, sweeps across to the other
// side and comes back.
class SatThuongScytheCls : public SatThuongCls {
 public:
  engine::WeakRef<VukhiCls> vukhi;
  float RotationSpeed = 480;  // degrees per second
  float Angle = 120;          // degrees
  float Range = 3;
  float TimeInit = 0.2f;
  float TimeReturn = 0.2f;

  int phase = 0;
  float phaseTimer = 0, swept = 0, reach = 0;
  bool toTheLeft = false;  // the target lies to the left: the sweep turns the other way

  DealerKind Kind() const override { return DealerKind::SatThuongScytheCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  glm::vec2 StartDirection() const { return startDirection_; }

 private:
  engine::WeakRef<DonViChienDau> target_;
  glm::vec2 startDirection_{1.f, 0.f};
  glm::vec2 returnStart_{0.f};
};

// Leaps above its target, hangs, drops and smashes: every unit within
// aoeRadius of the impact is hurt once and pushed away from it.
class SatThuongHammerCls : public SatThuongCls {
 public:
  static constexpr int kMaxTargets = 100;

  float aoeRadius = 1;
  engine::TemplatePtr DestroyEff;

  float elapsed = 0, sinceSmash = 0;
  bool smashed = false;

  DealerKind Kind() const override { return DealerKind::SatThuongHammerCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  glm::vec2 ImpactPoint() const { return impact_; }

 private:
  void Smash();
  engine::WeakRef<DonViChienDau> target_;
  glm::vec2 impact_{0.f};
  glm::vec2 start_{0.f};
  std::vector<DonViChienDau*> found_;
};

// Hurts its one target `delay` after activation (and again at each contact
// with it) until its lifeTime ends.
class SatThuongMeleeSingleCls : public SatThuongCls {
 public:
  float delay = 0.1f;
  float lifeTime = 0.2f;
  engine::TemplatePtr DestroyEff;

  float elapsed = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongMeleeSingleCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;

 private:
  engine::Routine DelayTakeDmg(float seconds);
  engine::WeakRef<DonViChienDau> target_;
};

// Hurts the first unit that touches it after `delay`, with its record as it
// is, and ends.
class SatThuongBoxCls : public SatThuongCls {
 public:
  float delay = 0.1f;
  float lifeTime = 0.2f;

  float elapsed = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongBoxCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
};

// Rushes to its target, rains NumTayDam small fists on it (on the nearest
// live enemy within NextTargetDistance of where it stood once it is gone)
// and comes back to its weapon.
class TayDamCls : public SatThuongCls {
 public:
  static constexpr int kMaxSearch = 10;

  engine::WeakRef<VukhiCls> vukhi;
  engine::WeakRef<engine::GameObject> visual;  // its own sprite, hidden while the small fists fall
  engine::TemplatePtr tayDamNho;
  float Distance = 1;
  float InitTime = 0.15f;
  int NumTayDam = 3;
  float Interval = 0.1f;
  float ReturnTime = 0.15f;
  float NextTargetDistance = 2;

  int phase = 0;
  float elapsed = 0, returnTimer = 0;

  DealerKind Kind() const override { return DealerKind::TayDamCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  DonViChienDau* Target() const { return target_.get(); }
  glm::vec2 GetPunchPoint() const { return punch_; }
  // The live unit whose collider is nearest to the point within the radius.
  DonViChienDau* FindNearest(glm::vec2 point, float radius);

 protected:
  void OnDisable() override;

 private:
  engine::Routine SpawnKnuckles();
  void ShowVisual(bool shown);
  engine::WeakRef<DonViChienDau> target_;
  glm::vec2 lastTargetPosition_{0.f};
  glm::vec2 punch_{0.f};
  glm::vec2 start_{0.f};
  glm::vec2 lastFistPosition_{0.f};
  glm::vec2 lastDirection_{1.f, 0.f};
  engine::RoutineHandle knuckles_;
  std::vector<DonViChienDau*> found_;
};
