/*
 * Keeps named values with a maximum and a timestamp for each player, opening the table anew in
 * each operation. Create inserts without a lookup, while UpdateValue searches for a row first and
 * inserts only when both searches fail.
 */
#include "FakeServer/Database/GTTGUI.h"

#include <string>
#include <utility>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/TimeUtils.h"

namespace {
using Table = TableBase<GTTG, TableId::GTTG>;
}

RowCopies<GTTG> GTTGUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

StoredRow<GTTG> GTTGUI::Create(int64_t gid, std::string_view name, int32_t value, int32_t maximum) {
  auto table = Table::Open();
  if (!table) return nullptr;
  auto row = New<GTTG>();
  row->Name = std::string(name);
  row->Val = value;
  row->MaxVal = maximum;
  row->LastUpdate = TimeUtils::UtcNow();
  return table->InsertRow(gid, std::move(row));
}

void GTTGUI::UpdateValue(const Ref<GTTG>& value) {
  if (!value) return;
  auto table = Table::Open();
  if (!table) return;
  Ref<GTTG> row = value->ID ? table->GetStored(*value->ID) : nullptr;
  if (!row) row = table->FindStored(value->GID, [&](const GTTG& g) { return g.Name == value->Name; });
  if (!row) {
    // Only Name is set here, since the assignments after this block fill a new row and a found one
    // alike.
    auto fresh = New<GTTG>();
    fresh->Name = value->Name;
    row = table->InsertRow(value->GID, std::move(fresh));
  }
  row->Val = value->Val;
  row->MaxVal = value->MaxVal;
  // The time comes from value, not from the clock as in Create, so the caller must stamp it first.
  row->LastUpdate = value->LastUpdate;
}
