#pragma once
// The kinds behind every stat modifier: which stat it changes, how it
// changes it, and the kinds of damage. Configuration maps use the value
// names as keys; a value without a name (StatKind 3) is written as its
// decimal text.

#include <cstdint>

#include "Engine/JsonEnum.h"

enum class StatKind : int32_t {
  ATK = 0,
  HP = 1,
  DEF = 2,
  // 3 has no name.
  ATK_SPD = 4,
  PRJ_SPD = 5,
  CRIT = 6,
  CRIT_DMG = 7,
  ATK_RANG = 8,
  EVASION = 9,
  DMG_ON_BOSS = 10,
  DMG_ON_UNIT = 11,
  BLOCK_DMG = 12,
  BLOCK_DMG_BOSS = 13,
  BLOCK_DMG_UNIT = 14,
  REGEN = 15,
  KNOCK_BACK = 16,
  MOV_SPD = 17,
  PET_DMG = 18,
  GIAM_PET_CD = 19,
  SLOW = 20,
  RANGE = 21,
  BUFF_DMG = 22,
  BUFF_DEF = 23,
  COOLDOWN = 24,
  DURATION = 25,
  INTERVAL = 26,
};
ENGINE_ENUM_NAMES(StatKind, ATK, HP, DEF, ATK_SPD, PRJ_SPD, CRIT, CRIT_DMG, ATK_RANG, EVASION, DMG_ON_BOSS,
                  DMG_ON_UNIT, BLOCK_DMG, BLOCK_DMG_BOSS, BLOCK_DMG_UNIT, REGEN, KNOCK_BACK, MOV_SPD, PET_DMG,
                  GIAM_PET_CD, SLOW, RANGE, BUFF_DMG, BUFF_DEF, COOLDOWN, DURATION, INTERVAL)

// How a modifier's value acts: ADD adds it; MUL and BUFF are parts of
// 100000 (100000 = 100 %): MUL scales the stat to that share, BUFF adds that
// share of it.
enum class ModKind : int32_t {
  ADD = 0,
  MUL = 1,
  BUFF = 2,
};
ENGINE_ENUM_NAMES(ModKind, ADD, MUL, BUFF)

enum class DamageKind : int32_t {
  Melee = 0,
  Range = 1,
  Elemental = 2,
};
ENGINE_ENUM_NAMES(DamageKind, Melee, Range, Elemental)
