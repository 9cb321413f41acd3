/*
 * Variants of the plain bullet, each overriding just the steps in which it differs. Activate runs
 * the base launch first and then resets the variant's own state, because an object can be
 * activated again and would otherwise carry over old hits, speeds or tweens. Tick moves the bullet
 * and looks for its end, while OnHit handles a contact and may end it sooner. Endings go through
 * the virtual Deactivate, which is where the spawner bullet hangs its release of monsters.
 */
#include "Battle/SatThuong/FlyingDealers.h"

#include <algorithm>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/Tween/Tween.h"

// ---- Whale ----------------------------------------------------------------------------------

void SatThuongCaVoiCls::Activate(const SatThuongDT& record) {
  SatThuongDanBayCls::Activate(record);
  ClearHits();
}

// Replaces the base Tick instead of extending it, so the end of the flight depends on LifeTime
// alone.
void SatThuongCaVoiCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  Fly(dt);
  if (elapsed > LifeTime) Deactivate();
}

void SatThuongCaVoiCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !unit.IsAlive() || WasHit(unit)) return;
  StandardHit(unit, false);
  BattleEffect slow(slowConfig);
  // The slow names the bullet's own object as its source, not the unit that fired it.
  slow.Source = &gameObject();
  unit.GetEffects().Apply(slow);
  MarkHit(unit);
}

// ---- Crossbow -------------------------------------------------------------------------------

void SatThuongCrossbowCls::Activate(const SatThuongDT& record) {
  SatThuongDanBayCls::Activate(record);
  hits = 0;
  percent = 100;
  ClearHits();
}

void SatThuongCrossbowCls::OnHit(DonViChienDau& unit) {
  if (!isActive || !unit.IsAlive() || WasHit(unit)) return;
  MarkHit(unit);
  if (damageData.CRIT) {
    // The floor is applied here and not where percent is reduced, so percent itself may run to
    // zero or below. With the default steps of 20, an ATK of 50 strikes for 50, 40, 30, 20, 10 and
    // then stays at 10. Multiplying first matters, as percent / 100 alone is an integer division
    // that gives 0 below 100.
    StrikeWith(unit, damageData.ATK * std::max(MinPiercingDMG, percent) / 100);
    ++hits;
    percent -= ReducePiercingDMG;
    // Counted after the strike, so even a PiercingCount of 0 lets one unit be hit.
    if (hits >= PiercingCount) Deactivate();
  } else {
    StandardHit(unit, false);
    Deactivate();
  }
  PlayImpactSound();
}

void SatThuongCrossbowCls::Deactivate() {
  if (!isActive) return;
  SatThuongDanBayCls::Deactivate();
  ClearHits();
}

// ---- Spawner bullet -------------------------------------------------------------------------

void SatThuongDanBaySpawnerCls::Tick(float dt) {
  SatThuongDanBayCls::Tick(dt);
  // The base step may already have ended the flight and released the monsters; the border test is
  // for a bullet still active.
  if (!isActive) return;
  const SimpleMoveSystem* moves = SimpleMoveSystem::instance();
  if (moves && moves->IsAtMapEdge(dealer::Flat(transform().position()), radiusToBorder)) Deactivate();
}

// Monsters are released before the base ends the bullet, while its position is still the place
// where it ended. The guard keeps a second call from releasing another group, and without a
// manager or spawner the bullet just ends.
void SatThuongDanBaySpawnerCls::Deactivate() {
  if (!isActive) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  VuskWaveSpawner* spawner = manager ? manager->spawner.get() : nullptr;
  if (spawner) {
    const glm::vec3 at = transform().position();
    engine::Rng& rng = manager->Random().Stream(BattleRandom::kWeapons);
    // A monster that cannot be made leaves its slot empty; the others are still tried.
    for (int i = 0; i < spawnCount; ++i) {
      const glm::vec2 offset = rng.InsideUnitCircle() * spawnRaidus;
      spawner->SpawnByName(zomName, glm::vec3(at.x + offset.x, at.y + offset.y, at.z));
    }
  }
  SatThuongDanBayCls::Deactivate();
}

