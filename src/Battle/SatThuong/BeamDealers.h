#pragma once
// Dealers that reach their victims without travelling. The chain lightning
// strikes its target and jumps from victim to nearest victim with falling
// damage, all within its activation. The laser is a beam along its right
// vector that may grow to full length and turn to follow its target, hurts
// the units along it at a fixed interval, and may hold its weapon's aim
// while it lasts; its clock runs at its weapon owner's time scale.
//
// Either one without a target at activation goes back to the pool at once
// and tells its weapon.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/SatThuong/SatThuongCls.h"
#include "Engine/Physics2D/Physics2D.h"

class SatThuongLightningCls : public SatThuongCls {
 public:
  static constexpr int kMaxSearch = 32;

  engine::WeakRef<engine::GameObject> dauGay;  // the staff tip the first bolt comes from
  int jumpDistance = 5;
  int PiercingCount = 5;  // most units struck, the first included
  int PiercingDMG = 80;   // percent of the previous strike for the next
  float LifeTime = 2;

  int hitsLeft = 0;
  float elapsed = 0;
  int64_t currentDamage = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongLightningCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;  // a strike
  // The radius of a jump: jumpDistance widened by the owner's range bonus.
  float JumpRadius() const;

 private:
  void Jump(int n, DonViChienDau& from);
  DonViChienDau* Nearest(const DonViChienDau& from);
  engine::WeakRef<DonViChienDau> firstTarget_;
  std::vector<DonViChienDau*> found_;
};

class SatThuongLaserCls : public SatThuongCls {
 public:
  static constexpr float kOneHitStopSeconds = 0.5f;

  float LifeTime = 2;
  float laserLength = 10;
  float laserWidth = 1;
  int PiercingCount = 1;  // most units hurt per pulse (0 or less: no limit)
  int PiercingDMG = 100;
  int MinPercingDMG = 20;
  float timeInterval = 0.2f;
  float gocLechBanDau = 0;  // degrees to a random side at the start
  float delayFirstHit = 0;
  float followTargetSpeed = 0;  // degrees per second
  float followDelayTime = 0;
  float fullLengthDelayTime = -1;
  bool oneHitStop = false;
  bool lockAimVK = true;
  bool checkFirstHit = false;
  bool hitUnitMultiTime = false;
  engine::WeakRef<engine::GameObject> laserVisual;  // scaled to (length, width)
  engine::WeakRef<VukhiCls> vukhi;
  engine::LayerMask enemyMask = 0;  // none: the side the record's source is against

  float hitTimer = 0;
  float elapsed = 0;
  bool hitDone = false;
  int64_t currentDamage = 0;
  float currentLength = 10;

  DealerKind Kind() const override { return DealerKind::SatThuongLaserCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void Pulse();
  glm::vec2 Direction() const { return direction_; }

 private:
  void SizeVisual();
  float OwnerTimeScale() const;
  engine::WeakRef<DonViChienDau> target_;
  glm::vec2 direction_{1.f, 0.f};
  std::vector<engine::RayHit2D> rays_;
};
