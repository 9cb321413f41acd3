/*
 * Stores battles in one of two tables through a single template, with the table chosen by Id.
 * Create stamps and inserts a battle and then prunes its player's older ones, so the tables are
 * trimmed as they grow and need no separate cleanup. The set operations look the row up by id and
 * change one field of it. Status also decides which of the two limits in Prune a battle counts
 * against.
 */
#include "FakeServer/Database/BattleUI.h"

#include <string>
#include <utility>
#include <vector>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"

template <TableId Id>
Ref<BattleData> BattleTableUI<Id>::New(int64_t gid) {
  // The leading colons are needed: inside the class, plain New would find this member instead of
  // the global function.
  auto battle = ::New<BattleData>();
  battle->GID = gid;
  return battle;
}

template <TableId Id>
StoredRow<BattleData> BattleTableUI<Id>::Create(int64_t gid, BattleMod mode, const Ref<BattleData>& battle) {
  if (!battle) return nullptr;
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return nullptr;
  const engine::DateTime now = TimeUtils::UtcNow();
  battle->Mod = mode;
  battle->STime = now;
  battle->ETime = now.AddTicks(kBattleMinutes * engine::TimeSpan::TicksPerMinute);
  // Inserted before pruning, so the new battle counts towards the limit. As the newest it is kept,
  // and a sixth open battle pushes out the oldest.
  table->InsertRow(gid, battle);
  Prune(gid);
  return battle;
}

template <TableId Id>
StoredRow<BattleData> BattleTableUI<Id>::Get(std::string_view id) {
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return nullptr;
  return table->GetStored(id);
}

template <TableId Id>
StoredRows<BattleData> BattleTableUI<Id>::GetAll(int64_t gid) {
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return nullptr;
  return table->ListStored(gid);
}

template <TableId Id>
bool BattleTableUI<Id>::Remove(int64_t /*gid*/, std::string_view id) {
  // The typed view drops the id from the index entry of the row's own GID.
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return false;
  return table->RemoveRow(id);
}

template <TableId Id>
void BattleTableUI<Id>::RemoveAll(int64_t gid) {
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return;
  for (const std::string& key : table_rows::PlayerRowKeys(*table, gid)) table->RemoveRow(key);
}

template <TableId Id>
void BattleTableUI<Id>::SetStatus(std::string_view id, int32_t status) {
  // Moving Status away from 0 makes the battle count as finished from the next Prune on.
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return;
  table->Modify(id, [status](BattleData& b) { b.Status = status; });
}

template <TableId Id>
void BattleTableUI<Id>::MarkRevived(std::string_view id) {
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return;
  table->Modify(id, [](BattleData& b) { b.luotHS = 1; });
}

template <TableId Id>
void BattleTableUI<Id>::SetReward(const Ref<BattleData>& battle) {
  // Without an ID there is no row to look up.
  if (!battle || !battle->ID) return;
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return;
  // A second reference is moved into the row, so battle keeps its own and both point to the same
  // reward.
  Ref<CardReward> reward = battle->reward;
  table->Modify(*battle->ID, [&](BattleData& b) { b.reward = std::move(reward); });
}

template <TableId Id>
int32_t BattleTableUI<Id>::Prune(int64_t gid) {
  auto table = TableBase<BattleData, Id>::Open();
  if (!table) return 0;
  // The player's list is in creation order: the oldest ones go.
  std::vector<std::string> open;
  // The keys are sorted into two lists of their own first, and rows are removed only after that
  // walk over the player's keys has ended.
  std::vector<std::string> finished;
  for (const std::string& key : table_rows::PlayerRowKeys(*table, gid))
    (table->GetStored(key)->Status == 0 ? open : finished).push_back(key);
  int32_t dropped = 0;
  auto dropOldest = [&](const std::vector<std::string>& keys, std::size_t kept) {
    // Written as a sum because the sizes are unsigned: with 3 keys and 5 kept, 3 - 5 would wrap to
    // a huge number. With 7 open battles and 5 kept, indexes 0 and 1 go.
    for (std::size_t i = 0; i + kept < keys.size(); ++i)
      if (table->RemoveRow(keys[i])) ++dropped;
  };
  dropOldest(open, kKeptOpenBattles);
  dropOldest(finished, kKeptFinishedBattles);
  return dropped;
}

// The member definitions live in this file, so a further table needs its own line here and a
// matching extern line in the header.
template class BattleTableUI<TableId::BattleData>;
template class BattleTableUI<TableId::BossBattle>;
