/*
 * Reads and writes two tables: the pets, with many rows per player searched by name, and the pet
 * slots, with one row under the player key. Each call opens its table anew and stops when there is
 * none. ViewAll hands out stored pets as read-only views, while the other reads answer copies.
 */
#include "FakeServer/Database/PetUI.h"

#include <utility>

#include "FakeServer/Database/TableBase.h"

namespace {

using PetTable = TableBase<PetData, TableId::PetData>;
using SlotTable = TableBase<PetEquipData, TableId::PetEquipData>;

}  // namespace

RowCopies<PetData> PetUI::GetAll(int64_t gid) {
  auto table = PetTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowViews<PetData> PetUI::ViewAll(int64_t gid) {
  auto table = PetTable::Open();
  if (!table) return nullptr;
  return table->ListViews(gid);
}

RowCopy<PetData> PetUI::FindByName(int64_t gid, std::string_view petName) {
  auto table = PetTable::Open();
  if (!table) return nullptr;
  return table->Find(gid, [&](const PetData& p) { return table_rows::NameEquals(p.Name, petName); });
}

void PetUI::Upsert(const Ref<PetData>& pet) {
  if (!pet) return;
  auto table = PetTable::Open();
  if (!table) return;
  Ref<PetData> row = table->FindStored(pet->GID, [&](const PetData& p) { return p.Name == pet->Name; });
  // An existing row keeps its own id, and pet's ID is left as the caller set it.
  if (row) {
    row->Level = pet->Level;
    row->CardNumber = pet->CardNumber;
    return;
  }
  // A separate object goes into the table, so later changes to the caller's pet do not reach the
  // stored row.
  auto fresh = New<PetData>();
  fresh->Name = pet->Name;
  fresh->Rarity = pet->Rarity;
  fresh->Level = pet->Level;
  fresh->CardNumber = pet->CardNumber;
  // The caller's pet is the one answered: it carries the new row's id.
  if (const Ref<PetData> stored = table->InsertRow(pet->GID, std::move(fresh))) pet->ID = stored->ID;
}

RowCopy<PetEquipData> PetEquipUI::Get(int64_t gid) {
  auto table = SlotTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void PetEquipUI::AddIfMissing(const Ref<PetEquipData>& slots) {
  if (!slots) return;
  auto table = SlotTable::Open();
  if (!table) return;
  const std::string key = PlayerKey(slots->GID);
  // An existing row wins, even when its slots are empty.
  if (!table->Contains(key)) table->Insert(key, slots);
}

RowCopy<PetEquipData> PetEquipUI::Set(const Ref<PetEquipData>& slots) {
  if (!slots) return nullptr;
  auto table = SlotTable::Open();
  if (!table) return nullptr;
  const int64_t gid = slots->GID;
  Ref<PetEquipData> row = table->GetOrCreateStored(PlayerKey(gid), [gid] {
    auto fresh = New<PetEquipData>();
    fresh->GID = gid;
    return fresh;
  });
  // All four slots are replaced, so one left empty in slots is emptied in the row too.
  row->Pet1 = slots->Pet1;
  row->Pet2 = slots->Pet2;
  row->Pet3 = slots->Pet3;
  row->Pet4 = slots->Pet4;
  return TypedTable<PetEquipData>::Copy(row);
}
