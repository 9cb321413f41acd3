#pragma once
// The zombie index (ZomDexData): one row per player under the player key (the
// GID in decimal). Each operation says whether it answers a copy or the
// stored row (TableRows.h). An operation given a null record does nothing and
// answers null. Without a loaded database every operation answers null and
// changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class ZomDexUI {
 public:
  ZomDexUI() = delete;

  static StoredRow<ZomDexData> GetData(int64_t gid);
  // The row (created with the GID when missing) takes data's zomStatus. The
  // record holds its map by value, so the row takes a copy of it: later
  // changes reach the table through the answered stored row, not through
  // the argument (unless the argument is the stored row itself).
  static StoredRow<ZomDexData> Save(const Ref<ZomDexData>& data);
};
