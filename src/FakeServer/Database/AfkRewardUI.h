#pragma once
// Idle rewards (AFKRewardData): one row per player under the player key (the
// GID in decimal). Each operation says whether it answers a copy or the
// stored row (TableRows.h). An operation given a null record does nothing and
// answers null. Without a loaded database every operation answers null and
// changes nothing.

#include <cstdint>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class AfkRewardUI {
 public:
  AfkRewardUI() = delete;

  // Idle times earlier than this (1 January 2024, 00:00 UTC) are repaired
  // by GetOrCreate.
  static engine::DateTime CutOff();

  // Creates a missing row (GID, the three times now, a new empty reward
  // bag), gives a stored row without a reward bag an empty one, then repairs
  // the stored times against CutOff: lastClaimTime becomes now,
  // lastDropMatTime and lastDropSeedTime become lastClaimTime (as repaired).
  // The copy shares afkRewards with the stored row.
  static RowCopy<AFKRewardData> GetOrCreate(int64_t gid);
  // An existing row takes the three times and afkRewards (the same object).
  static void Update(const Ref<AFKRewardData>& data);
};
