/*
 * Reads and updates the tables that hold many rows per player. Lists and lookups open the table,
 * answer null when there is none, and otherwise hand back copies. Writes mostly go through two
 * helpers: ChangeById alters a row that is there already, while UpsertBy searches the player's
 * rows by a key field and inserts a row when the search finds none. The farm owner's row sits
 * under the player key, so it is fetched or created directly, without a search.
 */
#include "FakeServer/Database/PlayerListUI.h"

#include <utility>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/Rewards.h"

namespace {

// Runs change on the stored row of data's ID when the table holds it.
template <class T, TableId Id, class Change>
void ChangeById(const Ref<T>& data, Change&& change) {
  // ID can be empty: a record without a row id matches no row, and the check must come before
  // *data->ID is read below.
  if (!data || !data->ID) return;
  auto table = TableBase<T, Id>::Open();
  if (!table) return;
  table->Modify(*data->ID, [&](T& row) { change(row, *data); });
}

// Upsert by a key field: the player's stored row whose key equals data's
// takes the value fields (assign(row, data)); without one, a new record
// with the key field and the value fields is inserted under a new row id.
// Answers the stored row.
template <class T, TableId Id, class Key, class Assign>
Ref<T> UpsertBy(const Ref<T>& data, Key T::*key, Assign&& assign) {
  if (!data) return nullptr;
  auto table = TableBase<T, Id>::Open();
  if (!table) return nullptr;
  // Only rows of data's GID are searched, so two players can each have a row with the same key.
  // For a player with plots in Slot 1 and 2, data with Slot 2 finds the second plot, while Slot 3
  // finds none and leads to the insert.
  Ref<T> row = table->FindStored(data->GID, [&](const T& r) { return r.*key == (*data).*key; });
  if (!row) {
    // The new record gets its key here and its values from assign below. A field that is neither
    // stays as New made it, whatever data holds there.
    auto fresh = New<T>();
    (*fresh).*key = (*data).*key;
    row = table->InsertRow(data->GID, std::move(fresh));
  }
  // Runs for a found row and a new one alike, so a value field missing from the caller's assign is
  // lost in both cases.
  assign(*row, *data);
  return row;
}

}  // namespace

// ---- BossHuntUI ----------------------------------------------------------------

namespace {
using BossHuntTable = TableBase<BossHuntData, TableId::BossHuntData>;
}

