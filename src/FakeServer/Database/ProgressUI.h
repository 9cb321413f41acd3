#pragma once
// The campaign progress and the quest line, one row per player under the
// player key:
//   ProgressUI  ProgressData (Chap and Level reached), saved with
//               PROP_PROGRESS (and PROP_AFK). It carries the campaign's
//               advance rule: one level per won level, and a chapter change
//               that restarts at level 0.
//   QuestUI     QuestData (questIdx, progress), saved with PROP_QUEST (and
//               PROP_GAMER).
// Every operation answers copies; sums are held at INT32_MAX. Without a
// loaded database every operation answers null and changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class ProgressUI {
 public:
  ProgressUI() = delete;

  // The player's progress; a player without one gets it from AdvanceLevel
  // (chapter 0, level 1).
  static RowCopy<ProgressData> Get(int64_t gid);
  // Present: Level + 1. Missing: a new row {Level 1, Chap 0}.
  static RowCopy<ProgressData> AdvanceLevel(int64_t gid);
  // Present: Chap + 1 and Level 0. Missing: a new row {Level 0, Chap 1}.
  static RowCopy<ProgressData> AdvanceChapter(int64_t gid);
  // The row (created when missing) takes Chap = chapter, Level = level.
  static RowCopy<ProgressData> Set(int64_t gid, int32_t chapter, int32_t level);
};

class QuestUI {
 public:
  QuestUI() = delete;

  static RowCopy<QuestData> Get(int64_t gid);
  // The row of quest's GID (created when missing) takes questIdx and
  // progress.
  static void Update(const Ref<QuestData>& quest);
};
