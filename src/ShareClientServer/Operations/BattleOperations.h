#pragma once
// Records of the battle operations: starting and finishing campaign, boss
// hunt and world boss battles, revives and extra rewards.

#include <cstdint>
#include <string>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/BattleData.h"

// The level to start, or the battle to resume.
struct StartBattleRequest : GIDRequest {
  Text BattleID;

  ENGINE_JSON_RECORD(StartBattleRequest)
};

// A battle started at a chosen chapter and level (developer tool).
struct StartCheatBattleRequest : GIDRequest {
  Text BattleID;
  int32_t chapter = 0;
  int32_t level = 0;

  ENGINE_JSON_RECORD(StartCheatBattleRequest)
};

// The end of a battle, a revive or an extra reward.
struct FinishBattleRequest : GIDRequest {
  Text BattleID;
  int32_t Status = 0;              // the result, as BattleData::Status
  Text Mod;                        // the battle mode
  MapRef<std::string, int64_t> Tk;  // the battle's statistics by key

  ENGINE_JSON_RECORD(FinishBattleRequest)
};

struct StartBossHuntRequest : GIDRequest {
  Text BattleID;  // the boss level
  Text BossType;  // one of the boss kinds
  Text costType;  // how the entry is paid

  ENGINE_JSON_RECORD(StartBossHuntRequest)
};

// The result of a rewarded ad and two free parameters.
struct WatchAdsRequest : GIDRequest {
  Text adsId;
  Text param1;
  Text param2;

  ENGINE_JSON_RECORD(WatchAdsRequest)
};

struct StartBattleResponse : UserInfoResponse {
  Ref<BattleData> Battle;

  ENGINE_JSON_RECORD(StartBattleResponse)
};

struct FinishBattleResponse : UserInfoResponse {
  Ref<BattleData> Battle;

  ENGINE_JSON_RECORD(FinishBattleResponse)
};

struct StartBossHuntResponse : UserInfoResponse {
  Ref<BattleData> Battle;

  ENGINE_JSON_RECORD(StartBossHuntResponse)
};
