/*
 * Keeps two linked tables, the players' entries and the groups those entries name by GroupID, and
 * clears out groups that have ended and are no longer named. SaveData sweeps after writing its
 * entry, SaveGroup only after inserting a new group; both sweeps end in RemoveEnded, which reads
 * the entries to decide what may go. FindOpenGroup compares period starts exactly, so a group is
 * found only if its startTime equals what PeriodStart gives under the current Duration.
 */
#include "FakeServer/Database/WorldBossUI.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

using DataTable = TableBase<WorldBossData, TableId::WorldBossData>;
using GroupTable = TableBase<WorldBossGroup, TableId::WorldBossGroup>;

int32_t ConfiguredDuration() { return ConfigManager::WorldBoss ? ConfigManager::WorldBoss->Duration : 0; }
int32_t ConfiguredMaxPlayer() { return ConfigManager::WorldBoss ? ConfigManager::WorldBoss->MaxPlayer : 0; }

// Drops ended groups that no entry names, except the group keep (when
// given).
int32_t RemoveEnded(TypedTable<WorldBossGroup>& groups, const std::string* keep) {
  auto entries = DataTable::Open();
  // Without the entries there is no telling which groups are still named, so nothing is dropped.
  if (!entries) return 0;
  std::unordered_set<std::string> named;
  entries->ForEachStored([&](const std::string&, const Ref<WorldBossData>& entry) {
    if (entry->GroupID) named.insert(*entry->GroupID);
  });
  const engine::DateTime now = TimeUtils::UtcNow();
  // The keys are gathered first and removed after the walk, so the table does not change while it
  // is being iterated.
  std::vector<std::string> ended;
  groups.ForEachStored([&](const std::string& key, const Ref<WorldBossGroup>& group) {
    // A group whose endTime equals now already counts as ended.
    if ((keep && key == *keep) || group->endTime > now || named.count(key) > 0) return;
    ended.push_back(key);
  });
  int32_t dropped = 0;
  for (const std::string& key : ended)
    if (groups.Remove(key)) ++dropped;
  return dropped;
}

}  // namespace

RowCopy<WorldBossData> WorldBossUI::GetData(int64_t gid) {
  auto table = DataTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void WorldBossUI::SaveData(const Ref<WorldBossData>& data) {
  if (!data) return;
  auto table = DataTable::Open();
  if (!table) return;
  const int64_t gid = data->GID;
  // The GID is set here because the assignments below do not touch it.
  Ref<WorldBossData> row = table->GetOrCreateStored(PlayerKey(gid), [gid] {
    auto fresh = New<WorldBossData>();
    fresh->GID = gid;
    return fresh;
  });
  row->GroupID = data->GroupID;
  row->BossName = data->BossName;
  row->CapThanDen = data->CapThanDen;
  row->endTime = data->endTime;
  // The sweep has to follow the assignments: once GroupID has changed, this entry no longer holds
  // on to the group it named before, and that group can go in the same call if it has ended.
  RemoveEndedGroups();
}

RowCopy<WorldBossGroup> WorldBossUI::GetGroup(std::string_view groupId) {
  auto table = GroupTable::Open();
  if (!table) return nullptr;
  return table->Get(groupId);
}

void WorldBossUI::SaveGroup(const Ref<WorldBossGroup>& group) {
  if (!group) return;
  if (!group->GroupID) throw std::invalid_argument("WorldBossUI::SaveGroup: a group needs a GroupID");
  auto table = GroupTable::Open();
  if (!table) return;
  const std::string& id = *group->GroupID;
  Ref<WorldBossGroup> row = table->GetStored(id);
  if (!row) {
    auto fresh = New<WorldBossGroup>();
    // These fields are written only on insertion, while the score map, count and profiles are
    // filled in further down for new and existing groups alike.
    fresh->GroupID = group->GroupID;
    fresh->CapThanDen = group->CapThanDen;
    fresh->BossName = group->BossName;
    fresh->startTime = group->startTime;
    fresh->lockTime = group->lockTime;
    fresh->endTime = group->endTime;
    fresh->CheatUsers = group->CheatUsers;
    row = table->Insert(id, std::move(fresh));
    // The new id is passed as the one to keep because no player's entry may name the group yet,
    // and it would otherwise be dropped if its endTime had already passed.
    RemoveEnded(*table, &id);
  }
  // When the caller passes the stored row itself, its changes are already in place and there is
  // nothing to copy.
  if (row != group) {
    row->ScoreDics = group->ScoreDics;
    row->userCount = group->userCount;
    row->userDisplays = group->userDisplays;
  }
}

engine::DateTime WorldBossUI::PeriodStart(engine::DateTime t, int32_t durationHours) {
  if (durationHours <= 0) return t;
  // In 128 bits: a period of many hours does not fit 64-bit ticks.
  const __int128 period = static_cast<__int128>(durationHours) * engine::TimeSpan::TicksPerHour;
  const __int128 ticks = t.Ticks();
  // Integer division drops the remainder: with a period of 24 hours, a time 30 hours after zero
  // gives 30 / 24 = 1, so the start is at 24 hours.
  return engine::DateTime(static_cast<int64_t>(ticks / period * period));
}

engine::DateTime WorldBossUI::PeriodStart(engine::DateTime t) { return PeriodStart(t, ConfiguredDuration()); }

RowCopy<WorldBossGroup> WorldBossUI::FindOpenGroup(const std::vector<int32_t>& levels) {
  auto table = GroupTable::Open();
  if (!table) return nullptr;
  const engine::DateTime start = PeriodStart(TimeUtils::UtcNow());
  const int32_t maxPlayer = ConfiguredMaxPlayer();
  Ref<WorldBossGroup> found;
  table->ForEachStored([&](const std::string&, const Ref<WorldBossGroup>& group) {
    // The walk still visits the remaining rows after a match; this keeps the first one.
    if (found) return;
    // Exact equality means that after a change of Duration, groups started under the old length
    // match only where both lengths share a start.
    if (group->startTime != start || group->userCount >= maxPlayer) return;
    if (std::find(levels.begin(), levels.end(), group->CapThanDen) == levels.end()) return;
    found = group;
  });
  return TypedTable<WorldBossGroup>::Copy(found);
}

int32_t WorldBossUI::RemoveEndedGroups() {
  auto table = GroupTable::Open();
  if (!table) return 0;
  return RemoveEnded(*table, nullptr);
}
