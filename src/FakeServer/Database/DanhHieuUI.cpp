#include "FakeServer/Database/DanhHieuUI.h"

#include <stdexcept>

#include "FakeServer/Database/TableBase.h"

namespace {

using DanhHieuTable = TableBase<DanhHieuData, TableId::DanhHieuData>;

// Runs raise on the player's stored row; a copy of it, or null when the
// player has no row.
template <class Raise>
Ref<DanhHieuData> RaiseStep(const Ref<DanhHieuData>& data, Raise&& raise) {
  if (!data) return nullptr;
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  Ref<DanhHieuData> row = table->GetStored(PlayerKey(data->GID));
  if (!row) return nullptr;
  raise(*row);
  return TypedTable<DanhHieuData>::Copy(row);
}

}  // namespace

RowCopy<DanhHieuData> DanhHieuUI::Get(int64_t gid) {
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  return TypedTable<DanhHieuData>::Copy(PlayerRowOrNew(*table, gid));
}

RowCopy<DanhHieuData> DanhHieuUI::RaiseTitle(const Ref<DanhHieuData>& data) {
  if (!data) return nullptr;
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  if (!table->Contains(PlayerKey(data->GID)))
    throw std::runtime_error("DanhHieuUI::RaiseTitle: player " + PlayerKey(data->GID) + " has no chef title row");
  return RaiseStep(data, [](DanhHieuData& row) {
    row.CurATKIdx = 0;
    row.CurDEFIdx = 0;
    row.CurHPIdx = 0;
    row.DanhHieuIdx = table_rows::Inc(row.DanhHieuIdx);
  });
}

RowCopy<DanhHieuData> DanhHieuUI::RaiseAtk(const Ref<DanhHieuData>& data) {
  return RaiseStep(data, [](DanhHieuData& row) { row.CurATKIdx = table_rows::Inc(row.CurATKIdx); });
}

RowCopy<DanhHieuData> DanhHieuUI::RaiseDef(const Ref<DanhHieuData>& data) {
  return RaiseStep(data, [](DanhHieuData& row) { row.CurDEFIdx = table_rows::Inc(row.CurDEFIdx); });
}

RowCopy<DanhHieuData> DanhHieuUI::RaiseHp(const Ref<DanhHieuData>& data) {
  return RaiseStep(data, [](DanhHieuData& row) { row.CurHPIdx = table_rows::Inc(row.CurHPIdx); });
}
