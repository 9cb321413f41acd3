/*
 * Reads and writes one profile row per player, keyed by PlayerKey. Upsert does the writing and
 * Save is the same call with the answer dropped.
 */
#include "FakeServer/Database/UserDisplayUI.h"

#include <utility>
#include <vector>

#include "FakeServer/Database/TableBase.h"

namespace {
using DisplayTable = TableBase<UserDisplay, TableId::UserDisplay>;
}

// Players without a row are skipped, so the list can be shorter than gids and its positions need
// not line up with it.
RowCopies<UserDisplay> UserDisplayUI::GetMany(const std::vector<int64_t>& gids) {
  auto table = DisplayTable::Open();
  if (!table) return nullptr;
  auto list = NewList<Ref<UserDisplay>>();
  for (int64_t gid : gids)
    if (Ref<UserDisplay> row = table->Get(PlayerKey(gid))) list->push_back(std::move(row));
  return list;
}

RowCopy<UserDisplay> UserDisplayUI::Get(int64_t gid) {
  auto table = DisplayTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

RowCopy<UserDisplay> UserDisplayUI::Upsert(const Ref<UserDisplay>& data) {
  if (!data) return nullptr;
  auto table = DisplayTable::Open();
  if (!table) return nullptr;
  Ref<UserDisplay> row = PlayerRowOrNew(*table, data->GID);
  // Only these three fields are taken over; whatever else an existing row holds stays as it was.
  row->Name = data->Name;
  row->Ava = data->Ava;
  row->Progress = data->Progress;
  return TypedTable<UserDisplay>::Copy(row);
}

void UserDisplayUI::Save(const Ref<UserDisplay>& data) { Upsert(data); }
