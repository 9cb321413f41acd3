/*
 * Keeps one row per player in each of several feature tables, all under the player key. A call
 * opens its table, reaches the row and copies chosen fields from the caller's record into it. Two
 * helpers separate the write styles: RowOrNew creates a missing row, while ChangeExisting leaves a
 * missing row missing. Some methods answer copies and others the stored row itself, where a change
 * is a change to the table's data, so the return type matters to callers.
 */
#include "FakeServer/Database/PlayerFeatureUI.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

// The stored row of the player, created with only its GID when missing.
template <class T>
Ref<T> RowOrNew(TypedTable<T>& table, int64_t gid) {
  // The callback runs only when the key has no row; an existing row comes back with all its
  // fields.
  return table.GetOrCreateStored(PlayerKey(gid), [gid] {
    auto row = New<T>();
    row->GID = gid;
    return row;
  });
}

// Runs change on the stored row of data's GID when there is one.
template <class T, TableId Id, class Change>
void ChangeExisting(const Ref<T>& data, Change&& change) {
  if (!data) return;
  auto table = TableBase<T, Id>::Open();
  if (!table) return;
  // data's GID only selects the row; change decides which fields are taken from data.
  table->Modify(PlayerKey(data->GID), [&](T& row) { change(row, *data); });
}

}  // namespace

// ---- AfkRewardUI ---------------------------------------------------------------

namespace {
using AfkTable = TableBase<AFKRewardData, TableId::AFKRewardData>;
}

engine::DateTime AfkRewardUI::CutOff() {
  static const engine::DateTime cutOff(2024, 1, 1);
  return cutOff;
}

RowCopy<AFKRewardData> AfkRewardUI::GetOrCreate(int64_t gid) {
  auto table = AfkTable::Open();
  if (!table) return nullptr;
  // Read once, so the three times of a new row are equal.
  const engine::DateTime now = TimeUtils::UtcNow();
  Ref<AFKRewardData> row = table->GetOrCreateStored(PlayerKey(gid), [&] {
    auto fresh = New<AFKRewardData>();
    fresh->GID = gid;
    fresh->lastClaimTime = now;
    fresh->lastDropMatTime = now;
    fresh->lastDropSeedTime = now;
    fresh->afkRewards = New<CardReward>();
    return fresh;
  });
  // The accrual adds to the pending bag; a row saved without one gets one.
  if (!row->afkRewards) row->afkRewards = New<CardReward>();
  const engine::DateTime cutOff = CutOff();
  // A time before the cut-off counts as not set. The claim time must be repaired first because the
  // other two fall back on it: with a claim on 1 May 2024 and an unset material time, the latter
  // becomes 1 May 2024, while with both unset both become now.
  if (row->lastClaimTime < cutOff) row->lastClaimTime = now;
  if (row->lastDropMatTime < cutOff) row->lastDropMatTime = row->lastClaimTime;
  if (row->lastDropSeedTime < cutOff) row->lastDropSeedTime = row->lastClaimTime;
  return TypedTable<AFKRewardData>::Copy(row);
}

void AfkRewardUI::Update(const Ref<AFKRewardData>& data) {
  ChangeExisting<AFKRewardData, TableId::AFKRewardData>(data, [](AFKRewardData& row, const AFKRewardData& d) {
    row.lastClaimTime = d.lastClaimTime;
    row.lastDropMatTime = d.lastDropMatTime;
    row.lastDropSeedTime = d.lastDropSeedTime;
    // The bag is replaced, not merged, and the row then shares the bag object with data. A null
    // bag is stored as null until GetOrCreate next gives the row a new one.
    row.afkRewards = d.afkRewards;
  });
}

// ---- AutoXoaDenUI --------------------------------------------------------------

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
  // A new row has only its GID, so the two settings below complete it; an existing row has just
  // those two overwritten.
  Ref<AutoXoaDenData> row = RowOrNew(*table, data->GID);
  row->MaxNum = data->MaxNum;
  row->MinRarity = data->MinRarity;
  return TypedTable<AutoXoaDenData>::Copy(row);
}

// ---- BayNgayUI -----------------------------------------------------------------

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
  Ref<BayNgayData> row = RowOrNew(*table, data->GID);
  row->claimProgress = data->claimProgress;
  row->lastClaimTime = data->lastClaimTime;
  // Answers the stored row, unlike AutoXoaDenUI::Upsert, which answers a copy.
  return row;
}

// ---- DanhHieuUI ----------------------------------------------------------------

namespace {

using DanhHieuTable = TableBase<DanhHieuData, TableId::DanhHieuData>;

// Runs raise on the player's stored row; a copy of it, or null when the
// player has no row.
template <class Raise>
Ref<DanhHieuData> RaiseStep(const Ref<DanhHieuData>& data, Raise&& raise) {
  // Only data's GID is used. The step is raised from the stored value, so outdated indexes in the
  // caller's record do no harm.
  if (!data) return nullptr;
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  Ref<DanhHieuData> row = table->GetStored(PlayerKey(data->GID));
  if (!row) return nullptr;
  raise(*row);
  // Copied after raise, so the answer shows the new step.
  return TypedTable<DanhHieuData>::Copy(row);
}

}  // namespace

