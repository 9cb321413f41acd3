#pragma once
// The record of one battle: level and mode, start and end, the day length,
// the hero with its stat modifiers and weapons, the monsters' modifiers, the
// waves, the reward, the pets taken along and the battle's statistics.
//
// A copy (the copy constructor and Clone) shares every array and map and the
// reward with its source.

#include <cstdint>
#include <string>

#include "Engine/DateTime.h"
#include "Engine/JsonEnum.h"
#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;
struct StatModWrapper;
struct WaveData;

enum class BattleMod : int32_t {
  Normal = 0,     // campaign
  ThoRen = 100,   // boss hunt
  TheGioi = 200,  // world boss
};
ENGINE_ENUM_NAMES(BattleMod, Normal, ThoRen, TheGioi)

struct BattleData {
  Text ID;  // the tutorial battle's is consts::TutorialBattleId
  int64_t GID = 0;
  Text map;  // map environment to load
  BattleMod Mod = BattleMod::Normal;
  int32_t ChapID = 0;
  int32_t LvlIdx = 0;  // level index within the chapter
  engine::DateTime STime;
  engine::DateTime ETime;
  // 0 while running; then the status the finish reported (1 a victory, any
  // other a loss); 3 once the extra reward of a finished battle is granted.
  int32_t Status = 0;
  int32_t bTime = 90;  // length of the day, seconds
  Text hero;
  Text hgear;
  ListRef<Ref<StatModWrapper>> chiSoNguoiChoi;  // the hero's modifiers for this battle
  ListRef<Text> vuKhi;                          // weapons the hero starts with
  ListRef<Text> ruongVuKhi;                     // weapons of the extra weapon chests
  int32_t luotHS = 0;                           // revives used or granted
  ListRef<Ref<StatModWrapper>> chiSoQuai;       // modifiers of every monster
  ListRef<Ref<WaveData>> waves;
  Ref<CardReward> reward;                       // amount by resource key
  MapRef<std::string, int32_t> pets;            // pet name -> level
  MapRef<std::string, int64_t> tk;              // statistics reported by the finish

  // The sum of Val over the hero's ATK modifiers of kind ADD (null entries
  // skipped); 0 without modifiers. Saturates at the 64-bit range.
  int64_t GetBaseATK() const;
  // Some unit of some wave is a boss (its name holds consts::BossUnitMarker).
  bool HasBoss() const;

  Ref<BattleData> Clone() const;

  ENGINE_JSON_RECORD(BattleData)
};
