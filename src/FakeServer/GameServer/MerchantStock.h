#pragma once
// The merchant's stock: equipment cards rolled from the lamp's rarity rates
// at the player's lamp level, each priced in lamp tickets or gems.

#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
struct MerchantConfig;
struct MerchantData;
class CardReward;

class MerchantStock {
 public:
  // A new stock of cards rolled from the lamp's rates at the player's lamp
  // level (lastRefresh and refreshCount left to the caller); null without
  // the player, the lamp building or the merchant or lamp configuration. A
  // slot whose roll names no item, or whose rate gives no finite price,
  // stays empty (no card, no price).
  static Ref<MerchantData> GenerateMerchantStock(const Ref<UserInfo>& info);
  // The price of a card of that rate: ceil(scale / rate x CostRate / 100)
  // lamp tickets while MaxTicketThanDen allows it, else that many times
  // BuaQuyDoiGem gems (held at INT32_MAX). Null when the rate is not a
  // positive number or the ticket count does not fit 32 bits.
  static Ref<CardReward> MakeMerchantCard(const MerchantConfig& config, float rate, float scale);
};
