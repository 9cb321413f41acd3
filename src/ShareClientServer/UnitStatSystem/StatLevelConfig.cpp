/*
 * Answers a level's configured value, holding levels beyond the list at its last entry.
 */
#include "ShareClientServer/UnitStatSystem/StatLevelConfig.h"

#include <algorithm>

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(StatLevelConfig, Stat, Mod, Val)

int64_t StatLevelConfig::ValueAt(int32_t level) const {
  if (!Val || Val->empty() || level <= 0) return 0;
  // With three values, level 5 reads index 2.
  const std::size_t index = std::min(static_cast<std::size_t>(level), Val->size()) - 1;
  return (*Val)[index];
}
