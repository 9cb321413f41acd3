#pragma once
// What a timed effect on a unit is: its kind, how long it lasts and its
// numbers. A value record; producers copy it freely.

#include <cstdint>

#include "Engine/JsonEnum.h"

enum class EffectType : int32_t {
  Stun = 0,
  Root = 1,
  Linken = 2,    // the shield of the LINKEN power-up
  LinkenCD = 3,  // its recharge
  Slow = 4,
  DoT = 5,       // damage over time
  Eff_Buff_MeleeVK = 6,
  Eff_Buff_RangeVK = 7,
  Eff_Buff_ElementVK = 8,
  Eff_Buff_UniqueVK = 9,
  Eff_Buff_SameVK = 10,
  Eff_Buff_Standing = 11,
  Eff_Buff_RageAtk = 12,
  Eff_Slow_Fireball = 13,
  Eff_BuffStat = 14,
  Eff_SpdUp = 15,
  Eff_Regen = 16,
  Eff_FixedRange = 17,
};
ENGINE_ENUM_NAMES(EffectType, Stun, Root, Linken, LinkenCD, Slow, DoT, Eff_Buff_MeleeVK, Eff_Buff_RangeVK,
                  Eff_Buff_ElementVK, Eff_Buff_UniqueVK, Eff_Buff_SameVK, Eff_Buff_Standing, Eff_Buff_RageAtk,
                  Eff_Slow_Fireball, Eff_BuffStat, Eff_SpdUp, Eff_Regen, Eff_FixedRange)

// Param1..3 by kind: Linken ATK %; Slow percent slower; DoT seconds between
// hits (Param1) and a riding slow (Param3); the weapon-build, standing and
// rage kinds their stat percents (Standing: ATK Param1, ATK_SPD Param2);
// Eff_BuffStat value % (Param1) of the stat numbered Param2; Eff_SpdUp
// percent faster; Eff_Regen seconds between heals (Param1) and percent of
// the maximum HP (Param2); Eff_FixedRange the attack range.
struct EffectConfig {
  EffectType Type = EffectType::Stun;
  float Duration = 0;  // seconds
  int64_t Damage = 0;  // once when added; per hit for DoT
  float Crit = 0;      // DoT: chance of a critical hit, percent
  float CritDMG = 0;   // DoT: critical damage in percent of Damage; 0 means 200
  float Param1 = 0;
  float Param2 = 0;
  float Param3 = 0;

  EffectConfig Copy() const { return *this; }
};
