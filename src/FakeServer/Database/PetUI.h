#pragma once
// The player's pets and pet slots:
//   PetUI       PetData rows under row ids, one per pet Name of a player,
//               listed through the player index;
//   PetEquipUI  the four pet slots (PetEquipData), one row per player under
//               the player key.
// Both are saved with PROP_PETS. Null records are skipped. Without a loaded
// database every operation answers null and changes nothing.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class PetUI {
 public:
  PetUI() = delete;

  static RowCopies<PetData> GetAll(int64_t gid);
  // The player's stored pets, read-only; marks nothing. A viewed pet
  // changes only through Upsert.
  static RowViews<PetData> ViewAll(int64_t gid);
  // The first of the player's pets of that exact Name, or null.
  static RowCopy<PetData> FindByName(int64_t gid, std::string_view petName);
  // The player's pet of pet's Name takes Level and CardNumber (its Rarity
  // stays); without one, a new row {new row id, GID, Name, Rarity, Level,
  // CardNumber} is inserted.
  static void Upsert(const Ref<PetData>& pet);
};

class PetEquipUI {
 public:
  PetEquipUI() = delete;

  // The player's slot row; a missing row is not created.
  static RowCopy<PetEquipData> Get(int64_t gid);
  // When the player has no slot row: slots itself is inserted; otherwise
  // nothing changes.
  static void AddIfMissing(const Ref<PetEquipData>& slots);
  // The player's row (created with the GID when missing) takes Pet1 to Pet4
  // as given (an empty slot is an empty text or null).
  static RowCopy<PetEquipData> Set(const Ref<PetEquipData>& slots);
};
