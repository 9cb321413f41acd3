/*
 * Implements the JSON side of the base-stat record, nothing else.
 */
#include "ShareClientServer/UnitStatSystem/UnitStat.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(UnitStat, HP, DEF, MOV_SPD, ATK, CRIT, CRIT_DMG, KNOCK_BACK_RES)
