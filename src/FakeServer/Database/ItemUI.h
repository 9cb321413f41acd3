#pragma once
// The player's equipment items: ItemData rows under row ids, any number per
// player (also of one Name), listed through the player index. Saved with
// PROP_ITEMS.
//
// GetAll hands out the stored rows themselves: a handler that changes an
// item of that list changes the table. ViewAll hands out the same rows
// read-only and marks nothing; a viewed item changes only through the
// changing calls (SetSlot, Remove). An item's copy (AddAndGet) shares its
// Stats array with the stored row.
//
// Null items are skipped. Without a loaded database every operation answers
// null, false or nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class ItemUI {
 public:
  ItemUI() = delete;

  static StoredRows<ItemData> GetAll(int64_t gid);
  static RowViews<ItemData> ViewAll(int64_t gid);
  // Gives item a new row id and inserts item itself, indexed under its GID.
  static void Add(const Ref<ItemData>& item);
  // Add, then a copy of it.
  static RowCopy<ItemData> AddAndGet(const Ref<ItemData>& item);
  // Add of each item, in order.
  static void AddMany(const std::vector<Ref<ItemData>>& items);
  // The table holds item's ID: the row is deleted (and its id dropped from
  // the player index), true; otherwise false.
  static bool Remove(const Ref<const ItemData>& item);
  // Remove of each listed item the table holds; the others are ignored.
  static void RemoveMany(const std::vector<Ref<ItemData>>& items);
  // The table holds the id: the stored item's Slot becomes slot.
  static void SetSlot(std::string_view id, int32_t slot);
};
