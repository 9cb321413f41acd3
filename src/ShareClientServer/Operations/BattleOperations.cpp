/*
 * Binds the battle requests and responses to JSON on top of their base records.
 */
#include "ShareClientServer/Operations/BattleOperations.h"

#include "Engine/Json.h"

// The three responses have the same shape but stay distinct types: ProtocolRecord::As compares the
// exact type and gives null for the others.
ENGINE_JSON_DEFINE_DERIVED(StartBattleRequest, GIDRequest, BattleID)
ENGINE_JSON_DEFINE_DERIVED(StartCheatBattleRequest, GIDRequest, BattleID, chapter, level)
ENGINE_JSON_DEFINE_DERIVED(FinishBattleRequest, GIDRequest, BattleID, Status, Mod, Tk)
ENGINE_JSON_DEFINE_DERIVED(StartBossHuntRequest, GIDRequest, BattleID, BossType, costType)
ENGINE_JSON_DEFINE_DERIVED(WatchAdsRequest, GIDRequest, adsId, param1, param2)
ENGINE_JSON_DEFINE_DERIVED(StartBattleResponse, UserInfoResponse, Battle)
ENGINE_JSON_DEFINE_DERIVED(FinishBattleResponse, UserInfoResponse, Battle)
ENGINE_JSON_DEFINE_DERIVED(StartBossHuntResponse, UserInfoResponse, Battle)
