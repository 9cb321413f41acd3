// The stamina purchases of the request layer: stamina bought with gems or
// after an ad. Their callback takes no arguments and runs in every outcome:
// the out-of-stamina popup only goes on.

#include <utility>
#include <vector>

#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "ShareClientServer/GameConstants.h"

std::vector<ClientOperation> client_rows::GamerRows() {
  using namespace consts;
  const PropertyList stamina{PROP_GAMER, PROP_MATERIALS, PROP_GTTG};
  return {
      Row("RequestPurchaseTheLucByGem", "RequestPurchaseTheLucByGem", CallbackKind::Done, {stamina}),
      Row("RequestPurchaseTheLucByAd", "RequestPurchaseTheLucByAd", CallbackKind::Done, {stamina}),
  };
}

void ServerLayer::RequestPurchaseTheLucByGem(OnDone onFinished) {
  GIDRequest request;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestPurchaseTheLucByGem"), request,
                                 std::move(onFinished));
}

void ServerLayer::RequestPurchaseTheLucByAd(OnDone onFinished) {
  GIDRequest request;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestPurchaseTheLucByAd"), request,
                                 std::move(onFinished));
}
