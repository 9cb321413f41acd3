#pragma once
// Rules of a battle: the power-ups on offer, the battle levels' exp, and the
// timings and radii of the battle.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

// One battle power-up kind. What Params holds depends on the kind (whole
// percents unless said otherwise):
//   MELEE_BUILD, WEAPON_MASTER [ATK per melee weapon / weapon kind]
//   RANGE_BUILD, ONE_WEAPON    [ATK_SPD per ranged weapon / weapon of the most common kind]
//   ELEMENT_BUILD              [CRIT per elemental weapon]
//   RANGE_UP                   [ATK_RANG, pick-up radius (100 or more), HP]
//   GIANT                      [ATK, size]
//   SUPER_CRIT                 [CRIT, CRIT_DMG]
//   PET_POWER                  [GIAM_PET_CD]
//   STANDING_STILL             [ATK, ATK_SPD] while standing
//   BERSERK                    [largest ATK bonus]
//   SLOW_SPELL                 [monster projectile slow, monster move slow]
//   EVASION_BUILD              [EVASION, MOV_SPD]
//   LINKEN                     [recharge seconds, ATK while the shield stands]
//   REVIVE                     [daylight seconds added, blast damage of ATK, HP restored]
//   STATS_UP                   [lowest split, highest split, then pairs of a StatKind
//                               number and an amount: two pairs at least; amounts in
//                               thousandths of a percent, for REGEN thousandths of a
//                               percent of the maximum HP per second]
struct BuffStat {
  BuffType Type = BuffType::MELEE_BUILD;
  int32_t MaxCount = 0;
  int32_t RandomRate = 0;
  ListRef<int32_t> Params;
  int32_t ChapUnlock = 0;

  // Params entry i; fallback when the list is shorter.
  int32_t Param(std::size_t i, int32_t fallback = 0) const;
  // What is wrong with this row's Params for its kind (the kind's name
  // first); empty when the row fits.
  std::string ParamsFault() const;

  ENGINE_JSON_RECORD(BuffStat)
};

// One power-up taken in a battle. For STATS_UP: stat, amount, stat, amount
// (amounts in thousandths of a percent, for REGEN thousandths of an HP point
// per second); for the other kinds the row's parameters (BuffStat).
struct BuffData {
  BuffType Buff = BuffType::MELEE_BUILD;
  int32_t P1 = 0;
  int32_t P2 = 0;
  int32_t P3 = 0;
  int32_t P4 = 0;

  bool operator==(const BuffData&) const = default;

  ENGINE_JSON_RECORD(BuffData)
};

struct GameConfig {
  ListRef<BuffStat> Buffs;
  ListRef<int64_t> LevelExp;  // exp of each battle level; entry 0 is not used
  int32_t IncBossATK = 100;
  float RangePick = 3;             // pick-up radius of drops
  float ThoiGianBatTu = 1;         // invulnerability after a hit, seconds
  float ThoiGianBatTuHoiSinh = 2;  // invulnerability after a revive, seconds
  float BanKinhNoHoiSinh = 10;     // radius of the blast at a revive
  int32_t ThoiGianBanDem = 60;     // length of the night, seconds
  ListRef<StatMod> ChiSoBanDau;    // starting stat modifiers

  // Total exp to reach battle level n: LevelExp[1] + ... + LevelExp[n]; 0 for
  // n <= 0. A level past the table counts the entries there are (the total
  // saturates instead of overflowing).
  int64_t ExpToReachLevel(int32_t n) const;
  // The smallest level i (1 <= i < length of LevelExp) with
  // exp < ExpToReachLevel(i); the length of LevelExp when there is none.
  int32_t LevelForExp(int64_t exp) const;
  // One line per power-up row whose Params do not fit its kind (BuffStat),
  // and one when rows are given but none of STATS_UP, the offers' fallback.
  std::vector<std::string> BuffRowFaults() const;

  ENGINE_JSON_RECORD(GameConfig)
};
