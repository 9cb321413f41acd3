#pragma once
// Dealers thrown in a high arc from where they are spawned to their target
// point, growing from small to full size on the way as if coming toward the
// viewer. The grenade explodes into a second dealer when it lands on a unit
// or when its life ends; the water balloon bursts into one when a unit of
// another team touches it after landing; the banana waits on the ground
// until its owner walks over it and heals the owner.
//
// The arc peaks 3 to 5 units (the "weapons" stream) above the higher of its
// two ends and is flown tocDoNem times faster than a free fall under
// kGravity.

#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Battle/SatThuong/SatThuongCls.h"

class LobbedDealer : public SatThuongCls {
 public:
  // The collision world has no gravity of its own: the arcs use this one.
  static constexpr float kGravity = 9.81f;

  float startScale = 0.2f;
  float tocDoNem = 2;
  float LifeTime = 5;  // grenade and balloon: the latest moment to go off

  float elapsed = 0;
  float flightTime = 0;
  float horizontalSpeed = 0;
  float verticalSpeed = 0;
  float riseTime = 0;
  float fallTime = 0;
  float scaleGrowth = 0;

  void Activate(const SatThuongDT& record) override;  // the launch
  void Deactivate() override;
  // Where the throw is t seconds after its launch (z 0), and its scale.
  glm::vec3 ArcAt(float t) const;
  float ScaleAt(float t) const { return startScale + scaleGrowth * t; }
  bool Landed() const { return elapsed > flightTime; }

 protected:
  // Position and scale on the arc while in the air.
  void FollowArc();
  glm::vec3 start_{0.f};
};

class SatThuongLuuDanCls : public LobbedDealer {
 public:
  engine::TemplatePtr expObj;
  bool FixRotate = false;

  DealerKind Kind() const override { return DealerKind::SatThuongLuuDanCls; }
  void Activate(const SatThuongDT& record) override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  void Explode();

 private:
  bool landed_ = false;
};

class SatThuongBongNuocCls : public LobbedDealer {
 public:
  engine::TemplatePtr expObj;

  DealerKind Kind() const override { return DealerKind::SatThuongBongNuocCls; }
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  void Burst();
};

class ChuoiCls : public LobbedDealer {
 public:
  static constexpr float kPickUpDistance = 5;

  engine::TemplatePtr SkillEff;
  float healPercent = 10;

  DealerKind Kind() const override { return DealerKind::ChuoiCls; }
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
};
