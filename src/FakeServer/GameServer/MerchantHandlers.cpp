// The merchant of the main screen: equipment cards bought for lamp tickets
// or gems, rerolls of the stock within a refresh period, and the two daily
// gold gifts (free, and after an ad).
//
// Every check runs before anything changes, so a refusal stores nothing.
// The card and the gold are paid through GrantReward, which changes the
// answered UserInfo and the tables in one step.

#include <cstdint>
#include <limits>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/MerchantStock.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

Ref<MaterialData> FindMaterial(const ListRef<Ref<MaterialData>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<MaterialData>& entry : *list)
    if (entry && table_rows::NameEquals(entry->Name, name)) return entry;
  return nullptr;
}

// Every key of the card names an item of the current item definitions.
bool CardItemsConfigured(const CardReward& card) {
  const auto& defs = ConfigManager::ItemDefs;
  if (!defs) return false;
  for (const auto& [name, level] : card)
    if (!defs->contains(name)) return false;
  return true;
}

// One try of a daily gold gift, the frame of Command's handler (the caller):
// the try material loses one use and the configured gold is paid. Loads
// PROP_GAMER, PROP_MATERIALS.
template <class Command>
std::string ClaimDailyGold(const std::string& data, std::string_view tries, int32_t gold, std::string_view reason,
                           std::source_location caller = std::source_location::current()) {
  return ServeRequest<Command>(data, [&](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS}, TextOf(request.lang));
    if (!info->Gamer || !info->ListMaterials)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
    const Ref<MaterialData> left = FindMaterial(info->ListMaterials, tries);
    if (!left || left->Num <= 0)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNoTriesLeft, request.lang);

    const RowCopy<MaterialData> stored = MaterialUI::SpendMaterial(info->GID, tries, 1, reason);
    left->Num = stored ? stored->Num : left->Num - 1;
    GeneralReward reward;
    reward.AddGold(gold);
    RewardPayout::GrantReward(info, reward, reason, true, 0);

    response.UInfo = info;
    return engine::ToJson(response);
  }, caller);
}

}  // namespace

// RequestPurchaseMerchantItem: buys slot `index` of the stock. The price is
// taken in gems (GamerData::TruGem and the gamer row) when it holds the gem
// key, else in lamp tickets (the lamp-ticket material); the card is paid as
// one item of its name at its level and answered as `reward`; the slot
// becomes purchased.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS.
// Refusals: DISPLAY_MESSAGE "Data not found." (fixed) without Gamer or the
// merchant row; INVALID_REQUEST msg_invalid_request for an index outside
// the slots or a purchased slot; DISPLAY_MESSAGE msg_not_in_config when the
// card names an item the item definitions no longer hold; DISPLAY_MESSAGE
// msg_not_enough_gems / msg_not_enough_lamp_tickets. An empty slot, a slot
// without a usable price (no gem or ticket key, or a negative amount) fails
// (UNKNOW_ERROR). All of these come before anything is charged.
std::string FakeGameServer::RequestPurchaseMerchantItem(const std::string& data) {
  return ServeRequest<command::RequestPurchaseMerchantItem>(
      data, [](const PurchaseMerchantItemRequest& request, PurchaseMerchantItemResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID,
            PropertyList{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_MERCHANT, consts::PROP_MATERIALS},
            TextOf(request.lang));
        if (!info->Gamer || !info->Merchant) return Refuse(response, DataMissing());
        MerchantData& merchant = *info->Merchant;
        const int64_t slots = merchant.items ? static_cast<int64_t>(merchant.items->size()) : 0;
        const int64_t index = request.index;
        const bool bought = merchant.purchased && index >= 0 &&
                            index < static_cast<int64_t>(merchant.purchased->size()) &&
                            (*merchant.purchased)[static_cast<std::size_t>(index)];
        if (index < 0 || index >= slots || bought)
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
        const auto slot = static_cast<std::size_t>(index);

        const Ref<CardReward> card = (*merchant.items)[slot];
        if (!card || card->empty())
          throw std::runtime_error("merchant slot " + std::to_string(index) + " holds no card");
        const GeneralReward reward(*card);
        if (!CardItemsConfigured(*card))
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotInConfig, request.lang);

        const Ref<CardReward> price =
            merchant.prices && slot < merchant.prices->size() ? (*merchant.prices)[slot] : nullptr;
        const bool inGems = price && price->contains(consts::GemCard);
        const bool inTickets = price && !inGems && price->contains(consts::LampTicketName);
        if (!inGems && !inTickets)
          throw std::runtime_error("merchant slot " + std::to_string(index) + " has no price");
        const int64_t cost = price->GetReward(inGems ? consts::GemCard : consts::LampTicketName);
        if (cost < 0) throw std::runtime_error("merchant slot " + std::to_string(index) + " has a negative price");

        if (inGems) {
          if (info->Gamer->Gem < cost)
            return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
          GamerUI::SpendGem(info->GID, cost, consts::MerchantPurchaseReason, *info->Gamer);
        } else {
          const Ref<MaterialData> tickets = FindMaterial(info->ListMaterials, consts::LampTicketName);
          if (!tickets || tickets->Num < cost)
            return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughLampTickets, request.lang);
          // cost <= Num, so it fits 32 bits.
          const auto spent = static_cast<int32_t>(cost);
          tickets->Num -= spent;
          MaterialUI::SpendMaterial(info->GID, consts::LampTicketName, spent, consts::MerchantPurchaseReason);
        }

        response.reward = RewardPayout::GrantReward(info, reward, consts::MerchantRewardSource, false, 0);
        if (!merchant.purchased) merchant.purchased.emplace();
        if (merchant.purchased->size() < static_cast<std::size_t>(slots))
          merchant.purchased->resize(static_cast<std::size_t>(slots), false);
        (*merchant.purchased)[slot] = true;
        MerchantUI::Update(info->Merchant);

        response.UInfo = info;
        return engine::ToJson(response);
      });
}

