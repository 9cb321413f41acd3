/*
 * Reads and writes one settings row per player; both operations answer copies, so changing an
 * answer's plain fields does not change the table.
 */
#include "FakeServer/Database/AutoXoaDenUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {
using AutoXoaDenTable = TableBase<AutoXoaDenData, TableId::AutoXoaDenData>;
}

RowCopy<AutoXoaDenData> AutoXoaDenUI::Get(int64_t gid) {
  auto table = AutoXoaDenTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

RowCopy<AutoXoaDenData> AutoXoaDenUI::Upsert(const Ref<AutoXoaDenData>& data) {
  if (!data) return nullptr;
  auto table = AutoXoaDenTable::Open();
  if (!table) return nullptr;
  // Only the two settings are copied into the row, so data itself never becomes the stored object.
  Ref<AutoXoaDenData> row = PlayerRowOrNew(*table, data->GID);
  row->MaxNum = data->MaxNum;
  row->MinRarity = data->MinRarity;
  return TypedTable<AutoXoaDenData>::Copy(row);
}
