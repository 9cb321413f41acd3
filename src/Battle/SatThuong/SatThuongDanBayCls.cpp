/*
 * Activate resets the counters and fixes speed, reach and direction for the whole flight; Tick
 * then advances the bullet until time or distance runs out, and OnHit can end it earlier. Both
 * ways lead to Deactivate, which leaves the explosion object and returns the bullet to the pool.
 * Later changes to the owner's bonus or the slow spell do not affect a bullet already flying.
 */
#include "Battle/SatThuong/SatThuongDanBayCls.h"

#include "Battle/BattlePool.h"
#include "Battle/BattleSeams.h"
#include "Battle/BattleTypes.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/VukhiCls.h"

void SatThuongDanBayCls::Activate(const SatThuongDT& record) {
  elapsed = 0;
  travelled_ = 0;
  SatThuongCls::Activate(record);
  speed = record.ProjSpeed;
  reach = ReachWithOwnerBonus(TravelMaxDistance);
  // The slow spell slows the monsters' bullets, never those of the hero's side.
  if (record.SrcTeam >= battle::kEnemyTeam) {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    const DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
    const auto* spell = hero ? hero->gameObject().GetComponent<HeroSlowSpell>() : nullptr;
    if (spell && spell->SlowProjectilePercent() > 0)
      speed = record.ProjSpeed * (1 - spell->SlowProjectilePercent() / 100);
  }
  // Read before FixRotate resets the rotation, which would lose the aim. A quarter turn about z
  // gives the direction (0, 1).
  const glm::vec3 right = transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
  direction_ = glm::vec2(right.x, right.y);
  if (FixRotate) transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
}

void SatThuongDanBayCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  Fly(dt);
  // With the default life of 2 and a reach of 10, a bullet faster than 5 units per second ends by
  // distance, a slower one by time.
  if (elapsed > LifeTime || travelled_ >= reach) Deactivate();
}

void SatThuongDanBayCls::Fly(float dt) {
  const float step = speed * dt;
  travelled_ += step;
  glm::vec3 p = transform().position();
  p.x += direction_.x * step;
  p.y += direction_.y * step;
  transform().SetPosition(p);
}

void SatThuongDanBayCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !unit.IsAlive()) return;
  if (DestroyEff) {
    if (BattlePool* pool = QuanlyManchoi::GetPool()) {
      const glm::vec3 at = transform().position();
      if (engine::GameObject* effect = pool->SpawnAutoUnSpawn(DestroyEff.get(), 3.f, false, &unit.gameObject())) {
        effect->transform().SetPosition(at);
        effect->transform().localScale = glm::vec3(1.f);
      }
    }
  }
  StandardHit(unit, false);
  // May already give the object back to the pool, so what follows reads only the sound's template
  // data.
  if (deactiveOnHit) Deactivate();
  PlayImpactSound();
}

void SatThuongDanBayCls::Deactivate() {
  if (!EndActivation()) return;
  // Has to come before ReturnToPool, since it reads this bullet's position, rotation and record.
  Explode();
  ReturnToPool();
}

void SatThuongDanBayCls::Explode() {
  engine::GameObject* object = Release(expObj, transform().position(), transform().rotation(), damageData);
  if (!object) return;
  // A weapon on the released object fires at the hero whichever side shot the bullet, and stays
  // silent without a hero.
  if (auto* weapon = object->GetComponent<VukhiCls>()) {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (DonViChienDau* hero = manager ? manager->GetHero() : nullptr) weapon->Fire(AimPoint(*hero), hero);
  }
}
