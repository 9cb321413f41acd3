#pragma once
// The item factory shared by every handler that grants equipment.

#include <cstdint>
#include <string_view>

#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/SharedTypes.h"

struct ItemData;

class ItemFactory {
 public:
  // A new item (no ID, no GID, not stored) of that name, type, rarity and
  // level: its two main stats (a random roll) then its extra stats.
  static Ref<ItemData> MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level);
};
