#pragma once
// Pets: each pet's stats, the card costs, buffs and slot unlocks by rarity,
// and the pet gacha.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatLevelConfig.h"

struct PetConfig {
  int32_t rarity = 0;  // a Rarity number
  ListRef<StatLevelConfig> stats;  // values x1000
  ListRef<StatLevelConfig> chienLucStats;

  // The first stat entry of that kind at the level, divided by 1000; 0 when
  // the pet has none.
  float GetStatValue(StatKind kind, int32_t level) const;
  // The first combat-power entry at the level; 0 without entries.
  int64_t GetPower(int32_t level) const;
  // What is wrong with the pet's cooldown ("" when nothing): no COOLDOWN
  // entry, or the first level whose COOLDOWN is 0 or less. A battle then
  // uses a short fixed cooldown rather than none.
  std::string CooldownFault() const;

  ENGINE_JSON_RECORD(PetConfig)
};

struct PetRarityConfig {
  MapRef<std::string, ListRef<int64_t>> cardRequires;         // rarity name -> cards to reach level L (entry L)
  MapRef<std::string, ListRef<StatLevelConfig>> buffStats;    // buff key -> stats by level
  ListRef<int32_t> slotUnlockChapter;                         // by pet slot
  ListRef<int32_t> slotUnlockLevel;                           // by pet slot

  static constexpr int64_t kNoCardTable = -1;  // negative level, or no table for the rarity
  static constexpr int64_t kPastLastLevel = -2;

  // Cards needed to reach `level`: the table's entry `level`, kPastLastLevel
  // past its end, kNoCardTable for a negative level or an unknown rarity.
  int64_t GetCardsForLevel(std::string_view rarityName, int32_t level) const;
  // Raises `level` one step at a time while `cards` pay for the next step
  // (and the next step's cost is above 0), up to the last level of the
  // rarity's table. Returns the level reached; `used` is set to the cards spent.
  int32_t LevelsReachable(std::string_view rarityName, int32_t level, int64_t cards, int64_t& used) const;
  // The first entry of the key's buff stats of that kind, at the level; 0
  // when there is none.
  int64_t GetBuffStat(std::string_view key, StatKind kind, int32_t level) const;

  ENGINE_JSON_RECORD(PetRarityConfig)
};

struct GachaConfig {
  ListRef<int32_t> ExpByLevel;                      // exp the building needs at level L: entry L - 1
  MapRef<std::string, ListRef<float>> rates;        // rarity name -> weight by building level
  ListRef<int32_t> ticketCosts;                     // by gacha kind: pet tickets of one draw
  ListRef<int32_t> cardNums;                        // by gacha kind: cards of one draw

  ENGINE_JSON_RECORD(GachaConfig)
};
