/*
 * Finds a player's offer row and decides whether a store purchase may be granted on it; the gem
 * sale calls the lookup alone and makes its own checks.
 */
#include "FakeServer/GameServer/ShopRules.h"

#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

Ref<OfferStoreData> ShopRules::FindOffer(UserInfo& info, const Text& packageName) {
  if (!info.ListOffers || !packageName) return nullptr;
  // The loop variable is a reference, so the assignment puts the clone into the list itself;
  // caller and list then share one object, and raised counts show in both.
  for (Ref<OfferStoreData>& row : *info.ListOffers)
    if (row && row->PackageName == packageName) return row = row->Clone();
  return nullptr;
}

std::optional<Refusal> ShopRules::CheckOffer(UserInfo& info, const PurchaseRequestBase& request,
                                             Ref<OfferStoreData>& row) {
  if (!info.ListOffers) info.ListOffers = OfferStoreUI::GetAll(info.GID);
  row = FindOffer(info, request.packageName);
  if (!row) return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgOfferNotFound, request.lang);
  // With a StockCount of 3, a BuyCount of 2 passes and 3 is refused.
  if (row->BuyCount >= row->StockCount)
    return Refusal(ERROR_CODE::INVALID_REQUEST, Localization::Format(consts::MsgSoldOut, request.packageName));
  if (row->ExpireTime < TimeUtils::UtcNow())
    return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgOfferExpired, request.lang);
  if (row->GetCost(&ConfigManager::GetOfferConfig) > 0)
    return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgWrongPurchaseWay, request.lang);
  // Attached only after the checks pass; GrantStoreOffer takes price and content from it.
  row->config = row->GetConfig(&ConfigManager::GetOfferConfig);
  return std::nullopt;
}
