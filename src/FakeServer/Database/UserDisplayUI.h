#pragma once
// The public profile (UserDisplay): one row per player under the player key
// (the GID in decimal). Each operation says whether it answers a copy or the
// stored row (TableRows.h). An operation given a null record does nothing and
// answers null. Without a loaded database every operation answers null and
// changes nothing.

#include <cstdint>
#include <vector>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class UserDisplayUI {
 public:
  UserDisplayUI() = delete;

  // A copy per listed GID that has a row, in the list's order (a GID listed
  // twice gives two copies).
  static RowCopies<UserDisplay> GetMany(const std::vector<int64_t>& gids);
  static RowCopy<UserDisplay> Get(int64_t gid);
  // The row (created with the GID when missing) takes Name, Ava, Progress.
  static RowCopy<UserDisplay> Upsert(const Ref<UserDisplay>& data);
  static void Save(const Ref<UserDisplay>& data);
};
