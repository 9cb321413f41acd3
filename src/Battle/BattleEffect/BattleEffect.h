#pragma once
// One timed effect held by a unit's effect list (HieuUngNhanVat).

#include <cstdint>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Engine/GameObject.h"

class DonViChienDau;

class BattleEffect {
 public:
  // A copy of the configuration; time left = its duration.
  explicit BattleEffect(const EffectConfig& config) : Config(config), TimeLeft(config.Duration) {}

  EffectConfig Config;
  float TimeLeft = 0;
  DonViChienDau* Owner = nullptr;               // set when a list takes it
  engine::WeakRef<engine::Component> Weapon;    // the weapon that caused it, or none
  engine::WeakRef<engine::GameObject> Source;   // the object that caused it; its unit is the source unit
  bool Active = false;
  bool SourceUnitIsBoss = false;                // the immediate hit counts as a boss's
  float TickTimer = 0;

  EffectType GetEffectType() const { return Config.Type; }

  // Advances the effect while it is active: time left down, tick timer up,
  // then its kind's step while the owner lives.
  void Tick(float dt);
  void TickSlow();
  void TickDot();
  void TickSpeedUp();
  void TickRegen();

  // The combat unit on Source, or null.
  DonViChienDau* SourceUnit() const;

 private:
  friend class HieuUngNhanVat;
  // The stat amounts this effect added (modifier values), taken back exactly
  // when it is removed.
  int64_t applied_[2] = {0, 0};
};
