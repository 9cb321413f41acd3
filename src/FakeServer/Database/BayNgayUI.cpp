/*
 * Reads and writes one login calendar row per player; Get answers a copy, Update the stored row.
 */
#include "FakeServer/Database/BayNgayUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {
using BayNgayTable = TableBase<BayNgayData, TableId::BayNgayData>;
}

RowCopy<BayNgayData> BayNgayUI::Get(int64_t gid) {
  auto table = BayNgayTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

StoredRow<BayNgayData> BayNgayUI::Update(const Ref<BayNgayData>& data) {
  if (!data) return nullptr;
  auto table = BayNgayTable::Open();
  if (!table) return nullptr;
  Ref<BayNgayData> row = PlayerRowOrNew(*table, data->GID);
  row->claimProgress = data->claimProgress;
  row->lastClaimTime = data->lastClaimTime;
  // This is the table's own object, so whatever the caller changes in it afterwards changes the
  // table too.
  return row;
}
