#pragma once
// Records of the login and profile operations: logging in, reading parts of
// the player's data, the tutorial step, the display name and the avatar.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"

struct LoginRequest : GIDRequest {
  Text DeviceID;
  Text AppleID;
  Text GoogleID;
  ListRef<Text> Datas;  // extra login data: [0] the wanted name, [1] the avatar

  ENGINE_JSON_RECORD(LoginRequest)
};

struct LoginResponse : UserInfoResponse {
  Text Token;     // the new access token
  Text BattleID;  // an unfinished battle, if any

  ENGINE_JSON_RECORD(LoginResponse)
};

// Asks for the named parts of the player's data (property keys).
struct GetUserInfoRequest : GIDRequest {
  ListRef<Text> Props;

  ENGINE_JSON_RECORD(GetUserInfoRequest)
};

struct IncreaseTutStepRequest : GIDRequest {
  int32_t Step = 0;  // the tutorial step reached

  ENGINE_JSON_RECORD(IncreaseTutStepRequest)
};

// A new display name, or the chosen avatar.
struct DoiTenRequest : GIDRequest {
  Text newName;

  ENGINE_JSON_RECORD(DoiTenRequest)
};
