#pragma once
// The kitchen's chef title (DanhHieuData): one row per player under the
// player key (the GID in decimal). Each operation says whether it answers a
// copy or the stored row (TableRows.h). An operation given a null record does
// nothing and answers null. Without a loaded database every operation answers
// null and changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class DanhHieuUI {
 public:
  DanhHieuUI() = delete;

  // Creates a missing row (all four indexes 0).
  static RowCopy<DanhHieuData> Get(int64_t gid);
  // On the existing row of data's GID: the three step indexes back to 0,
  // DanhHieuIdx + 1. Throws std::runtime_error when the player has no row.
  static RowCopy<DanhHieuData> RaiseTitle(const Ref<DanhHieuData>& data);
  // One more step of that kind; null when the player has no row.
  static RowCopy<DanhHieuData> RaiseAtk(const Ref<DanhHieuData>& data);
  static RowCopy<DanhHieuData> RaiseDef(const Ref<DanhHieuData>& data);
  static RowCopy<DanhHieuData> RaiseHp(const Ref<DanhHieuData>& data);
};
