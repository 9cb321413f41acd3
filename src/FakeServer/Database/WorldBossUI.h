#pragma once
// The world-boss tables:
//   WorldBossData   the player's own entry, one row per player under the
//                   player key (the group joined, its boss, lamp level and
//                   end);
//   WorldBossGroup  the groups, one row per group under its GroupID, shared
//                   by the players in it.
// Both are saved with PROP_WORLDBOSS. The period length (Duration, hours)
// and the group size (MaxPlayer) come from ConfigManager::WorldBoss; without
// it both count as 0 (no open group is ever found).
//
// Copies: GetData and GetGroup answer copies; a group's copy has its own
// score map, member profiles and rivals (the record holds them by value), so
// SaveGroup copies them into the stored group as well.
//
// Growth: a group is of no further use once its period has ended and no
// player's entry names it any more (the claim clears the entry; the battle
// handlers stop scoring at the group's lockTime). Such groups are dropped
// whenever a new group is inserted and whenever a player's entry is saved,
// so the group table holds the groups of the current period plus those
// still waiting for a claim.
//
// Without a loaded database every operation answers null and changes
// nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class WorldBossUI {
 public:
  WorldBossUI() = delete;

  static RowCopy<WorldBossData> GetData(int64_t gid);
  // The row of data's GID (created with the GID when missing) takes
  // GroupID, BossName, CapThanDen and endTime; then ended groups no entry
  // names are dropped.
  static void SaveData(const Ref<WorldBossData>& data);

  static RowCopy<WorldBossGroup> GetGroup(std::string_view groupId);
  // A group id not yet in the table is inserted as a new group with the
  // argument's GroupID, CapThanDen, BossName, startTime, lockTime, endTime
  // and CheatUsers (and ended groups no entry names are dropped, never the
  // one saved). Then, new or not, the stored group takes ScoreDics,
  // userCount and userDisplays from the argument. An existing group's id,
  // lamp level, boss, times and rivals never change here. Throws
  // std::invalid_argument for a group without GroupID.
  static void SaveGroup(const Ref<WorldBossGroup>& group);

  // The start of the period that holds t: the latest whole multiple of
  // durationHours hours from the zero time (1 January of year 1, 00:00)
  // not later than t. A durationHours of 0 or below makes every instant a
  // period start (answers t).
  static engine::DateTime PeriodStart(engine::DateTime t, int32_t durationHours);
  // The same with the configured Duration.
  static engine::DateTime PeriodStart(engine::DateTime t);

  // A copy of the first group, in table order, whose CapThanDen is one of
  // levels, whose startTime is the start of the current period and whose
  // userCount is below MaxPlayer; null when there is none.
  static RowCopy<WorldBossGroup> FindOpenGroup(const std::vector<int32_t>& levels);

  // Drops the groups whose endTime is not later than now and that no
  // player's entry names; answers how many.
  static int32_t RemoveEndedGroups();
};
