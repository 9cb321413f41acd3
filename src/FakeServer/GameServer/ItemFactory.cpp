/*
 * Builds an equipment item in memory by rolling its main and extra stats and joining them into one
 * list, leaving owner and storage to the caller.
 */
#include "FakeServer/GameServer/ItemFactory.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FakeServer/GameServer/RandomUtils.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/RandomSource.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

Ref<ItemData> ItemFactory::MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level) {
  RandomSource& random = RandomUtils::AsRandomSource();
  // One roll is shared by both main stats, so they are not drawn separately.
  const int32_t roll = RandomUtils::RandomIndex(100);
  const std::array<StatMod, 2> main = ItemRules::GetItemMainStats(type, rarity, level, roll);
  const std::vector<StatMod> extra =
      ItemRules::RollItemStats(rarity, ItemRules::GetItemBaseValue(rarity, level), random);

  auto stats = NewList(UnitStatUtils::ToWrappers(main));
  for (Ref<StatModWrapper>& w : UnitStatUtils::ToWrappers(extra)) stats->push_back(std::move(w));

  auto item = New<ItemData>();
  item->Level = level;
  // The slot type is not written to the item; the equip and sell handlers get it back by looking
  // this name up in the item configuration.
  item->Name = std::string(name);
  item->Rarity = static_cast<int32_t>(rarity);
  item->Stats = std::move(stats);
  return item;
}