// ---- Tweened bullets ------------------------------------------------------------------------

namespace {

engine::Transform& TweenTarget(const BulletTween& tween, engine::Component& self) {
  engine::GameObject* target = tween.target.get();
  return target ? target->transform() : self.transform();
}

}  // namespace

void SatThuongDanBayToDanCls::Activate(const SatThuongDT& record) {
  SatThuongDanBayCls::Activate(record);
  engine::Transform& t = TweenTarget(scaleTween, *this);
  // A tween left over from an earlier launch would go on writing the scale, so it is killed before
  // the start value is set.
  engine::Tween::KillTarget(t.gameObject());
  t.localScale = scaleTween.from;
  engine::Tween::Scale(t, scaleTween.to, scaleTween.duration);
}

void SatThuongDanRoiCls::Activate(const SatThuongDT& record) {
  SatThuongDanBayCls::Activate(record);
  engine::Transform& t = TweenTarget(visualTween, *this);
  if (&t == &transform()) return;  // the bullet's own position is its flight
  engine::Tween::KillTarget(t.gameObject());
  t.localPosition = visualTween.from;
  // In the bullet's own frame, so that the sprite flies on with it.
  engine::Transform* moved = &t;
  const glm::vec3 from = visualTween.from, to = visualTween.to;
  // SetTarget ties this tween to the object, which lets the KillTarget above find it at the next
  // launch.
  engine::Tween::Float(0.f, 1.f, visualTween.duration, [moved, from, to](float k) {
    moved->localPosition = from + (to - from) * k;
  }).SetTarget(t.gameObject());
}

// ---- Thrown axe -----------------------------------------------------------------------------

void SatThuongRiuTuongQuanCls::Activate(const SatThuongDT& record) {
  SatThuongDanBayCls::Activate(record);
  phase = 0;
  speed = speedPhase.empty() ? 0.f : speedPhase[0];
}

engine::GameObject* SatThuongRiuTuongQuanCls::Source() const {
  if (engine::GameObject* source = srcUnit.get()) return source;
  const DonViChienDau* owner = GetOwner();
  return owner ? &owner->gameObject() : nullptr;
}

void SatThuongRiuTuongQuanCls::Tick(float dt) {
  if (!isActive) return;
  elapsed += dt;
  const SimpleMoveSystem* moves = SimpleMoveSystem::instance();
  if (phase == 0) {
    Fly(dt);
    const glm::vec2 p = dealer::Flat(transform().position());
    if (moves && moves->IsAtMapEdge(p, radius)) {
      // Pulled back inside the border before it turns; the return movement begins with the next
      // Tick.
      transform().SetPosition(glm::vec3(moves->ClampToMap(p, radius), 0.f));
      phase = 1;
      // A list with a single speed keeps that speed for the way back.
      speed = speedPhase.size() > 1 ? speedPhase[1] : speed;
    }
  } else {
    engine::GameObject* source = Source();
    if (!source) {
      Deactivate();  // nothing to come back to
      return;
    }
    const glm::vec2 p = dealer::Flat(transform().position());
    const glm::vec2 home = dealer::Flat(source->transform().position());
    const glm::vec2 d = home - p;
    // Closer than 0.1 units (0.01 squared) counts as home, which also keeps the division by len
    // away from zero.
    if (d.x * d.x + d.y * d.y > 0.01f) {
      const float len = glm::length(d);
      // The cap prevents overshooting: at speed 10 and dt 0.1 with 0.4 left, the axe moves 0.4 and
      // not 1.
      const float step = std::min(speed * dt, len);
      transform().SetPosition(glm::vec3(p + d / len * step, 0.f));
    } else {
      transform().SetPosition(glm::vec3(home, 0.f));
      Deactivate();
      return;
    }
  }
  // One clock covers both legs, so an axe still on its way back ends here too.
  if (elapsed > LifeTime) Deactivate();
}

void SatThuongRiuTuongQuanCls::OnHit(DonViChienDau& unit) {
  if (isActive && unit.IsAlive()) StandardHit(unit, false);
}
