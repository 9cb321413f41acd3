/*
 * Rolls a merchant stock and prices it, without writing the merchant table. Each slot's rarity
 * roll also yields a rate, and that same rate then sets the price. A gamer row or building list
 * missing from the passed player is read into it and stays there for the caller's answer. A slot
 * that can't be filled keeps its null entries while the others go on.
 */
#include "FakeServer/GameServer/MerchantStock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr float kStockScale = 100.f;

Ref<BuildingData> FindLamp(const ListRef<Ref<BuildingData>>& buildings) {
  if (!buildings) return nullptr;
  for (const Ref<BuildingData>& b : *buildings)
    if (b && b->Name && *b->Name == consts::LampBuildingName) return b;
  return nullptr;
}

}  // namespace

// With scale 100, rate 4 and CostRate 200, 100 / 4 x 2 gives 50 tickets. If MaxTicketThanDen is 40
// and BuaQuyDoiGem 3, the price is 150 gems instead.
Ref<CardReward> MerchantStock::MakeMerchantCard(const MerchantConfig& config, float rate, float scale) {
  // A rate of 0 (a rarity the table gives no chance) has no finite price.
  if (!(rate > 0.f) || !std::isfinite(rate)) return nullptr;
  const float tickets = std::ceil((scale / rate) * (config.CostRate / 100.f));
  // 2^31 is the first float past the 32-bit range.
  if (!(tickets < 2147483648.f && tickets >= -2147483648.f)) return nullptr;
  const auto price = static_cast<int32_t>(tickets);
  auto card = New<CardReward>();
  if (config.MaxTicketThanDen >= static_cast<float>(price)) {
    card->AddReward(consts::LampTicketName, price);
  } else {
    // Widened before the product: 1,000,000,000 tickets at 3 gems make 3,000,000,000, which the
    // clamp then cuts to 2,147,483,647.
    const int64_t gems = static_cast<int64_t>(price) * config.BuaQuyDoiGem;
    card->AddGem(std::clamp<int64_t>(gems, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  return card;
}

Ref<MerchantData> MerchantStock::GenerateMerchantStock(const Ref<UserInfo>& info) {
  if (!info) return nullptr;
  if (!info->Gamer) info->Gamer = GamerUI::Get(info->GID);
  if (!info->Gamer) return nullptr;
  if (!info->ListBuilding) info->ListBuilding = BuildingUI::GetAll(info->GID);
  Ref<BuildingData> lamp = FindLamp(info->ListBuilding);
  if (!lamp) return nullptr;
  const Ref<ThanDenConfig> lampConfig = ConfigManager::ThanDen;
  const Ref<MerchantConfig> config = ConfigManager::Merchant;
  if (!lampConfig || !config) return nullptr;
  // A lamp above the configured top level counts as that level: 12 with a maximum of 10 rolls as
  // 10.
  const int32_t lampLevel = std::min(lampConfig->MaxLevel(), lamp->GetCurrentLevel(TimeUtils::UtcNow()));

  // A negative NumItem becomes 0 first, since cast directly it would turn into a huge count.
  const auto slots = static_cast<std::size_t>(std::max(config->NumItem, 0));
  auto stock = New<MerchantData>();
  stock->GID = info->GID;
  // The three lists share length and index: entry i of each describes the same slot.
  stock->items.emplace(slots, nullptr);
  stock->prices.emplace(slots, nullptr);
  stock->purchased.emplace(slots, false);
  for (std::size_t i = 0; i < slots; ++i) {
    float rate = 0.f;
    const Rarity rarity =
        RandomUtils::RollBoundedQuality(rate, kStockScale, *lampConfig, lampLevel, config->BuffRatio);
    const EquipSlot type = RandomUtils::RollItemType(*lampConfig);
    const std::string name = RandomUtils::ItemName(rarity, type, ConfigManager::ItemDefs);
    if (name.empty()) continue;
    Ref<CardReward> price = MakeMerchantCard(*config, rate, kStockScale);
    if (!price) continue;  // no finite price: the slot stays empty
    auto card = New<CardReward>();
    // The card's level is the player's; the lamp level goes only into the rarity roll.
    card->AddReward(name, info->Gamer->Lvl);
    (*stock->items)[i] = std::move(card);
    (*stock->prices)[i] = std::move(price);
  }
  return stock;
}
