/*
 * Keeps a monster's unit, weapons and mover in step through two listeners that are added in
 * OnEnable and removed in OnDisable. A change of HP can lead to a counter-attack and, at death,
 * counts the kill and switches the mover off; a change of crowd control stops or resumes the
 * mover. SetStats pushes the unit's computed stats out to the weapons and the mover. The
 * counter-attack's cooldown is shared: Decide lowers it, and both the wind-up and the shot test
 * it. The elite bar is an event pair, published with 1 in SetStats and with 0 in OnDisable.
 */
#include "Battle/DonViQuai.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Log.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// scale x ATK cut to a whole number; 0 for a negative, infinite or
// undefined product.
int64_t WeaponDamage(float scale, int64_t atk) {
  // The fraction is dropped, not rounded: 0.5 x 25 = 12.5 gives 12. An ATK above 2^24 may lose its
  // lowest digits in the float.
  const float product = scale * static_cast<float>(atk);
  // Written as a negated comparison so that NaN, which fails every ordered comparison, also ends
  // up as 0.
  if (!(product >= 0) || std::isinf(product)) return 0;
  // The literal rounds to the largest float below 2^63. Casting 2^63 or more to int64_t would be
  // undefined, so such products are capped before the cast.
  if (product >= 9.2233715e18f) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(product);
}

UnitVisual* VisualOf(const DonViChienDau& unit) {
  engine::GameObject* look = unit.unitVisual.get();
  return look ? look->GetComponent<UnitVisual>() : nullptr;
}

}  // namespace

DonViChienDau* DonViQuai::Unit() {
  // The look-up is repeated while the weak reference is empty, and the answer may still be null.
  // Decide reads the reference directly instead, so the parallel phase does no component look-up.
  if (!unit) unit = gameObject().GetComponent<DonViChienDau>();
  return unit.get();
}

SimpleMove* DonViQuai::GetMoveAgent() const { return moveAgent.get(); }

void DonViQuai::Awake() {
  Unit();
  if (!moveAgent) moveAgent = gameObject().GetComponent<SimpleMove>();
}

void DonViQuai::OnEnable() {
  JoinPhase(*this);
  DonViChienDau* u = Unit();
  // Without a unit the component stays in the phase, but has no listeners and both ids remain 0.
  if (!u) return;
  // The unit that raises is the one listened to: no look-up through the
  // weak reference at every hit.
  hpListener_ = u->OnHPChanged.Add([this, u] { OnHPChanged(*u); });
  crowdListener_ = u->OnCrowdControlChanged.Add([this] { OnCrowdControl(); });
}

void DonViQuai::Start() { StartPhase(*this); }

void DonViQuai::OnDisable() {
  LeavePhase(*this);
  if (DonViChienDau* u = unit.get()) {
    u->OnHPChanged.Remove(hpListener_);
    u->OnCrowdControlChanged.Remove(crowdListener_);
  }
  hpListener_ = crowdListener_ = 0;
  // Wind-ups stop with the component.
  StopAllCoroutines();
  // The flag is cleared before the manager is sought, so a bar is given back at most once. If the
  // unit is already gone, the event carries 0 for both ids.
  if (eliteBar_) {
    eliteBar_ = false;
    if (QuanlyManchoi* manager = QuanlyManchoi::instance()) {
      const DonViChienDau* u = unit.get();
      manager->Events().Publish(BattleEventKind::EliteBar, u ? u->UnitID : 0, u ? u->TeamID : 0, 0);
    }
  }
}

bool DonViQuai::Decide() {
  DonViChienDau* u = unit.get();
  if (SimpleMove* mover = moveAgent.get(); mover && u) mover->TimeScale = u->TimeScale;
  // The countdown uses the plain frame time, not the unit's TimeScale, so a sped-up monster moves
  // faster but does not counter-attack more often.
  counterCooldown -= static_cast<float>(QuanlyManchoi::FrameTime());
  return false;
}

// ---- Stats ------------------------------------------------------------------------------------

void DonViQuai::SetupFromWave(std::span<const StatMod> mods) {
  SetStats(mods);
  if (DonViChienDau* u = Unit()) u->TimeScale = 1;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->RecordZomSeen(unitName);
}

