#pragma once
// The seven-day login calendar (BayNgayData): one row per player under the
// player key (the GID in decimal). Each operation says whether it answers a
// copy or the stored row (TableRows.h). An operation given a null record does
// nothing and answers null. Without a loaded database every operation answers
// null and changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class BayNgayUI {
 public:
  BayNgayUI() = delete;

  static RowCopy<BayNgayData> Get(int64_t gid);
  // The row (created with the GID when missing) takes claimProgress and
  // lastClaimTime.
  static StoredRow<BayNgayData> Update(const Ref<BayNgayData>& data);
};
