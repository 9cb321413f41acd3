/*
 * Ages one effect and carries out its kind's step: slows and speed-ups are undone at expiry,
 * damage and healing repeat at intervals. Kinds without a step merely run down, and the owning
 * list removes them.
 */
#include "Battle/BattleEffect/BattleEffect.h"

#include <algorithm>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"

DonViChienDau* BattleEffect::SourceUnit() const {
  engine::GameObject* source = Source.get();
  return source ? source->GetComponent<DonViChienDau>() : nullptr;
}

void BattleEffect::Tick(float dt) {
  if (!Active) return;
  TimeLeft -= dt;
  TickTimer += dt;
  if (!Owner || !Owner->IsAlive()) return;
  switch (Config.Type) {
    case EffectType::Slow: TickSlow(); break;
    case EffectType::DoT: TickDot(); break;
    case EffectType::Eff_SpdUp: TickSpeedUp(); break;
    case EffectType::Eff_Regen: TickRegen(); break;
    default: break;
  }
}

void BattleEffect::TickSlow() {
  if (TimeLeft > 0) return;
  // Cleared before the undo so that a later Tick returns early and the factor is not taken back
  // twice; HieuUngNhanVat::OnRemoved relies on this.
  Active = false;
  Owner->GetEffects().UndoSlow(Config.Param1);
}

void BattleEffect::TickSpeedUp() {
  if (TimeLeft > 0) return;
  Active = false;
  Owner->GetEffects().UndoSpeedUp(Config.Param1);
}

void BattleEffect::TickDot() {
  // The timer restarts from 0 and drops any overshoot: with an interval of 0.5 and frames of 0.2,
  // hits come every 0.6 seconds.
  if (TimeLeft <= 0 || TickTimer <= Config.Param1) return;
  DonViChienDau* source = SourceUnit();
  int64_t damage = Config.Damage;
  bool critical = false;
  if (Config.Crit > 0) {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    // Without a manager the roll is 0, so any positive chance is critical. A Damage of 40 at the
    // default 200 percent then deals 80.
    const int r = manager ? manager->Random().Stream(BattleRandom::kEffects).Range(0, 100) : 0;
    if (Config.Crit > static_cast<float>(r)) {
      critical = true;
      const float factor = Config.CritDMG != 0 ? Config.CritDMG : 200.f;
      damage = static_cast<int64_t>(static_cast<double>(factor) * static_cast<double>(Config.Damage) / 100.0);
    }
  }
  SatThuongDT hit;
  hit.SrcID = source ? source->UnitID : 0;
  hit.SrcTeam = source ? source->TeamID : -1;
  hit.FromBoss = source && source->IsBoss();
  hit.ATK = damage;
  hit.CRIT = critical;
  DonViChienDau* owner = Owner;
  // Reset before the hit, and the owner is held in a local, so nothing of this effect is read once
  // TakeDamage has run.
  TickTimer = 0;
  const int64_t dealt = owner->TakeDamage(hit);
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->OnEffectHit(*owner, dealt);
}

void BattleEffect::TickRegen() {
  if (TimeLeft <= 0 || TickTimer <= Config.Param1) return;
  Owner->HealPercent(Config.Param2);
  TickTimer = 0;
}