void DonViQuai::SetStats(std::span<const StatMod> mods) {
  DonViChienDau* u = Unit();
  if (!u) return;
  // Starts from the unit's present base, which survives when the configuration's look-up throws;
  // the wave's modifiers are then applied to that base.
  UnitStat base = u->BaseStats();
  try {
    base = ConfigManager::GetUnitStat(unitName);
  } catch (const std::exception& e) {
    // A configuration without the monster's row: it keeps its template's stats.
    engine::Log::Error("DonViQuai: no stats for " + unitName + ": " + e.what());
  }
  // The base has to be set first: the full HP, the weapons' damage and the mover's speed below are
  // all read from the result. Calling this in mid-battle also refills the monster's HP.
  u->SetBaseStats(base, mods);
  u->CurrentHP = u->MaxHP();
  for (const auto& ref : vukhis)
    if (VukhiCls* weapon = ref.get()) weapon->SetDamage(WeaponDamage(weapon->GetScaleAtk(), u->CurrentStats().ATK));
  if (SimpleMove* mover = moveAgent.get()) mover->Speed = u->CurrentStats().MOV_SPD;
  if (u->BossType <= 0) return;
  // The HP bar of an elite or a boss, taken once and bound to this unit.
  eliteBar_ = true;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    manager->Events().Publish(BattleEventKind::EliteBar, u->UnitID, u->TeamID, 1, 0, hpBarOffset.x, hpBarOffset.y);
}

// ---- Crowd control and HP ---------------------------------------------------------------------

void DonViQuai::OnCrowdControl() {
  const DonViChienDau* u = unit.get();
  SimpleMove* mover = moveAgent.get();
  if (!u || !mover) return;
  // Both conditions are tested together, so when a root ends during a stun the mover stays
  // stopped.
  if (u->IsStunned() || u->IsRooted()) {
    mover->Stop();
  } else if (mover->HasPath()) {
    mover->Resume();
  }
}

void DonViQuai::OnHPChanged(const DonViChienDau& u) {
  if (ActiveVkPhanDon == CounterAttackTrigger::OnDie && !u.IsAlive()) {
    CounterAttack();
  } else if (ActiveVkPhanDon == CounterAttackTrigger::OnHit && u.IsAlive()) {
    // Each hit outside the cooldown starts its own wind-up, as the cooldown begins only with the
    // shot. With PhanDonCd 2, hits at 0 s and 0.3 s come due at 0.6 s and 0.9 s; the second then
    // finds about 1.7 s left and CounterAttack turns it away.
    StartCoroutine(CounterAttackWindup());
  }
  if (!u.IsAlive()) {
    MarkKilled();
    if (SimpleMove* mover = moveAgent.get()) {
      mover->Stop();
      mover->SetEnabled(false);
    }
  }
}

engine::Routine DonViQuai::CounterAttackWindup() {
  if (counterCooldown > 0) co_return;
  DonViChienDau* u = unit.get();
  if (!u) co_return;
  // A unit of BossType 2 waits the same time but is neither posed nor rooted. For the others the
  // root lasts 1 s, so it outlives the 0.6 s wait.
  const bool pose = u->BossType != 2;
  if (pose) {
    if (UnitVisual* visual = VisualOf(*u)) visual->SetVisualState(VisualState::PrepareSkill);
    u->GetEffects().Apply(BattleEffect(EffectConfig{EffectType::Root, kWindupRootSeconds}));
  }
  co_await BattleScheduler::Wait(BattleClock::Game, kWindupSeconds);
  // The unit may have been destroyed or killed during the wait, so the pointer from before it must
  // not be used again.
  u = unit.get();
  if (!u || !u->IsAlive()) co_return;
  if (pose)
    if (UnitVisual* visual = VisualOf(*u)) visual->SetVisualState(VisualState::Normal);
  CounterAttack();
}

void DonViQuai::CounterAttack() {
  if (counterCooldown > 0) return;
  counterCooldown = PhanDonCd;
  VukhiCls* weapon = vukhis.empty() ? nullptr : vukhis.front().get();
  if (!weapon) return;
  // No hero, no shot.
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  const glm::vec3 h = hero->transform().position();
  const glm::vec2 target(h.x, h.y + 0.7f);
  const glm::vec3 from = weapon->transform().position();
  // Turns the weapon's local x axis towards the aim point, 0.7 above the hero's position. From (0,
  // 0) to a hero at (3, 2.3) the aim is (3, 3), an angle of 45 degrees.
  weapon->transform().SetRotation(
      glm::angleAxis(std::atan2(target.y - from.y, target.x - from.x), glm::vec3(0.f, 0.f, 1.f)));
  weapon->Fire(target, hero);
}

void DonViQuai::MarkKilled() {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->RecordZomKilled(unitName);
}

void DonViQuai::ShowChainTo(const engine::Transform& target, glm::vec2 offset) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* u = unit.get();
  if (!manager || !u) return;
  const glm::vec3 p = target.position();
  manager->Events().Publish(BattleEventKind::ChainShown, u->UnitID, u->TeamID, 0, 0, p.x + offset.x, p.y + offset.y);
}
