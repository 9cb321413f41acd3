#pragma once
// Enumerations of the configuration tables. Their numbers are the JSON form
// of a field that holds one; their names are the keys of tables indexed by
// them (rarity names, item-type names).

#include <cstdint>

#include "Engine/JsonEnum.h"

enum class Rarity : int32_t {
  Common = 0,
  Uncommon = 1,
  Rare = 2,
  Epic = 3,
  Legend = 4,
  Mythic = 5,
  Immortal = 6,
  Divine = 7,
  Max = 8,
};
ENGINE_ENUM_NAMES(Rarity, Common, Uncommon, Rare, Epic, Legend, Mythic, Immortal, Divine, Max)

// Item type: the slot an equipment item goes into.
enum class EquipSlot : int32_t {
  VuKhi = 0,  // weapon
  Giap = 1,   // armour
  Mu = 2,     // hat
  Tay = 3,    // gloves
  Chan = 4,   // boots
};
ENGINE_ENUM_NAMES(EquipSlot, VuKhi, Giap, Mu, Tay, Chan)

enum class QuestType : int32_t {
  None = 0,
  Chapter = 1,
  ZomKilled = 2,
  PlayThoRen = 3,
  PlayTheGioi = 4,
  LevelPlayer = 5,
  XoaThanDen = 6,
  BanItem = 7,
  QuayPet = 8,
  LevelLoRen = 9,
  EquipPet = 10,
};
ENGINE_ENUM_NAMES(QuestType, None, Chapter, ZomKilled, PlayThoRen, PlayTheGioi, LevelPlayer, XoaThanDen,
                  BanItem, QuayPet, LevelLoRen, EquipPet)

// Battle power-ups offered at a level-up.
enum class BuffType : int32_t {
  MELEE_BUILD = 0,
  RANGE_BUILD = 1,
  ELEMENT_BUILD = 2,
  RANGE_UP = 3,
  GIANT = 4,
  SUPER_CRIT = 5,
  PET_POWER = 6,
  WEAPON_MASTER = 7,
  ONE_WEAPON = 8,
  STANDING_STILL = 9,
  BERSERK = 10,
  SLOW_SPELL = 11,
  EVASION_BUILD = 12,
  LINKEN = 13,
  REVIVE = 14,
  STATS_UP = 15,
  END_OF_BUFF_TYPE = 16,
};
ENGINE_ENUM_NAMES(BuffType, MELEE_BUILD, RANGE_BUILD, ELEMENT_BUILD, RANGE_UP, GIANT, SUPER_CRIT, PET_POWER,
                  WEAPON_MASTER, ONE_WEAPON, STANDING_STILL, BERSERK, SLOW_SPELL, EVASION_BUILD, LINKEN, REVIVE,
                  STATS_UP, END_OF_BUFF_TYPE)
