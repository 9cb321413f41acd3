#pragma once
// The shop's offer lookups and checks, shared by its five commands.

#include <optional>

#include "FakeServer/GameServer/Refusal.h"
#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
struct OfferStoreData;
struct PurchaseRequestBase;

class ShopRules {
 public:
  // The first offer row of that package in the list, for the sale to change;
  // null when none. The list may hold the stored rows themselves, read-only:
  // the row found is replaced in the list by a copy first, which the sale
  // changes and the answer shows, and the stored row changes only through
  // the offer table.
  static Ref<OfferStoreData> FindOffer(UserInfo& info, const Text& packageName);

  // The checks of a store grant of request.packageName against the
  // player's offer rows (info.ListOffers, loaded when missing): answers the
  // refusal (INVALID_REQUEST, answered in a bare ExDataBase) or nothing, and
  // on a pass row is the player's row (a copy, see FindOffer) with its
  // config attached. Throws std::runtime_error when the row's offer is no
  // longer configured.
  static std::optional<Refusal> CheckOffer(UserInfo& info, const PurchaseRequestBase& request,
                                           Ref<OfferStoreData>& row);
};
