#pragma once
// One campaign or boss level: its stat scale, play time, map and waves of
// monsters, and the reward of winning it.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"

// One entry of a wave: which unit spawns, how many, and where.
struct WaveUnitData {
  Text Unit;  // unit name, as in the unit stats table
  int32_t Num = 0;
  float Interval = 0;  // seconds between spawns
  int32_t IntervalNum = 1;
  int32_t IntervalRadius = 0;
  float MinDis = 0;  // spawn distance range
  float MaxDis = 0;
  int32_t SpawnPosMode = 0;
  bool HaveVkChest = false;  // the unit carries a weapon chest

  ENGINE_JSON_RECORD(WaveUnitData)
};

struct WaveData {
  ListRef<Ref<WaveUnitData>> Units;
  float SpawnTime = 0;  // seconds

  ENGINE_JSON_RECORD(WaveData)
};

struct LevelConfig {
  int32_t levelStat = 100000;  // stat scale of the level, per 100000
  int32_t playTime = 60;
  Text mapEnv;
  ListRef<Ref<WaveData>> waves;
  Ref<CardReward> reward;

  ENGINE_JSON_RECORD(LevelConfig)
};
