#pragma once
// Records of the item, hero and idle-reward operations: equipping and
// selling items, claiming the idle reward, buying and selecting heroes and
// the automatic lamp settings.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

struct EquipItemRequest : GIDRequest {
  Text ItemID;
  int32_t Slot = 0;  // the target slot

  ENGINE_JSON_RECORD(EquipItemRequest)
};

// The idle-reward record as the client sees it.
struct ClaimAFKRewardResquest : GIDRequest {
  Ref<AFKRewardData> afkRewardData;

  ENGINE_JSON_RECORD(ClaimAFKRewardResquest)
};

struct SelectHeroRequest : GIDRequest {
  Text HName;  // the hero's name

  ENGINE_JSON_RECORD(SelectHeroRequest)
};

struct BuyHeroRequest : GIDRequest {
  Text HName;  // the hero's name

  ENGINE_JSON_RECORD(BuyHeroRequest)
};

// The new automatic lamp settings.
struct UpdateAutoXoaDenDataRequest : GIDRequest {
  Ref<AutoXoaDenData> data;

  ENGINE_JSON_RECORD(UpdateAutoXoaDenDataRequest)
};
