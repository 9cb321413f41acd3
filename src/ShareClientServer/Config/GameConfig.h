#pragma once
// Rules of a battle: the power-ups on offer, the battle levels' exp, and the
// timings and radii of the battle.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

// One battle power-up.
struct BuffStat {
  BuffType Type = BuffType::MELEE_BUILD;
  int32_t MaxCount = 0;
  int32_t RandomRate = 0;
  ListRef<int32_t> Params;
  int32_t ChapUnlock = 0;

  ENGINE_JSON_RECORD(BuffStat)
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

  ENGINE_JSON_RECORD(GameConfig)
};
