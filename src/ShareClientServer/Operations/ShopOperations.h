#pragma once
// Records of the shop and merchant operations: offer purchases (store,
// hero, premium and farmer offers, gem orders) and the merchant's slots.

#include <cstdint>

#include "Engine/DateTime.h"
#include "Engine/JsonRecord.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"

// A purchase of an offer.
struct PurchaseRequestBase : GIDRequest {
  engine::DateTime puchaseTime;
  Text transID;      // the store's transaction id
  Text packageName;  // the offer's package id
  Text receipt;      // the store's receipt (the server does not read it)

  ENGINE_JSON_RECORD(PurchaseRequestBase)
};

struct PurchaseResponse : UserInfoResponse {
  Text transID;  // the purchase's transaction id, echoed
  bool checkMail = false;

  ENGINE_JSON_RECORD(PurchaseResponse)
};

struct PurchaseMerchantItemRequest : GIDRequest {
  int32_t index = 0;  // the merchant's slot

  ENGINE_JSON_RECORD(PurchaseMerchantItemRequest)
};

struct PurchaseMerchantItemResponse : RewardResponse {
  ENGINE_JSON_RECORD(PurchaseMerchantItemResponse)
};