// RequestRefreshMerchant: one of the period's RefreshNumPerCircle rerolls;
// a new stock that keeps lastRefresh (so the next automatic stock comes as
// planned) with refreshCount one higher. Costs nothing else.
// Loads PROP_GAMER, PROP_MERCHANT (the stock roll reads the buildings).
// Refusals: DISPLAY_MESSAGE "Data not found." (fixed) without Gamer or the
// merchant row; INVALID_REQUEST msg_invalid_request once the rerolls are
// used up. No merchant configuration, or no stock to be made (no lamp
// building), fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestRefreshMerchant(const std::string& data) {
  return ServeRequest<command::RequestRefreshMerchant>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MERCHANT}, TextOf(request.lang));
    if (!info->Gamer || !info->Merchant) return Refuse(response, DataMissing());
    const Ref<MerchantConfig>& config = ConfigManager::Merchant;
    if (!config) throw std::runtime_error("no merchant configuration");
    if (info->Merchant->refreshCount >= config->RefreshNumPerCircle)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);

    const Ref<MerchantData> fresh = MerchantStock::GenerateMerchantStock(info);
    if (!fresh) throw std::runtime_error("no merchant stock can be made for this player");
    fresh->lastRefresh = info->Merchant->lastRefresh;
    // Below RefreshNumPerCircle, so one more fits.
    fresh->refreshCount = info->Merchant->refreshCount + 1;
    info->Merchant = fresh;
    MerchantUI::Update(fresh);

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestClaimFreeDailyGold: one of today's free tries (DailyFreeGoldTries)
// pays FreeDailyGold gold, appended to UInfo.Rewards.
// Refusals (INVALID_REQUEST): msg_invalid_request without Gamer or
// ListMaterials; msg_no_tries_left without a try left.
std::string FakeGameServer::RequestClaimFreeDailyGold(const std::string& data) {
  return ClaimDailyGold<command::RequestClaimFreeDailyGold>(data, consts::DailyFreeGoldTries,
                                                            ConfigManager::FreeDailyGold(), consts::FreeDailyGoldReason);
}

// RequestClaimAdDailyGold: as RequestClaimFreeDailyGold with the ad tries
// (DailyAdGoldTries) and AdDailyGold gold.
std::string FakeGameServer::RequestClaimAdDailyGold(const std::string& data) {
  return ClaimDailyGold<command::RequestClaimAdDailyGold>(data, consts::DailyAdGoldTries, ConfigManager::AdDailyGold(),
                                                          consts::AdDailyGoldReason);
}
