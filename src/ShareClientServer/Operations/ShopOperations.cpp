/*
 * Fixes the JSON members of the purchase records; PurchaseMerchantItemResponse adds none, so it
 * travels with just what RewardResponse carries.
 */
#include "ShareClientServer/Operations/ShopOperations.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE_DERIVED(PurchaseRequestBase, GIDRequest, puchaseTime, transID, packageName, receipt)
ENGINE_JSON_DEFINE_DERIVED(PurchaseResponse, UserInfoResponse, transID, checkMail)
ENGINE_JSON_DEFINE_DERIVED(PurchaseMerchantItemRequest, GIDRequest, index)
ENGINE_JSON_DEFINE_DERIVED(PurchaseMerchantItemResponse, RewardResponse)
