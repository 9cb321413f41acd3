#pragma once
// The player's counted goods (materials, tickets, daily tries, seeds):
// MaterialData rows under row ids, one per material Name of a player (only
// AddMany, for a new account, does not look for existing rows), listed
// through the player index. Saved with PROP_MATERIALS.
//
// Num has no floor: spending more than the player holds leaves a negative
// count. Sums are held at the 32-bit range instead of wrapping around.
//
// Every operation answers copies. Without a loaded database every operation
// answers null.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/OrderedMap.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class MaterialUI {
 public:
  MaterialUI() = delete;

  static RowCopies<MaterialData> GetAll(int64_t gid);
  // The first of the player's materials of that Name, or null.
  static RowCopy<MaterialData> Get(int64_t gid, std::string_view name);
  // For each entry, in the map's order: a new row {new row id, GID, Name,
  // Num = count}.
  static void AddMany(int64_t gid, const engine::OrderedMap<std::string, int32_t>& counts);
  // Delta 0: Get. Otherwise the player's material of that Name: Num + delta;
  // a missing one is created with Num = delta (a negative delta too).
  static RowCopy<MaterialData> ChangeCount(int64_t gid, std::string_view name, int64_t delta);
  // Amount 0 or below: Get only; else ChangeCount by +amount.
  static RowCopy<MaterialData> AddMaterial(int64_t gid, std::string_view name, int32_t amount);
  // Amount 0 or below: Get only; else ChangeCount by -amount. The reason is
  // for the reader of the call only.
  static RowCopy<MaterialData> SpendMaterial(int64_t gid, std::string_view name, int32_t amount,
                                             std::string_view reason);
};
