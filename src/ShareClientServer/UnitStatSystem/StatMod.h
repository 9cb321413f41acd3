#pragma once
// One stat modifier: which stat, how, and by how much.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"
#include "ShareClientServer/UnitStatSystem/StatLevelConfig.h"

struct StatMod {
  StatKind Stat = StatKind::ATK;
  ModKind Mod = ModKind::ADD;
  int64_t Val = 0;

  // True unless this is a flat ATK, HP or DEF value (a stat beyond DEF, or
  // a kind other than ADD).
  bool IsBonus() const { return Stat > StatKind::DEF || Mod != ModKind::ADD; }

  // The config's stat and kind with its value at the level.
  static StatMod FromLevelConfig(const StatLevelConfig& config, int32_t level);

  bool operator==(const StatMod&) const = default;

  ENGINE_JSON_RECORD(StatMod)
};
