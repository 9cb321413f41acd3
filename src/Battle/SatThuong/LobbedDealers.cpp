/*
 * Throws an object along an arc that is solved once at launch and then read off by elapsed time,
 * so the path does not depend on the frame rate. Activate fixes the times and speeds, Tick
 * advances elapsed and places the object through FollowArc, and OnHit decides by kind whether a
 * contact counts. The grenade and balloon release their second dealer before they deactivate,
 * since it needs their position and damage record.
 */
#include "Battle/SatThuong/LobbedDealers.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/VukhiCls.h"

// ---- The arc --------------------------------------------------------------------------------

void LobbedDealer::Activate(const SatThuongDT& record) {
  elapsed = 0;
  start_ = transform().position();
  const glm::vec3 target = GetTargetPoint();
  float rise = 4;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    rise = manager->Random().Stream(BattleRandom::kWeapons).Range(3.f, 5.f);
  // Measured from the higher end, the apex lies above both ends, so neither square root below gets
  // a negative number.
  const float apex = std::max(start_.y, target.y) + rise;
  riseTime = std::sqrt(2 * (apex - start_.y) / kGravity);
  fallTime = std::sqrt(2 * (apex - target.y) / kGravity);
  // Rise and fall are free-fall times; dividing by tocDoNem turns them into real seconds. With
  // both ends at height 0 and a rise of 4, each takes about 0.90 s, and at tocDoNem 2 the whole
  // flight lasts about 0.90 s.
  flightTime = (riseTime + fallTime) / tocDoNem;
  horizontalSpeed = (target.x - start_.x) / flightTime;
  verticalSpeed = kGravity * riseTime;
  transform().localScale = glm::vec3(startScale);
  scaleGrowth = (1 - startScale) / flightTime;
  SatThuongCls::Activate(record);
}

glm::vec3 LobbedDealer::ArcAt(float t) const {
  // Height runs on the sped-up time u, because verticalSpeed belongs to the free fall, while
  // horizontalSpeed was already divided by the real flight time and takes t.
  const float u = t * tocDoNem;
  return {start_.x + horizontalSpeed * t, start_.y + verticalSpeed * u - kGravity / 2 * u * u, 0.f};
}

void LobbedDealer::FollowArc() {
  transform().SetPosition(ArcAt(elapsed));
  transform().localScale = glm::vec3(ScaleAt(elapsed));
}

void LobbedDealer::Deactivate() {
  if (!EndActivation()) return;
  elapsed = 0;
  ReturnToPool();
}

// ---- Grenade --------------------------------------------------------------------------------

void SatThuongLuuDanCls::Activate(const SatThuongDT& record) {
  LobbedDealer::Activate(record);
  landed_ = false;
  if (FixRotate) transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
}

void SatThuongLuuDanCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (elapsed < flightTime) {
    FollowArc();
  } else if (!landed_) {
    // It lands on its point exactly, at full size.
    landed_ = true;
    // The last step in the air stops short of flightTime, so the end of the arc is set once here.
    transform().SetPosition(ArcAt(flightTime));
    transform().localScale = glm::vec3(1.f);
  }
  // Independent of landing: a LifeTime shorter than the flight sets the grenade off in the air.
  if (elapsed > LifeTime) Explode();
}

void SatThuongLuuDanCls::OnHit(DonViChienDau& /*unit*/) {
  if (isActive && Landed()) Explode();
}

void SatThuongLuuDanCls::Explode() {
  if (!isActive) return;
  if (engine::GameObject* object = Release(expObj, transform().position(), transform().rotation(), damageData)) {
    if (auto* weapon = object->GetComponent<VukhiCls>()) {
      QuanlyManchoi* manager = QuanlyManchoi::instance();
      // If the released object carries a weapon, it is fired at the hero's aim point; without a
      // hero it is released but not fired.
      if (DonViChienDau* hero = manager ? manager->GetHero() : nullptr) weapon->Fire(AimPoint(*hero), hero);
    }
  }
  Deactivate();
}

// ---- Water balloon --------------------------------------------------------------------------

void SatThuongBongNuocCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (elapsed < flightTime) FollowArc();
  if (elapsed > LifeTime) Burst();
}

void SatThuongBongNuocCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !Landed()) return;
  const DonViChienDau* owner = GetOwner();
  // The owner's present team counts while the owner exists; after that the team stored in the
  // damage record stands in.
  const int ownTeam = owner ? owner->TeamID : damageData.SrcTeam;
  if (unit.TeamID != ownTeam) Burst();
}

void SatThuongBongNuocCls::Burst() {
  if (!isActive) return;
  Release(expObj, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f), damageData);
  Deactivate();
}

// ---- Banana ---------------------------------------------------------------------------------

void ChuoiCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  if (elapsed < flightTime) FollowArc();
}

void ChuoiCls::OnHit(DonViChienDau& unit) {
  DonViChienDau* owner = GetOwner();
  // A missing owner fails this test as well, since null never equals the address of a unit, so
  // owner can be used below.
  if (!isActive || owner != &unit) return;
  const glm::vec2 ownerAt = owner->Position();
  if (glm::length(ownerAt - dealer::Flat(transform().position())) >= kPickUpDistance) return;
  SpawnEffect(SkillEff, 1.f, glm::vec3(ownerAt, 0.f), 1.f);
  owner->HealPercent(healPercent);
  Deactivate();
}
