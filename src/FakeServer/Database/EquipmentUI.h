#pragma once
// The equipped hero and slots (EquipmentData): one row per player under the
// player key (the GID in decimal). Each operation says whether it answers a
// copy or the stored row (TableRows.h). An operation given a null record does
// nothing and answers null. Without a loaded database every operation answers
// null and changes nothing.

#include <cstdint>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class EquipmentUI {
 public:
  EquipmentUI() = delete;

  static RowCopy<EquipmentData> Get(int64_t gid);
  // Inserts data itself as the player's row; DuplicateKeyError when the
  // player has one already.
  static void Add(const Ref<EquipmentData>& data);
  // An existing row takes that one field of data.
  static void SetHero(const Ref<EquipmentData>& data);
  static void SetGiap(const Ref<EquipmentData>& data);
  static void SetMu(const Ref<EquipmentData>& data);
  static void SetTay(const Ref<EquipmentData>& data);
  static void SetChan(const Ref<EquipmentData>& data);
  // Slot 1 to 6: an existing row takes Vk<slot> of data; any other slot
  // changes nothing.
  static void SetWeaponSlot(const Ref<EquipmentData>& data, int32_t slot);
};
