// The shop and merchant operations of the request layer: a shop package
// bought with gems, an item of the travelling merchant bought, the
// merchant's stock refreshed, and the free and the ad-paid daily gold.
// The gem purchase takes OK alone as success and shows every other code as
// an error (its row's success codes); the merchant purchase shows its reward
// before it calls back, and calls back in every outcome.

#include <string>
#include <utility>
#include <vector>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ShopOperations.h"

namespace {

void ShowMerchantReward(const PurchaseMerchantItemResponse& answer, request::CallValues&) {
  ClientPopups::ShowCommonReward(answer.reward, {});
}

void SendPlain(ServerLayer& layer, std::string_view operation) {
  GIDRequest request;
  request::SendAndMerge(layer, ClientOperations::Get(operation), request);
}

}  // namespace

std::vector<ClientOperation> client_rows::ShopRows() {
  using namespace consts;
  using K = CallbackKind;
  const PropertyList merchant{PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS};
  ClientOperation byGem = Row("RequestBuyOrderByGem", "RequestBuyOrderByGem", K::None, {{PROP_GAMER, PROP_MATERIALS}});
  byGem.success = SuccessCodes::OkOnly;
  return {
      byGem,
      WithStep(Row("RequestPurchaseMerchantItem", "RequestPurchaseMerchantItem", K::Done, {merchant}),
               AnswerStep::On<PurchaseMerchantItemResponse>(ShowMerchantReward)),
      Row("RequestRefreshMerchant", "RequestRefreshMerchant", K::None, {merchant}),
      Row("RequestClaimFreeDailyGold", "RequestClaimFreeDailyGold", K::None, {{PROP_GAMER, PROP_MATERIALS}}),
      Row("RequestClaimAdDailyGold", "RequestClaimAdDailyGold", K::None, {{PROP_GAMER, PROP_MATERIALS}}),
  };
}

void ServerLayer::RequestBuyOrderByGem(const std::string& productId, const std::string& transactionID,
                                       const std::string& receipt, const std::string& /*where*/) {
  PurchaseRequestBase request;
  request.packageName = productId;
  request.transID = transactionID;
  request.receipt = receipt;
  request.UpdateGIDData();
  if (IsNullOrEmpty(request.token))
    if (const GameClient* client = GameClient::instance(); client && client->UserInfo && client->UserInfo->Gamer)
      request.token = client->UserInfo->Gamer->Token;
  request::Send<PurchaseResponse>(*this, ClientOperations::Get("RequestBuyOrderByGem"), engine::ToJson(request),
                                  OnDone(), {});
}

void ServerLayer::RequestPurchaseMerchantItem(int32_t idx, OnDone onFinished) {
  PurchaseMerchantItemRequest request;
  request.index = idx;
  request::Run<PurchaseMerchantItemResponse>(*this, ClientOperations::Get("RequestPurchaseMerchantItem"), request,
                                             std::move(onFinished));
}

void ServerLayer::RequestRefreshMerchant() { SendPlain(*this, "RequestRefreshMerchant"); }

void ServerLayer::RequestClaimFreeDailyGold() { SendPlain(*this, "RequestClaimFreeDailyGold"); }

void ServerLayer::RequestClaimAdDailyGold() { SendPlain(*this, "RequestClaimAdDailyGold"); }
