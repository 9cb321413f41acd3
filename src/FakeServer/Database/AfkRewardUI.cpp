/*
 * Keeps each player's idle reward row: GetOrCreate makes or repairs it and answers a copy, and
 * Update writes the times and the bag back. A caller changes the copy's times freely, and they
 * reach the stored row only through Update.
 */
#include "FakeServer/Database/AfkRewardUI.h"

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"

namespace {
using AfkTable = TableBase<AFKRewardData, TableId::AFKRewardData>;
}

engine::DateTime AfkRewardUI::CutOff() {
  static const engine::DateTime cutOff(2024, 1, 1);
  return cutOff;
}

RowCopy<AFKRewardData> AfkRewardUI::GetOrCreate(int64_t gid) {
  auto table = AfkTable::Open();
  if (!table) return nullptr;
  // Read once, so a new row gets three identical times and the repairs below use the same moment.
  const engine::DateTime now = TimeUtils::UtcNow();
  Ref<AFKRewardData> row = table->GetOrCreateStored(PlayerKey(gid), [&] {
    auto fresh = New<AFKRewardData>();
    fresh->GID = gid;
    fresh->lastClaimTime = now;
    fresh->lastDropMatTime = now;
    fresh->lastDropSeedTime = now;
    fresh->afkRewards = New<CardReward>();
    return fresh;
  });
  // The accrual adds to the pending bag; a row saved without one gets one.
  if (!row->afkRewards) row->afkRewards = New<CardReward>();
  const engine::DateTime cutOff = CutOff();
  // This repair must come first, because the two below copy its result. With all three times
  // unset, all become now; with only the drop times unset, they take the valid claim time, so the
  // idle time since then still counts.
  if (row->lastClaimTime < cutOff) row->lastClaimTime = now;
  if (row->lastDropMatTime < cutOff) row->lastDropMatTime = row->lastClaimTime;
  if (row->lastDropSeedTime < cutOff) row->lastDropSeedTime = row->lastClaimTime;
  return TypedTable<AFKRewardData>::Copy(row);
}

void AfkRewardUI::Update(const Ref<AFKRewardData>& data) {
  // Only these four fields are taken over; other fields of data are ignored.
  ChangePlayerRow<AFKRewardData, TableId::AFKRewardData>(data, [](AFKRewardData& row, const AFKRewardData& d) {
    row.lastClaimTime = d.lastClaimTime;
    row.lastDropMatTime = d.lastDropMatTime;
    row.lastDropSeedTime = d.lastDropSeedTime;
    row.afkRewards = d.afkRewards;
  });
}
