// The farm and kitchen operations of the request layer: plots unlocked,
// planted, watered and harvested, seeds bought with gems or after an ad,
// the farm's pests collected, the water bottle refilled, and cooking a dish.
// Planting and watering hand the slot of the call back in every outcome, so
// that the farm finds the plot it asked about; cooking can change the combat
// power.

#include <string>
#include <utility>
#include <vector>

#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Operations/FarmOperations.h"

namespace {

// The slot travels twice: in the request body for the server, and in CallValues for a callback
// that reports a slot. Callback stays a template parameter because both OnSlot and OnUserInfo
// methods come through here. The request's Name is left unset, so an operation that needs it
// cannot use this helper.
template <class Response, class Callback>
void SendSlot(ServerLayer& layer, std::string_view operation, int32_t slot, Callback onFinished) {
  FarmPlantRequest request;
  request.Slot = slot;
  request::Run<Response>(layer, ClientOperations::Get(operation), request, std::move(onFinished),
                         request::CallValues{.slot = slot});
}

}  // namespace

std::vector<ClientOperation> client_rows::FarmRows() {
  using namespace consts;
  using K = CallbackKind;
  // Shared by the four plot rows: changing this list changes what planting, watering, harvesting
  // and unlocking save. The seeds list below adds PROP_PROGRESS for the pests and the two seed
  // purchases.
  const PropertyList plot{PROP_GAMER, PROP_MATERIALS, PROP_FARM};
  const PropertyList seeds{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM};
  // The callback kind of a row has to agree with the callback type of its method below: K::Slot
  // with OnSlot, K::UserInfo with OnUserInfo, K::Claim with OnClaim. The first argument is the
  // name that the methods pass to ClientOperations::Get, so renaming a row means changing its
  // method too.
  return {
      Row("RequestPlantFarm", "RequestPlantFarm", K::Slot, {plot}),
      Row("RequestWaterFarm", "RequestWaterFarm", K::Slot, {plot}),
      Row("RequestGatLuaFarm", "RequestGatLuaFarm", K::UserInfo, {plot}),
      Row("RequestUnlockFarm", "RequestUnlockFarm", K::UserInfo, {plot}),
      Row("RequestGetAFKBug", "RequestGetAFKBug", K::UserInfo, {seeds}),
      Row("RequestMuaHatGem", "RequestMuaHatGem", K::Claim, {seeds}),
      Row("RequestMuaHatAds", "RequestMuaHatAds", K::Claim, {seeds}),
      WithPowerPopup(Row("RequestNauAn", "RequestNauAn", K::UserInfo,
                         {{PROP_GAMER, PROP_ITEMS, PROP_HEROES, PROP_PETS, PROP_MATERIALS, PROP_PROGRESS, PROP_DANHHIEU}})),
      Row("RequestRefillBinhNuoc", "RequestRefillBinhNuoc", K::UserInfo,
          {{PROP_GAMER, PROP_GTTG, PROP_MATERIALS, PROP_COUNTERS}}),
  };
}

// Written out rather than sent through SendSlot because the seed must go into the request as well.
void ServerLayer::RequestPlantFarm(int32_t slot, const std::string& seed, OnSlot onFinished) {
  FarmPlantRequest request;
  request.Slot = slot;
  request.Name = seed;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestPlantFarm"), request, std::move(onFinished),
                                 request::CallValues{.slot = slot});
}

void ServerLayer::RequestWaterFarm(int32_t slot, OnSlot onFinished) {
  SendSlot<UserInfoResponse>(*this, "RequestWaterFarm", slot, std::move(onFinished));
}

void ServerLayer::RequestGatLuaFarm(int32_t slot, OnUserInfo onFinished) {
  SendSlot<UserInfoResponse>(*this, "RequestGatLuaFarm", slot, std::move(onFinished));
}

void ServerLayer::RequestUnlockFarm(int32_t slot, OnUserInfo onFinished) {
  SendSlot<UserInfoResponse>(*this, "RequestUnlockFarm", slot, std::move(onFinished));
}

// Reuses the slot request of the farm. The combat-power popup is not started here: it comes from
// the WithPowerPopup mark on the row.
void ServerLayer::RequestNauAn(int32_t slot, OnUserInfo onFinished) {
  SendSlot<UserInfoResponse>(*this, "RequestNauAn", slot, std::move(onFinished));
}

// Neither slot nor seed is set: the operation alone says what is asked for.
void ServerLayer::RequestGetAFKBug(OnUserInfo onFinished) {
  FarmPlantRequest request;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestGetAFKBug"), request, std::move(onFinished));
}

void ServerLayer::RequestMuaHatGem(OnClaim onFinished) {
  FarmPlantRequest request;
  request::Run<ClaimRrewardResponse>(*this, ClientOperations::Get("RequestMuaHatGem"), request, std::move(onFinished));
}

// The only method of this group that sends a WatchAdsRequest, since the ad's id has to travel with
// the purchase.
void ServerLayer::RequestMuaHatAds(const std::string& adsId, OnClaim onFinished) {
  WatchAdsRequest request;
  request.adsId = adsId;
  request::Run<ClaimRrewardResponse>(*this, ClientOperations::Get("RequestMuaHatAds"), request, std::move(onFinished));
}

void ServerLayer::RequestRefillBinhNuoc(OnUserInfo onFinished) {
  GIDRequest request;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestRefillBinhNuoc"), request,
                                 std::move(onFinished));
}
