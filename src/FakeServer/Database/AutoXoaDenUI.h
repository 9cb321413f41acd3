#pragma once
// The automatic lamp's dismantle settings (AutoXoaDenData): one row per
// player under the player key (the GID in decimal). Each operation says
// whether it answers a copy or the stored row (TableRows.h). An operation
// given a null record does nothing and answers null. Without a loaded
// database every operation answers null and changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class AutoXoaDenUI {
 public:
  AutoXoaDenUI() = delete;

  static RowCopy<AutoXoaDenData> Get(int64_t gid);
  // The row (inserted when missing) takes MaxNum and MinRarity.
  static RowCopy<AutoXoaDenData> Upsert(const Ref<AutoXoaDenData>& data);
};
