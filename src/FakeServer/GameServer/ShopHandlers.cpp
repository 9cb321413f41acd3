// The shop's five commands. Four grant an offer the platform store has
// already charged: RequestBuyOrderStore (any offer), RequestPurchaseOfferHero
// (a hero pack, which also selects the new hero), RequestPurchasePremiumOffer
// (the premium pass: running building upgrades end, the ad chest empties) and
// RequestPurchaseFarmerOffer (all sixteen farm plots open). The fifth,
// RequestBuyOrderByGem, sells an offer priced in gems.
//
// All read a PurchaseRequestBase and answer a PurchaseResponse. Every check
// runs before anything changes. A store transaction is granted once: its id
// is kept in the player's lifetime counters (consts::StoreTransactionCounterPrefix
// and the id) and a repeat is answered IAP_TRANSACTION_EXISTED without paying.
//
// Failures: the refusals are localised system messages; an exception is
// logged with its detail and answered DISPLAY_MESSAGE with the general
// failure message (a bare ExDataBase), never with its internal text.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Log.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "FakeServer/GameServer/ShopRules.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// The farm plots the farmer pack opens: 0 to 15.
constexpr int32_t kFarmerPlotCount = 16;

// a + b held within 32 bits.
int32_t AddHeld(int32_t a, int64_t b) {
  const int64_t sum = checked::Add(int64_t{a}, b);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Runs a shop handler: any exception (the request's JSON included) is logged
// and answered DISPLAY_MESSAGE with the system's general failure message.
template <class Command, class Body>
std::string ServeShop(const std::string& data, Body&& body,
                      std::source_location caller = std::source_location::current()) {
  try {
    return ServeRequest<Command>(data, std::forward<Body>(body), caller);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(Command::kName) + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string(Command::kName) + " failed");
  }
  return Refuse(ExDataBase{}, {ERROR_CODE::DISPLAY_MESSAGE, Localization::Get(consts::MsgGeneralFailure, true)});
}

// The counter name that marks a granted store transaction.
std::string TransactionCounterName(const std::string& transID) {
  return std::string(consts::StoreTransactionCounterPrefix) + transID;
}

bool IsTransactionGranted(int64_t gid, const std::string& transID) {
  const auto counters = GamerCounterUI::GetAll(gid);
  if (!counters) return false;
  const std::string name = TransactionCounterName(transID);
  for (const auto& counter : *counters)
    if (counter && counter->Name == name && counter->Count > 0) return true;
  return false;
}

}  // namespace

// The value a price text counts in PurchaseValue: the text without its
// first character (the currency sign, a whole UTF-8 character) read as a
// decimal number, rounded to the nearest integer with halves to even
// ("$4.99" 5, "$2.50" 2, "$3.50" 4).
// A text it cannot read (missing, empty, not a number, negative or not
// finite) counts 0: the store has charged the player already, so the grant
// goes on; a value past 32 bits is held at INT32_MAX.
static int32_t OfferPriceValue(const Text& price) {
  if (!price || price->empty()) return 0;
  // The sign is one character, which may take several bytes ("€", "₫").
  size_t start = 1;
  while (start < price->size() && (static_cast<unsigned char>((*price)[start]) & 0xC0) == 0x80) ++start;
  const std::string_view number = std::string_view(*price).substr(start);
  if (number.empty()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || value < 0) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding: halves to even
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

namespace {

// The store grant shared by the four grant commands: the transaction id
// (missing: refused; granted before: IAP_TRANSACTION_EXISTED), the offer
// checks (and, for the commands with extras of their own, the offer's type:
// a gem pack granted as the premium pass would buy the pass), then the
// purchase totals, the offer's counts, the transaction mark and the
// offer's content (with the row's bonus). Answers the refusal, or nothing
// with row set once granted.
std::optional<Refusal> GrantStoreOffer(const Ref<UserInfo>& userInfo, const PurchaseRequestBase& request,
                                       PurchaseResponse& response, std::string_view reasonPrefix,
                                       Ref<OfferStoreData>& row, std::optional<OfferType> requiredType = {}) {
  UserInfo& info = *userInfo;
  response.transID = request.transID;
  if (IsNullOrEmpty(request.transID))
    return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
  if (IsTransactionGranted(info.GID, *request.transID))
    return LocalisedRefusal(ERROR_CODE::IAP_TRANSACTION_EXISTED, consts::MsgTransactionExisted, request.lang);
  if (auto refusal = ShopRules::CheckOffer(info, request, row)) return refusal;
  if (requiredType && row->Type != *requiredType)
    return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgWrongPurchaseWay, request.lang);
  const Ref<GamerData> gamer = RequireGamer(info);

  const int32_t value = row->config ? OfferPriceValue(row->config->Price) : 0;
  gamer->PurchaseCount = AddHeld(gamer->PurchaseCount, 1);
  gamer->PurchaseValue =
      AddHeld(gamer->PurchaseValue, value);
  GamerUI::SetPurchaseStats(gamer);

  row->BuyCount = AddHeld(row->BuyCount, 1);
  row->AllTimeBuyCount =
      AddHeld(row->AllTimeBuyCount, 1);
  OfferStoreUI::UpdatePurchase(info.GID, *row->PackageName, row->BuyCount, row->AllTimeBuyCount, row->ExpireTime);

  GamerCounterUI::Set(info.GID, TransactionCounterName(*request.transID), 1);

  if (row->config && row->config->Content) {
    GeneralReward content(*row->config->Content);
    content.Source = std::string(consts::OfferRewardSource);
    RewardPayout::GrantReward(userInfo, content,
                                std::string(reasonPrefix) + *row->PackageName, true, row->BonusRate);
  }
  return std::nullopt;
}

bool OwnsHero(const UserInfo& info, const Text& name) {
  if (!info.ListHeroes || !name) return false;
  for (const Ref<HeroData>& hero : *info.ListHeroes)
    if (hero && hero->Name == name && hero->Level > 0) return true;
  return false;
}

}  // namespace

