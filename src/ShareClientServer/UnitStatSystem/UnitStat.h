#pragma once
// The base stats of a battle unit (ConfigManager::unitStats holds them by
// unit name). MOV_SPD is in world units (a modifier's x1000 value divided
// by 1000).

#include <cstdint>

#include "Engine/JsonRecord.h"

struct UnitStat {
  int64_t HP = 0;
  int64_t DEF = 0;
  float MOV_SPD = 0.0f;
  int64_t ATK = 0;
  float CRIT = 0.0f;
  float CRIT_DMG = 0.0f;
  float KNOCK_BACK_RES = 0.0f;

  bool operator==(const UnitStat&) const = default;

  ENGINE_JSON_RECORD(UnitStat)
};
