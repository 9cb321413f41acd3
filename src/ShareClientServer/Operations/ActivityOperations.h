#pragma once
// Records of the activity operations: the seven-day calendar, the
// level-milestone passes, quests, the zombie index, daily-reward offers and
// the world boss.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

struct ClaimBayNgayRequest : GIDRequest {
  int32_t dayIdx = 0;  // the day of the seven-day calendar

  ENGINE_JSON_RECORD(ClaimBayNgayRequest)
};

struct ClaimGrowUpRequest : GIDRequest {
  Text grownUp;     // the milestone pass's name
  Text tier;        // one of the pass's tier names
  int32_t idx = 0;  // the milestone's index

  ENGINE_JSON_RECORD(ClaimGrowUpRequest)
};

struct ClaimZomDexRequest : GIDRequest {
  Text zomName;  // the monster of the zombie index

  ENGINE_JSON_RECORD(ClaimZomDexRequest)
};

struct ClaimDailyOfferRewardRequest : GIDRequest {
  Text packageName;  // the daily-reward offer
  int32_t idx = 0;   // the day index

  ENGINE_JSON_RECORD(ClaimDailyOfferRewardRequest)
};

struct ClaimBayNgayResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimBayNgayResponse)
};

struct ClaimGrowUpResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimGrowUpResponse)
};

struct ClaimQuestResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimQuestResponse)
};

struct ClaimDailyOfferRewardResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimDailyOfferRewardResponse)
};

struct ClaimWorldBossResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimWorldBossResponse)
};

struct JoinWorldBossResponse : UserInfoResponse {
  Ref<WorldBossGroup> group;

  ENGINE_JSON_RECORD(JoinWorldBossResponse)
};
