#pragma once
// The kinds of the plain bullet that change one thing each: the whale
// passes through everything and slows what it hits; a critical crossbow
// bolt pierces with falling damage; the spawner bullet releases monsters
// where it ends; two bullets play a visual tween as they leave; the thrown
// axe flies to the map border and comes back to its source.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"

// Ends only by its life time; hurts and slows each unit once.
class SatThuongCaVoiCls : public SatThuongDanBayCls {
 public:
  EffectConfig slowConfig;

  DealerKind Kind() const override { return DealerKind::SatThuongCaVoiCls; }
  void Activate(const SatThuongDT& record) override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
};

// A non-critical bolt stops at its first unit; a critical one pierces up
// to PiercingCount units, each struck for less (never below MinPiercingDMG
// percent).
class SatThuongCrossbowCls : public SatThuongDanBayCls {
 public:
  int PiercingCount = 0;
  int ReducePiercingDMG = 20;
  int MinPiercingDMG = 20;

  int hits = 0;
  int percent = 100;

  DealerKind Kind() const override { return DealerKind::SatThuongCrossbowCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void OnHit(DonViChienDau& unit) override;
};

// Where it ends (a hit, its time or distance, or near the map border) it
// releases spawnCount monsters of zomName within spawnRaidus.
class SatThuongDanBaySpawnerCls : public SatThuongDanBayCls {
 public:
  std::string zomName;
  float radiusToBorder = 1;
  int spawnCount = 4;
  float spawnRaidus = 3;

  DealerKind Kind() const override { return DealerKind::SatThuongDanBaySpawnerCls; }
  void Tick(float dt) override;
  void Deactivate() override;
};

// A visual tween of a bullet: the target object goes from `from` to `to`
// (its local scale or local position) over the seconds as the bullet
// leaves.
struct BulletTween {
  engine::WeakRef<engine::GameObject> target;  // the root when none
  glm::vec3 from{0.2f};
  glm::vec3 to{1.f};
  float duration = 0.3f;
};

// Grows as it leaves.
class SatThuongDanBayToDanCls : public SatThuongDanBayCls {
 public:
  BulletTween scaleTween;
  DealerKind Kind() const override { return DealerKind::SatThuongDanBayToDanCls; }
  void Activate(const SatThuongDT& record) override;
};

// Its sprite moves (drops) as it leaves.
class SatThuongDanRoiCls : public SatThuongDanBayCls {
 public:
  BulletTween visualTween;
  DealerKind Kind() const override { return DealerKind::SatThuongDanRoiCls; }
  void Activate(const SatThuongDT& record) override;
};

// Out along its direction until the map border, then back to its source
// (srcUnit, or its owner when the template names none); it hurts what it
// touches at every contact step.
class SatThuongRiuTuongQuanCls : public SatThuongDanBayCls {
 public:
  float radius = 1;
  std::vector<float> speedPhase{10.f, 10.f};  // outward, return
  engine::WeakRef<engine::GameObject> srcUnit;

  int phase = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongRiuTuongQuanCls; }
  void Activate(const SatThuongDT& record) override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;

 private:
  engine::GameObject* Source() const;
};
