#pragma once
// Heroes and equipment item definitions.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatLevelConfig.h"

struct HeroConfig {
  ListRef<StatLevelConfig> chienLucStats;  // combat-power values
  ListRef<StatLevelConfig> statSoHuu;      // stats the player gains by owning the hero
  Text offer;                              // reward key of the currency the hero costs
  int64_t cost = 0;                        // amount of that currency

  // The first combat-power entry at level 1; 0 without entries.
  int64_t GetBasePower() const;

  ENGINE_JSON_RECORD(HeroConfig)
};

// Definition of an equipment item.
struct CauHinhTrangBi {
  int32_t Loai = 0;  // item type, an EquipSlot number
  int32_t Pham = 0;  // quality

  ENGINE_JSON_RECORD(CauHinhTrangBi)
};
