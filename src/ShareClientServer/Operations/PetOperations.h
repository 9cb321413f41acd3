#pragma once
// Records of the pet operations: the pet gacha, the pet slots and upgrades.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

struct GachaPetRequest : GIDRequest {
  int32_t gachaIndex = 0;  // which pet gacha is drawn

  ENGINE_JSON_RECORD(GachaPetRequest)
};

struct GachaPetResponse : UserInfoResponse {
  ListRef<Text> petNames;  // the pets drawn, in draw order

  ENGINE_JSON_RECORD(GachaPetResponse)
};

// The wanted pet slots.
struct EquipPetRequest : GIDRequest {
  Ref<PetEquipData> petEquipData;

  ENGINE_JSON_RECORD(EquipPetRequest)
};

struct UpgradePetRequest : GIDRequest {
  Text petName;

  ENGINE_JSON_RECORD(UpgradePetRequest)
};
