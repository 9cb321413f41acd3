/*
 * Binds a level, its waves and their unit entries to JSON, with no logic of its own.
 */
#include "ShareClientServer/Config/LevelConfig.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(WaveUnitData, Unit, Num, Interval, IntervalNum, IntervalRadius, MinDis, MaxDis, SpawnPosMode,
                   HaveVkChest)
ENGINE_JSON_DEFINE(WaveData, Units, SpawnTime)
ENGINE_JSON_DEFINE(LevelConfig, levelStat, playTime, mapEnv, waves, reward)
