/*
 * Turns a per-level modifier configuration into the single modifier of one level.
 */
#include "ShareClientServer/UnitStatSystem/StatMod.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(StatMod, Stat, Mod, Val)

StatMod StatMod::FromLevelConfig(const StatLevelConfig& config, int32_t level) {
  return StatMod{config.Stat, config.Mod, config.ValueAt(level)};
}