RowCopies<BossHuntData> BossHuntUI::GetAll(int64_t gid) {
  auto table = BossHuntTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowCopy<BossHuntData> BossHuntUI::FindByName(int64_t gid, std::string_view bossName) {
  auto table = BossHuntTable::Open();
  if (!table) return nullptr;
  // NameEquals compares the Name field with a plain view; Update matches two Name fields with ==
  // instead.
  return table->Find(gid, [&](const BossHuntData& r) { return table_rows::NameEquals(r.Name, bossName); });
}

StoredRow<BossHuntData> BossHuntUI::Update(const Ref<BossHuntData>& data) {
  // The answer is the row in the table, not a copy, so what the caller changes in it afterwards
  // changes the table.
  return UpsertBy<BossHuntData, TableId::BossHuntData>(data, &BossHuntData::Name,
                                                        [](BossHuntData& row, const BossHuntData& d) {
                                                          row.level = d.level;
                                                          row.freeNumToday = d.freeNumToday;
                                                          row.adNumToday = d.adNumToday;
                                                          row.playCount = d.playCount;
                                                        });
}

// ---- BuildingUI ----------------------------------------------------------------

namespace {
using BuildingTable = TableBase<BuildingData, TableId::BuildingData>;
}

RowCopies<BuildingData> BuildingUI::GetAll(int64_t gid) {
  auto table = BuildingTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

void BuildingUI::Add(const Ref<BuildingData>& data) {
  if (!data) return;
  auto table = BuildingTable::Open();
  if (!table) return;
  // The caller's object becomes the row: changing it later changes the table. No existing building
  // is looked for first.
  table->InsertRow(data->GID, data);
}

void BuildingUI::UpdateLevelExp(const Ref<BuildingData>& data) {
  // UpradeTime is left alone, so a running time survives a change of EXP or Level.
  ChangeById<BuildingData, TableId::BuildingData>(data, [](BuildingData& row, const BuildingData& d) {
    row.EXP = d.EXP;
    row.Level = d.Level;
  });
}

void BuildingUI::SetUpgradeTime(const Ref<BuildingData>& data) {
  ChangeById<BuildingData, TableId::BuildingData>(
      data, [](BuildingData& row, const BuildingData& d) { row.UpradeTime = d.UpradeTime; });
}

void BuildingUI::UpdateLevelExpTime(const Ref<BuildingData>& data) {
  ChangeById<BuildingData, TableId::BuildingData>(data, [](BuildingData& row, const BuildingData& d) {
    row.EXP = d.EXP;
    row.Level = d.Level;
    row.UpradeTime = d.UpradeTime;
  });
}

// ---- DailyRewardOfferUI --------------------------------------------------------

namespace {
using OfferTable = TableBase<DailyRewardOfferData, TableId::DailyRewardOfferData>;
}

RowCopies<DailyRewardOfferData> DailyRewardOfferUI::GetAll(int64_t gid) {
  auto table = OfferTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

void DailyRewardOfferUI::Update(const Ref<DailyRewardOfferData>& data) {
  // A null record or missing table ends inside UpsertBy; the row it answers is not needed here.
  UpsertBy<DailyRewardOfferData, TableId::DailyRewardOfferData>(
      data, &DailyRewardOfferData::Name, [](DailyRewardOfferData& row, const DailyRewardOfferData& d) {
        row.lastIndex = d.lastIndex;
        row.lastClaim = d.lastClaim;
        row.allClaimed = d.allClaimed;
      });
}

// ---- VuonUI --------------------------------------------------------------------

namespace {
using PlotTable = TableBase<VuonData, TableId::VuonData>;
using FarmerTable = TableBase<VuonGamer, TableId::VuonGamer>;
}  // namespace

RowCopies<VuonData> VuonUI::GetPlots(int64_t gid) {
  auto table = PlotTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowCopy<VuonData> VuonUI::SavePlot(const Ref<VuonData>& data) {
  Ref<VuonData> row =
      UpsertBy<VuonData, TableId::VuonData>(data, &VuonData::Slot, [](VuonData& row, const VuonData& d) {
        row.Plant = d.Plant;
        row.STime = d.STime;
        row.Duration = d.Duration;
        row.Status = d.Status;
      });
  // Copied after the values were assigned, so the answer shows the plot as saved.
  return TypedTable<VuonData>::Copy(row);
}

void VuonUI::UpdatePlot(const Ref<VuonData>& data) { SavePlot(data); }

RowCopy<VuonGamer> VuonUI::GetGamer(int64_t gid) {
  auto table = FarmerTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

RowCopy<VuonGamer> VuonUI::SaveGamer(const Ref<VuonGamer>& data) {
  if (!data) return nullptr;
  auto table = FarmerTable::Open();
  if (!table) return nullptr;
  const int64_t gid = data->GID;
  // The creator sets only the GID. The three fields below are written for old and new rows alike,
  // so both end up with data's values.
  Ref<VuonGamer> row = table->GetOrCreateStored(PlayerKey(gid), [gid] {
    auto fresh = New<VuonGamer>();
    fresh->GID = gid;
    return fresh;
  });
  row->MinuteGetDebuff = data->MinuteGetDebuff;
  row->LoaiDebuff = data->LoaiDebuff;
  // Reward is shared, not cloned: a later change inside data's reward object also shows in the
  // stored row.
  row->Reward = data->Reward;
  return TypedTable<VuonGamer>::Copy(row);
}
