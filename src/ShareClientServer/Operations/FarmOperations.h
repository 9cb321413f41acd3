#pragma once
// Records of the farm and kitchen operations: planting, watering,
// harvesting, opening plots, cooking, the farm pest and seed purchases.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"

// A farm slot (or a kitchen ingredient slot) and the seed, dish or pest
// name; each operation reads what it needs.
struct FarmPlantRequest : GIDRequest {
  int32_t Slot = 0;
  Text Name;

  ENGINE_JSON_RECORD(FarmPlantRequest)
};

// What a seed purchase granted.
struct ClaimRrewardResponse : RewardResponse {
  ENGINE_JSON_RECORD(ClaimRrewardResponse)
};
