// The item factory shared by every handler that grants equipment.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/RandomSource.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

namespace {

// The shared item rules draw through this, so that their draws come from the
// local server's one generator.
class ServerRandom final : public RandomSource {
 public:
  int32_t WeightedPick(std::span<const float> weights) override { return RandomUtils::WeightedPick(weights); }
  // An empty or reversed range gives a without a draw: (5, 5) and (5, 3) both return 5.
  int64_t RandomLong(int64_t a, int64_t b) override { return b <= a ? a : RandomUtils::RandomLong(a, b); }
  int32_t RandomIndex(int32_t n) override { return n <= 0 ? 0 : RandomUtils::RandomIndex(n); }
  float RangeInclusive(float min, float max) override { return min + RandomUtils::RandomFloat() * (max - min); }
};

}  // namespace

// Builds the item in memory only: no table is written and no owner is set here. The slot type
// shapes the main stats but is not recorded on the item.
Ref<ItemData> FakeGameServer::MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level) {
  ServerRandom random;
  // Drawn before the extra stats; swapping the two would change which numbers of the shared
  // generator each one gets.
  const int32_t roll = RandomUtils::RandomIndex(100);
  const std::array<StatMod, 2> main = ItemRules::GetItemMainStats(type, rarity, level, roll);
  const std::vector<StatMod> extra =
      ItemRules::RollItemStats(rarity, ItemRules::GetItemBaseValue(rarity, level), random);

  // Main stats go in front and the rolled ones follow; this function marks the difference in no
  // other way.
  auto stats = NewList(UnitStatUtils::ToWrappers(main));
  for (Ref<StatModWrapper>& w : UnitStatUtils::ToWrappers(extra)) stats->push_back(std::move(w));

  auto item = New<ItemData>();
  item->Level = level;
  item->Name = std::string(name);
  item->Rarity = static_cast<int32_t>(rarity);
  item->Stats = std::move(stats);
  return item;
}
