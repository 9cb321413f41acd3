#pragma once
// The answer of most operations: the parts of the player's data that the
// operation loaded or changed. Responses of their own that also carry these
// parts derive from it, so UInfo comes first after the result code.

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/UserInfo.h"

struct UserInfoResponse : ExDataBase {
  Ref<UserInfo> UInfo;  // parts not carried are null

  ENGINE_JSON_RECORD(UserInfoResponse)
};

// Base of the answers that also carry what the operation granted.
struct RewardResponse : UserInfoResponse {
  // The granted amounts; a handler may keep a GeneralReward here, which
  // travels with its amounts only like any reward field.
  Ref<CardReward> reward;

  ENGINE_JSON_RECORD(RewardResponse)
};
