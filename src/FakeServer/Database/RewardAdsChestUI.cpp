/*
 * Reads or replaces one player's chest row, opening the typed table anew on each call.
 */
#include "FakeServer/Database/RewardAdsChestUI.h"

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

ENGINE_JSON_DEFINE(RewardAdsChest, GID, Rewards)

Ref<RewardAdsChest> RewardAdsChest::Clone() const { return New<RewardAdsChest>(*this); }

namespace {
using Table = TableBase<RewardAdsChest, TableId::RewardAdsChest>;
}

RowCopy<RewardAdsChest> RewardAdsChestUI::Get(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void RewardAdsChestUI::SetRewards(int64_t gid, const Ref<CardReward>& rewards) {
  auto table = Table::Open();
  if (!table) return;
  // The lambda gives a newly made row its GID.
  Ref<RewardAdsChest> row = table->GetOrCreateStored(PlayerKey(gid), [gid] {
    auto fresh = New<RewardAdsChest>();
    fresh->GID = gid;
    return fresh;
  });
  // The row is the stored object itself, so no put has to follow. Null rewards leave the row in
  // place with an empty Rewards.
  row->Rewards = rewards;
  if (FakeServerDataBase* db = FakeServerDataBase::instance) db->RequestSave(PropertyList{consts::PROP_ADS_CHEST});
}
