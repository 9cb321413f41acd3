#pragma once
// Game values made from the configuration tables (ConfigManager): the stats
// of a new equipment item, sell prices and the EXP of a sale, idle-reward
// rates by level, pet-slot unlocking, names for simulated players and the
// lucky draw of a reward key.
//
// Tables. The item stat table (ConfigManager::ItemStatTable) holds under
// consts::ItemStatBaseValuesKey an array of 64-bit base values by item level
// for each Rarity name, under consts::ItemStatTypeWeightsKey the [ATK, HP,
// DEF] weights of each EquipSlot name and under consts::ItemStatStatWeightsKey
// the stat weights by StatKind number. The sale tables are arrays of the
// general settings (consts::SetItemSell...). The extra-stat tables are those
// of the lamp configuration (ThanDenConfig), walked in their document order.
// A missing table, array or entry gives 0 (or no stat, no name); a present
// value of the wrong JSON kind throws engine::JsonError naming it.
//
// Arithmetic is on 64-bit integers, products first and divisions last,
// truncating toward zero, with 128-bit intermediates; a result beyond the
// 64-bit range is held at its limit (32-bit results at theirs).
//
// Randomness comes only from the RandomSource the caller hands in (the local
// server's forwards to RandomUtils); the lucky draw and the simulated
// players' names draw from the engine's generator when given none.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/RandomSource.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class ItemRules {
 public:
  ItemRules() = delete;

  // The [ATK, HP, DEF] weights of an item type.
  struct TypeWeights {
    int64_t atk = 0;
    int64_t hp = 0;
    int64_t def = 0;
    bool operator==(const TypeWeights&) const = default;
  };
  // The range of an extra stat's value, both ends included.
  struct StatRange {
    int64_t min = 0;
    int64_t max = 0;
    bool operator==(const StatRange&) const = default;
  };

  // ---- Item stats ---------------------------------------------------------------

  // The rarity's base value at an item level: entry min(max(level, 1),
  // length) - 1; 0 without one.
  static int64_t GetItemBaseValue(Rarity rarity, int32_t level);
  // The first three elements of the type's weights; a missing (or null) one is 0.
  static TypeWeights GetItemTypeWeights(EquipSlot type);
  // The stat weight at the kind's number; 0 without one.
  static int64_t GetStatWeight(StatKind kind);
  // The two main stats of a new item, both ADD. The first is the kind of the
  // largest type weight (ties: ATK, then HP, then DEF); the second is one of
  // the other two, the earlier one (in the order ATK, HP, DEF) when roll < 50,
  // else the later one. roll is 0-99 (the local server draws it). A stat's
  // value is GetStatWeight(kind) x (base x weight / 100) / 1000, divided in
  // that order.
  static std::array<StatMod, 2> GetItemMainStats(EquipSlot type, Rarity rarity, int32_t level, int32_t roll);
  // How many extra stats an item of that rarity name gets; 0 without an entry.
  static int32_t GetStatCountByRarity(std::string_view rarityName);
  // The entries at the rarity's number of the stat name's min and max
  // arrays; each 0 when its array is missing, null or too short there.
  static StatRange GetStatRange(Rarity rarity, std::string_view statName);
  // The extra stats of a new item, in draw order; empty for none. Up to
  // GetStatCountByRarity draws, each without repeating a kind, among the
  // stat kinds whose rate at the rarity's number is above 0 (by rate:
  // random.WeightedPick); the value is random.RandomLong(min, max + 1) of
  // GetStatRange. A REGEN value becomes value x baseValue x GetStatWeight(HP)
  // / 100000, as an ADD stat; any other kind keeps its value as a BUFF stat.
  static std::vector<StatMod> RollItemStats(Rarity rarity, int64_t baseValue, RandomSource& random);

  // ---- Prices and sale EXP ----------------------------------------------------------

  // GetItemBasePrice(level) x GetItemPricePercent(quality) / 100; quality is
  // a Rarity number, level the player's.
  static int64_t GetItemSellPrice(int32_t quality, int32_t level);
  // 0 for level <= 0 or without the array; else entry min(level, length) - 1.
  static int64_t GetItemBasePrice(int32_t level);
  // 0 for quality < 0 or without the array; else entry min(quality, length - 1).
  static int64_t GetItemPricePercent(int32_t quality);
  // GetItemSellExpBase(level) x GetItemSellExpPercent(quality) / 100.
  static int32_t GetItemSellExp(int32_t quality, int32_t level);
  static int32_t GetItemSellExpBase(int32_t level);       // as GetItemBasePrice
  static int32_t GetItemSellExpPercent(int32_t quality);  // as GetItemPricePercent

  // ---- Idle rates (by player level: entry min(level, length) - 1) ---------------------

  // 0 for level <= 0, without the idle configuration or without the array.
  static int64_t GetAfkGoldPerHour(int32_t level);
  static float GetAfkTicketPerHour(int32_t level);
  // Also 0 when the material has no rates.
  static float GetAfkMatPerHour(int32_t level, std::string_view material);

  // ---- Other rules -------------------------------------------------------------------

  // Pet slot `slot` (0-3) is open at a progress point when its unlock
  // chapter is below the chapter, or equals it while the level is at least
  // the slot's unlock level. A slot the configuration does not list is closed.
  static bool IsPetSlotUnlocked(int32_t slot, int32_t chapter, int32_t level);
  // n names of the simulated players' name list, each drawn uniformly
  // (random.RandomIndex of the list's length); repeats allowed. Empty for
  // n <= 0; n empty names when the list is missing or empty.
  static std::vector<std::string> RandomCheatNames(int32_t n, RandomSource& random = RandomSource::Engine());
  // A key of ConfigManager::WeightTable picked in proportion to its weight:
  // r = random.RangeInclusive(0, total), the first key at which r < the
  // running sum of the weights in table order; a draw of the total itself
  // picks the last key with a weight. Weights that are not positive numbers
  // count as 0. Null when the table is missing or has no positive weight.
  static Text PickWeightedKey(RandomSource& random = RandomSource::Engine());
};
