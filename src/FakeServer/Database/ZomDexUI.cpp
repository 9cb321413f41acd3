/*
 * Holds one row per player and hands out the table's own row, so what a caller changes in it
 * changes the table.
 */
#include "FakeServer/Database/ZomDexUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {
using ZomDexTable = TableBase<ZomDexData, TableId::ZomDexData>;
}

StoredRow<ZomDexData> ZomDexUI::GetData(int64_t gid) {
  auto table = ZomDexTable::Open();
  if (!table) return nullptr;
  return table->GetStored(PlayerKey(gid));
}

StoredRow<ZomDexData> ZomDexUI::Save(const Ref<ZomDexData>& data) {
  if (!data) return nullptr;
  auto table = ZomDexTable::Open();
  if (!table) return nullptr;
  Ref<ZomDexData> row = PlayerRowOrNew(*table, data->GID);
  // Skips copying the map onto itself when the argument is the stored row.
  if (row != data) row->zomStatus = data->zomStatus;
  return row;
}
