#pragma once
// The player's regenerating values (stamina, the farm's water bottle ...):
// GTTG rows under row ids, one per value Name of a player, listed through
// the player index. Saved with PROP_GTTG (and PROP_GAMER). Without a loaded
// database every operation answers null and changes nothing.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class GTTGUI {
 public:
  GTTGUI() = delete;

  static RowCopies<GTTG> GetAll(int64_t gid);
  // A new row {new row id, GID, Name, Val = value, MaxVal = maximum,
  // LastUpdate now}; does not look for an existing row of the name.
  static StoredRow<GTTG> Create(int64_t gid, std::string_view name, int32_t value, int32_t maximum);
  // Writes Val, MaxVal and LastUpdate of value into the row of its ID; or,
  // when the table lacks that ID, into the player's (value's GID) first row
  // of the same Name; or else into a new row {new row id, GID, Name}.
  static void UpdateValue(const Ref<GTTG>& value);
};
