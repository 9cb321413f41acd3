#pragma once
// Counters per player and counter name (exact, case-sensitive names; the
// handlers choose them):
//   GamerCounterUI       lifetime counters (GamerCounter rows), which ask
//                        for the save of their own table (PROP_GAMER_COUNTER)
//                        whenever they change it;
//   GamerDailyCounterUI  daily counters (DailyCounter rows), dropped at the
//                        start of each new day by the loading of the
//                        player's data; saved with PROP_COUNTERS or
//                        PROP_GAMER like the other tables.
// Both are row-id tables with the player index; one row per (player, Name).
// Every operation answers copies. Without a loaded database every operation
// answers null (or 0) and changes nothing.

#include <cstdint>
#include <string_view>

#include "Engine/JsonRecord.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

// One lifetime counter (server-only record). Its copy is field by field.
struct GamerCounter {
  Text ID;  // row id
  int64_t GID = 0;
  Text Name;
  int64_t Count = 0;

  Ref<GamerCounter> Clone() const;

  ENGINE_JSON_RECORD(GamerCounter)
};

class GamerCounterUI {
 public:
  GamerCounterUI() = delete;

  static RowCopies<GamerCounter> GetAll(int64_t gid);
  // The counter of that name; a missing one is created with Count 0 and the
  // save of the table is asked for (only then).
  static RowCopy<GamerCounter> Get(int64_t gid, std::string_view name);
  // Count + amount (saturating; amount may be negative); a missing counter
  // is created with Count = amount. Asks for the save of the table.
  static RowCopy<GamerCounter> Increment(int64_t gid, std::string_view name, int64_t amount);
  // Count = value; a missing counter is created with it. Asks for the save.
  static RowCopy<GamerCounter> Set(int64_t gid, std::string_view name, int64_t value);
};

class GamerDailyCounterUI {
 public:
  GamerDailyCounterUI() = delete;

  static RowCopies<DailyCounter> GetAll(int64_t gid);
  // Count + amount (saturating); a missing counter is created with Count =
  // amount and Date = today (TimeUtils::UtcToday).
  static RowCopy<DailyCounter> Increment(int64_t gid, std::string_view name, int64_t amount);
  // Deletes every daily counter of the player; answers how many.
  static int64_t ResetAll(int64_t gid);
};
