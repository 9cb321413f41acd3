/*
 * Passes item objects in and out of the table by reference, so a caller's item and the stored row
 * can be one object. Items are added under their own GID, but removed or given a slot by row ID
 * alone.
 */
#include "FakeServer/Database/ItemUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {
using Table = TableBase<ItemData, TableId::ItemData>;
}

StoredRows<ItemData> ItemUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->ListStored(gid);
}

RowViews<ItemData> ItemUI::ViewAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->ListViews(gid);
}

void ItemUI::Add(const Ref<ItemData>& item) {
  if (!item) return;
  auto table = Table::Open();
  if (!table) return;
  // The GID must be set before this call, as it decides which player's list the item joins. The
  // new row id is written into the caller's object, which can then go straight to Remove.
  table->InsertRow(item->GID, item);
}

RowCopy<ItemData> ItemUI::AddAndGet(const Ref<ItemData>& item) {
  if (!item) return nullptr;
  auto table = Table::Open();
  if (!table) return nullptr;
  return TypedTable<ItemData>::Copy(table->InsertRow(item->GID, item));
}

void ItemUI::AddMany(const std::vector<Ref<ItemData>>& items) {
  auto table = Table::Open();
  if (!table) return;
  // Each item is indexed under its own GID, so one list may hold items of several players.
  for (const Ref<ItemData>& item : items)
    if (item) table->InsertRow(item->GID, item);
}

bool ItemUI::Remove(const Ref<const ItemData>& item) {
  if (!item || !item->ID) return false;
  auto table = Table::Open();
  if (!table) return false;
  return table->RemoveRow(*item->ID);
}

void ItemUI::RemoveMany(const std::vector<Ref<ItemData>>& items) {
  auto table = Table::Open();
  if (!table) return;
  for (const Ref<ItemData>& item : items)
    if (item && item->ID) table->RemoveRow(*item->ID);
}

void ItemUI::SetSlot(std::string_view id, int32_t slot) {
  auto table = Table::Open();
  if (!table) return;
  // The result of Modify is dropped, so an unknown id goes unreported.
  table->Modify(id, [slot](ItemData& item) { item.Slot = slot; });
}
