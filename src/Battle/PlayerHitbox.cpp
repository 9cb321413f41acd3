/*
 * Turns collision contacts into damage on the hero, with first touches going straight to HitBy and
 * lasting ones passing through a pause that Update counts down.
 */
#include "Battle/PlayerHitbox.h"

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"

void PlayerHitbox::Awake() {
  if (unit) return;
  // Starts at the hit box's own object and climbs, so the nearest unit wins.
  for (engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* u = o->GetComponent<DonViChienDau>()) {
      unit = u;
      return;
    }
}

void PlayerHitbox::Update() {
  if (contactCooldown_ > 0) contactCooldown_ -= static_cast<float>(QuanlyManchoi::FrameTime());
}

void PlayerHitbox::OnContactEnter(engine::Collider2D&, engine::Collider2D& other) { HitBy(other); }

void PlayerHitbox::OnContactStay(engine::Collider2D&, engine::Collider2D& other) {
  // Only lasting contacts obey and start the pause; it ends on a frame, so at 0.04 s per frame 0.1
  // s takes three.
  if (contactCooldown_ > 0) return;
  HitBy(other);
  contactCooldown_ = kStayCooldown;
}

void PlayerHitbox::HitBy(engine::Collider2D& collider) {
  DonViChienDau* hero = unit.get();
  if (!hero || !hero->IsAlive()) return;
  DonViChienDau* attacker = DonViChienDau::Of(collider);
  // A monster out of play (hidden) or one of the hero's own side never hurts it.
  if (!attacker || !attacker->IsAlive() || attacker->IsHidden || attacker->TeamID == hero->TeamID) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const int64_t atk = attacker->CurrentStats().ATK;
  if (atk <= 0 || !manager) return;
  SatThuongDT hit;
  // UnitID and TeamID name the unit being hit; the Src fields name the attacker.
  hit.UnitID = hero->UnitID;
  hit.TeamID = hero->TeamID;
  hit.SrcID = attacker->UnitID;
  hit.SrcTeam = attacker->TeamID;
  hit.FromBoss = attacker->IsBoss();
  hit.ATK = atk;
  manager->ApplyDamage(hit);
}
