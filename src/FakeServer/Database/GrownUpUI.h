#pragma once
// The player's level-milestone passes: GrownUpData rows under row ids, one
// per pass Name (GrownUpData::GrownUpType) of a player, listed through the
// player index. Saved with PROP_GROWNUP.
//
// A copy has its own status list and claimed lists (the record holds them
// by value); Update copies the given ones into the stored row. Without a
// loaded database every operation answers null and changes nothing.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class GrownUpUI {
 public:
  GrownUpUI() = delete;

  static RowCopies<GrownUpData> GetAll(int64_t gid);
  // A new row of the pass {new row id, GID, Name, VIP and SUPER false,
  // status: N false values, claimeds: each tier of GrownUpData::Tier, in
  // order, to its own N false values, allDone false, allDoneTime the zero
  // time}, N being the number of targets of the pass's configuration
  // (ConfigManager::GrownUps). Does not look for an existing row of the
  // name. Null when the configuration's entry is empty; throws
  // std::invalid_argument when the configuration has no entry of the name.
  static RowCopy<GrownUpData> Create(int64_t gid, std::string_view passName);
  // Create of each pass of GrownUpData::GrownUpType, in order.
  static void CreateAll(int64_t gid);
  // The row of row's ID, or else the player's (row's GID) row of row's
  // Name, takes VIP, SUPER, status, claimeds, allDone and allDoneTime; its
  // Name and GID stay. When the player has no row of that name either, a
  // new row {new row id, GID, Name} takes them. Throws std::invalid_argument
  // for a row that has neither a known ID nor a Name.
  static void Update(const Ref<GrownUpData>& row);
};
