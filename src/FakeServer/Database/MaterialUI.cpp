/*
 * Counts goods by name, with additions and spends both ending in ChangeCount, which updates the
 * matching row or inserts one. Get uses the same name test as ChangeCount, so both settle on the
 * same row.
 */
#include "FakeServer/Database/MaterialUI.h"

#include <utility>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/CheckedMath.h"

namespace {

using Table = TableBase<MaterialData, TableId::MaterialData>;

// The returned test holds a view, not a string, so the text behind name must outlive it; the
// callers here use it within a single lookup.
auto NameIs(std::string_view name) {
  return [name](const MaterialData& m) { return table_rows::NameEquals(m.Name, name); };
}

}  // namespace

RowCopies<MaterialData> MaterialUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowCopy<MaterialData> MaterialUI::Get(int64_t gid, std::string_view name) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->Find(gid, NameIs(name));
}

void MaterialUI::AddMany(int64_t gid, const engine::OrderedMap<std::string, int32_t>& counts) {
  auto table = Table::Open();
  if (!table) return;
  // There is no lookup here: a second call for the same player adds a second row per name, and
  // later lookups by name see just the first.
  for (const auto& [name, count] : counts) {
    auto row = New<MaterialData>();
    row->Name = name;
    row->Num = count;
    table->InsertRow(gid, std::move(row));
  }
}

RowCopy<MaterialData> MaterialUI::ChangeCount(int64_t gid, std::string_view name, int64_t delta) {
  // A zero delta must not create a row, so an unknown material gives null here.
  if (delta == 0) return Get(gid, name);
  auto table = Table::Open();
  if (!table) return nullptr;
  Ref<MaterialData> row = table->FindStored(gid, NameIs(name));
  if (row) {
    // The sum is clamped only after the 64-bit addition: 2147483640 plus 100 is stored as
    // 2147483647, and 5 minus 8 as -3.
    row->Num = table_rows::Clamp32(checked::Add(row->Num, delta));
  } else {
    auto fresh = New<MaterialData>();
    fresh->Name = std::string(name);
    fresh->Num = table_rows::Clamp32(delta);
    row = table->InsertRow(gid, std::move(fresh));
  }
  return TypedTable<MaterialData>::Copy(row);
}

RowCopy<MaterialData> MaterialUI::AddMaterial(int64_t gid, std::string_view name, int32_t amount) {
  if (amount <= 0) return Get(gid, name);
  return ChangeCount(gid, name, amount);
}

RowCopy<MaterialData> MaterialUI::SpendMaterial(int64_t gid, std::string_view name, int32_t amount,
                                                std::string_view /*reason*/) {
  // A negative amount would become a gain once negated below.
  if (amount <= 0) return Get(gid, name);
  return ChangeCount(gid, name, -static_cast<int64_t>(amount));
}
