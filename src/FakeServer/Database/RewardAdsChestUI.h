#pragma once
// The rewarded-ad chest: the rewards of won battles waiting for the premium
// offer, one RewardAdsChest row per player under the player key. Saved with
// PROP_ADS_CHEST; SetRewards asks for that save itself. Without a loaded
// database every operation answers null and changes nothing.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;

// The rewards waiting in a player's ad chest (server-only record). Its copy
// shares Rewards with its source.
struct RewardAdsChest {
  int64_t GID = 0;
  Ref<CardReward> Rewards;

  Ref<RewardAdsChest> Clone() const;

  ENGINE_JSON_RECORD(RewardAdsChest)
};

class RewardAdsChestUI {
 public:
  RewardAdsChestUI() = delete;

  // The copy shares Rewards with the stored chest: changing the bag changes
  // the table.
  static RowCopy<RewardAdsChest> Get(int64_t gid);
  // The player's chest (created with the GID when missing) takes rewards
  // itself as its Rewards; then the save of the chest table is asked for.
  static void SetRewards(int64_t gid, const Ref<CardReward>& rewards);
};
