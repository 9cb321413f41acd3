#pragma once
// The battle tables: every battle the local server starts is a BattleData
// row under its row id, listed per player through the player index.
//   BattleUI      campaign battles (table BattleData, saved with PROP_BATTLE)
//   BossBattleUI  boss-hunt and world-boss battles (table BossBattle, saved
//                 with PROP_BOSS_BATTLE)
// The two are alike in every operation and differ only in their table.
//
// Unlike the other tables these hand out the stored rows themselves: the
// battle handlers change a battle in place (Status, reward, luotHS) and
// then call the matching set operation with the same value. A BattleData
// row shares its arrays, maps and reward with any copy of it.
//
// Growth: of a player's open battles (Status 0) only the most recent
// kKeptOpenBattles (by creation) are kept: a battle is finished within
// minutes, and one left open (the game closed during it) is not finished
// any more once newer ones were started. Of a player's finished battles
// only the most recent kKeptFinishedBattles are kept, enough for the extra
// reward claimed after a finish. Create drops the older ones of its player,
// so the table (and every save of it) stays bounded by kKeptOpenBattles plus
// kKeptFinishedBattles per player.
//
// A null record argument does nothing and answers null. Without a loaded
// database every operation answers null, false or nothing.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/BattleData.h"

template <TableId Id>
class BattleTableUI {
 public:
  BattleTableUI() = delete;

  // Open and finished battles kept per player.
  static constexpr int32_t kKeptOpenBattles = 5;
  static constexpr int32_t kKeptFinishedBattles = 20;
  // A new battle may be finished until its start plus this (the handlers
  // compare; the table does not).
  static constexpr int32_t kBattleMinutes = 5;

  // A BattleData with that GID and defaults (bTime 90); not stored.
  static Ref<BattleData> New(int64_t gid);
  // Gives battle its Mod, a new row id, STime now and ETime now plus
  // kBattleMinutes, inserts battle itself under the id (indexed under gid,
  // which becomes its GID), then drops the player's open battles beyond
  // kKeptOpenBattles and finished ones beyond kKeptFinishedBattles. Answers
  // battle.
  static StoredRow<BattleData> Create(int64_t gid, BattleMod mode, const Ref<BattleData>& battle);
  static StoredRow<BattleData> Get(std::string_view id);
  static StoredRows<BattleData> GetAll(int64_t gid);
  // Deletes the row of id (and its id from the player index); false when it
  // is missing.
  static bool Remove(int64_t gid, std::string_view id);
  // Removes every battle of the player.
  static void RemoveAll(int64_t gid);
  // Row present: its Status becomes status; else nothing.
  static void SetStatus(std::string_view id, int32_t status);
  // Row present: its luotHS becomes 1; else nothing.
  static void MarkRevived(std::string_view id);
  // The row of battle's ID, when present, takes battle's reward object.
  static void SetReward(const Ref<BattleData>& battle);
  // Drops the player's open battles beyond the most recent kKeptOpenBattles
  // and finished ones (Status not 0) beyond the most recent
  // kKeptFinishedBattles; answers how many were dropped.
  static int32_t Prune(int64_t gid);
};

extern template class BattleTableUI<TableId::BattleData>;
extern template class BattleTableUI<TableId::BossBattle>;

class BattleUI final : public BattleTableUI<TableId::BattleData> {};
class BossBattleUI final : public BattleTableUI<TableId::BossBattle> {};
