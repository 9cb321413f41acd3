#pragma once
// A modifier configured per level: the stat, the kind and one value per
// level (level 1 first).

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"

struct StatLevelConfig {
  StatKind Stat = StatKind::ATK;
  ModKind Mod = ModKind::ADD;
  ListRef<int64_t> Val;  // may be null

  // 0 when Val is null or empty or level <= 0; else the value of level
  // min(level, length), so levels past the end keep the last value.
  int64_t ValueAt(int32_t level) const;

  ENGINE_JSON_RECORD(StatLevelConfig)
};