RowCopy<DanhHieuData> DanhHieuUI::Get(int64_t gid) {
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  // This read creates the row when it is missing, so a player whose titles were read once has the
  // row that the raises below need.
  return TypedTable<DanhHieuData>::Copy(RowOrNew(*table, gid));
}

RowCopy<DanhHieuData> DanhHieuUI::RaiseTitle(const Ref<DanhHieuData>& data) {
  if (!data) return nullptr;
  auto table = DanhHieuTable::Open();
  if (!table) return nullptr;
  // A missing row throws here, whereas RaiseAtk, RaiseDef and RaiseHp answer null for it. A
  // missing database still answers null.
  if (!table->Contains(PlayerKey(data->GID)))
    throw std::runtime_error("DanhHieuUI::RaiseTitle: player " + PlayerKey(data->GID) + " has no chef title row");
  return RaiseStep(data, [](DanhHieuData& row) {
    // A new title starts its three stat steps again from 0; title and steps change together on the
    // stored row.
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

// ---- EquipmentUI ---------------------------------------------------------------

namespace {

using EquipmentTable = TableBase<EquipmentData, TableId::EquipmentData>;

// The member pointer picks the one text to copy, so the other pieces in the stored row stay as
// they are. A player without a row gets none from this; the row has to come from Add first.
void SetField(const Ref<EquipmentData>& data, Text EquipmentData::*field) {
  ChangeExisting<EquipmentData, TableId::EquipmentData>(
      data, [field](EquipmentData& row, const EquipmentData& d) { row.*field = d.*field; });
}

}  // namespace

RowCopy<EquipmentData> EquipmentUI::Get(int64_t gid) {
  auto table = EquipmentTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void EquipmentUI::Add(const Ref<EquipmentData>& data) {
  if (!data) return;
  auto table = EquipmentTable::Open();
  if (!table) return;
  // The caller's object itself is handed to the table, not a copy made here.
  table->Insert(PlayerKey(data->GID), data);
}

void EquipmentUI::SetHero(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Hero); }
void EquipmentUI::SetGiap(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Giap); }
void EquipmentUI::SetMu(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Mu); }
void EquipmentUI::SetTay(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Tay); }
void EquipmentUI::SetChan(const Ref<EquipmentData>& data) { SetField(data, &EquipmentData::Chan); }

void EquipmentUI::SetWeaponSlot(const Ref<EquipmentData>& data, int32_t slot) {
  static constexpr Text EquipmentData::*kSlots[] = {&EquipmentData::Vk1, &EquipmentData::Vk2, &EquipmentData::Vk3,
                                                    &EquipmentData::Vk4, &EquipmentData::Vk5, &EquipmentData::Vk6};
  // Slots count from 1: slot 1 reads index 0 (Vk1) and slot 6 reads index 5 (Vk6). Any other
  // number is ignored, since it would index outside the array.
  if (slot < 1 || slot > 6) return;
  SetField(data, kSlots[slot - 1]);
}

// ---- UserDisplayUI -------------------------------------------------------------

namespace {
using DisplayTable = TableBase<UserDisplay, TableId::UserDisplay>;
}

RowCopies<UserDisplay> UserDisplayUI::GetMany(const std::vector<int64_t>& gids) {
  auto table = DisplayTable::Open();
  if (!table) return nullptr;
  auto list = NewList<Ref<UserDisplay>>();
  // Players without a row are skipped, so the list can be shorter than gids and positions need not
  // match; callers must go by the row's own data. A GID given twice is answered twice.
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
  Ref<UserDisplay> row = RowOrNew(*table, data->GID);
  // The three fields are overwritten as given, with no merging of missing values.
  row->Name = data->Name;
  row->Ava = data->Ava;
  row->Progress = data->Progress;
  return TypedTable<UserDisplay>::Copy(row);
}

// Same write as Upsert, with the answered copy dropped.
void UserDisplayUI::Save(const Ref<UserDisplay>& data) { Upsert(data); }

// ---- ZomDexUI ------------------------------------------------------------------

namespace {
using ZomDexTable = TableBase<ZomDexData, TableId::ZomDexData>;
}

StoredRow<ZomDexData> ZomDexUI::GetData(int64_t gid) {
  auto table = ZomDexTable::Open();
  if (!table) return nullptr;
  // Hands out the table's own row, or null when the player has none; nothing is created here.
  return table->GetStored(PlayerKey(gid));
}

StoredRow<ZomDexData> ZomDexUI::Save(const Ref<ZomDexData>& data) {
  if (!data) return nullptr;
  auto table = ZomDexTable::Open();
  if (!table) return nullptr;
  Ref<ZomDexData> row = RowOrNew(*table, data->GID);
  // data may be the very row GetData handed out, already changed in place; then there is nothing
  // to copy. For a separate record only zomStatus is taken over.
  if (row != data) row->zomStatus = data->zomStatus;
  return row;
}