// RequestBuyOrderStore: a store purchase of any offer is granted; the offer
// list is rebuilt. Loads PROP_GAMER, PROP_OFFERS.
// Refusals (bare ExDataBase): INVALID_REQUEST msg_invalid_request (no
// transID), IAP_TRANSACTION_EXISTED msg_transaction_existed (transID granted
// before), INVALID_REQUEST msg_offer_not_found, msg_sold_out (format with
// the package), msg_offer_expired, msg_wrong_purchase_way (a gem offer).
// The transaction mark (the lifetime counters) asks for its own save.
std::string FakeGameServer::RequestBuyOrderStore(const std::string& data) {
  return ServeShop<command::RequestBuyOrderStore>(data, [](const PurchaseRequestBase& request, PurchaseResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_OFFERS},
                                                    TextOf(request.lang));
    Ref<OfferStoreData> row;
    if (auto refusal = GrantStoreOffer(info, request, response, consts::BuyOrderStoreReasonPrefix, row))
      return Refuse(ExDataBase{}, std::move(*refusal));
    info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestPurchaseOfferHero: the grant of a hero pack (keyed by the hero's
// name); a hero of that name that is new after the grant becomes the
// selected hero. The offer list is not rebuilt. Loads PROP_GAMER,
// PROP_OFFERS, PROP_HEROES. Refusals: as RequestBuyOrderStore, and
// msg_wrong_purchase_way for an offer that is not a hero pack.
std::string FakeGameServer::RequestPurchaseOfferHero(const std::string& data) {
  return ServeShop<command::RequestPurchaseOfferHero>(data, [](const PurchaseRequestBase& request,
                                                               PurchaseResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_OFFERS, consts::PROP_HEROES}, TextOf(request.lang));
    const bool ownedBefore = OwnsHero(*info, request.packageName);
    Ref<OfferStoreData> row;
    if (auto refusal =
            GrantStoreOffer(info, request, response, consts::PurchaseOfferHeroReasonPrefix, row, OfferType::Hero))
      return Refuse(ExDataBase{}, std::move(*refusal));
    if (!ownedBefore && OwnsHero(*info, request.packageName)) {
      if (!info->Equipment) info->Equipment = EquipmentUI::Get(info->GID);
      if (info->Equipment) {
        info->Equipment->Hero = request.packageName;
        EquipmentUI::SetHero(info->Equipment);
      }
    }
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestPurchasePremiumOffer: the grant of the premium pass; then the pass
// counter + 1, every running building upgrade ends now and the rewarded-ad
// chest is emptied; the offer list is rebuilt. Loads PROP_GAMER,
// PROP_OFFERS, PROP_BUILDINGS. Refusals: as RequestBuyOrderStore, and
// msg_wrong_purchase_way for an offer that is not the premium pass. The
// emptied chest asks for its own save.
std::string FakeGameServer::RequestPurchasePremiumOffer(const std::string& data) {
  return ServeShop<command::RequestPurchasePremiumOffer>(data, [](const PurchaseRequestBase& request,
                                                                  PurchaseResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_OFFERS, consts::PROP_BUILDINGS},
        TextOf(request.lang));
    Ref<OfferStoreData> row;
    if (auto refusal =
            GrantStoreOffer(info, request, response, consts::PurchasePremiumReasonPrefix, row, OfferType::Premium))
      return Refuse(ExDataBase{}, std::move(*refusal));
    // The stored gamer row (with the pass) replaces the answered copy; it
    // already holds what the content paid.
    if (Ref<GamerData> stored = GamerUI::AddPremiumPass(info->GID)) info->Gamer = stored;
    const engine::DateTime now = TimeUtils::UtcNow();
    if (info->ListBuilding)
      for (const Ref<BuildingData>& building : *info->ListBuilding)
        if (building && building->UpradeTime > now) {
          building->UpradeTime = now;
          BuildingUI::SetUpgradeTime(building);
        }
    RewardAdsChestUI::SetRewards(info->GID, New<CardReward>());
    OfferStoreUI::SetConfig(info->GID, row);
    info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestPurchaseFarmerOffer: the grant of the farmer pack; then plots 0 to
// 15 are open (missing ones created open, locked ones opened, open ones kept
// with their plants), ListVuons in slot order; the offer list is rebuilt.
// Loads PROP_GAMER, PROP_OFFERS, PROP_FARM. Refusals: as RequestBuyOrderStore,
// and msg_wrong_purchase_way for an offer that is not the farmer pack.
std::string FakeGameServer::RequestPurchaseFarmerOffer(const std::string& data) {
  return ServeShop<command::RequestPurchaseFarmerOffer>(data, [](const PurchaseRequestBase& request,
                                                                 PurchaseResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_OFFERS, consts::PROP_FARM}, TextOf(request.lang));
    Ref<OfferStoreData> row;
    if (auto refusal =
            GrantStoreOffer(info, request, response, consts::PurchaseFarmerReasonPrefix, row, OfferType::Farmer))
      return Refuse(ExDataBase{}, std::move(*refusal));
    if (!info->ListVuons) info->ListVuons = NewList<Ref<VuonData>>();
    auto& plots = *info->ListVuons;
    for (int32_t slot = 0; slot < kFarmerPlotCount; ++slot) {
      Ref<VuonData> plot;
      for (const Ref<VuonData>& p : plots)
        if (p && p->Slot == slot) {
          plot = p;
          break;
        }
      if (!plot) {
        auto created = New<VuonData>();
        created->GID = info->GID;
        created->Slot = slot;
        created->Status = 1;
        if (Ref<VuonData> stored = VuonUI::SavePlot(created)) plots.push_back(stored);
      } else if (plot->Status <= 0) {
        plot->Status = 1;
        VuonUI::UpdatePlot(plot);
      }
    }
    std::stable_sort(plots.begin(), plots.end(), [](const Ref<VuonData>& a, const Ref<VuonData>& b) {
      return (a ? a->Slot : 0) < (b ? b->Slot : 0);
    });
    OfferStoreUI::SetConfig(info->GID, row);
    info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestBuyOrderByGem: an offer priced in gems is bought: the gems are
// spent, the offer's counts rise and its content is paid (no bonus); the
// purchase totals do not change and transID is not echoed. Loads
// PROP_GAMER, PROP_OFFERS.
// Refusals (bare ExDataBase, INVALID_REQUEST): msg_offer_not_found,
// msg_sold_out, msg_offer_expired, msg_wrong_purchase_way (an offer without
// gem price), msg_not_enough_gems.
std::string FakeGameServer::RequestBuyOrderByGem(const std::string& data) {
  return ServeShop<command::RequestBuyOrderByGem>(data, [](const PurchaseRequestBase& request, PurchaseResponse&) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_OFFERS},
                                                    TextOf(request.lang));
    const Ref<OfferStoreData> row = ShopRules::FindOffer(*info, request.packageName);
    if (!row) return Refuse(ExDataBase{}, ERROR_CODE::INVALID_REQUEST, consts::MsgOfferNotFound, request.lang);
    if (row->BuyCount >= row->StockCount)
      return Refuse(ExDataBase{},
                    {ERROR_CODE::INVALID_REQUEST, Localization::Format(consts::MsgSoldOut, request.packageName)});
    if (row->ExpireTime < TimeUtils::UtcNow())
      return Refuse(ExDataBase{}, ERROR_CODE::INVALID_REQUEST, consts::MsgOfferExpired, request.lang);
    const int32_t cost = row->GetCost(&ConfigManager::GetOfferConfig);
    if (cost <= 0) return Refuse(ExDataBase{}, ERROR_CODE::INVALID_REQUEST, consts::MsgWrongPurchaseWay, request.lang);
    const Ref<GamerData> gamer = RequireGamer(*info);
    if (gamer->Gem < cost)
      return Refuse(ExDataBase{}, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGems, request.lang);

    const std::string reason = std::string(consts::BuyOrderByGemReasonPrefix) + *row->PackageName;
    GamerUI::SpendGem(info->GID, cost, reason, *gamer);

    row->BuyCount = AddHeld(row->BuyCount, 1);
    row->AllTimeBuyCount =
        AddHeld(row->AllTimeBuyCount, 1);
    OfferStoreUI::UpdatePurchase(info->GID, *row->PackageName, row->BuyCount, row->AllTimeBuyCount, row->ExpireTime);

    const Ref<OfferStoreConfig> config = row->GetConfig(&ConfigManager::GetOfferConfig);
    if (config && config->Content) {
      GeneralReward content(*config->Content);
      content.Source = std::string(consts::OfferRewardSource);
      RewardPayout::GrantReward(info, content, reason, true, 0);
    }
    info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);
    PurchaseResponse answer;
    answer.UInfo = info;
    return engine::ToJson(answer);
  });
}
