// The hero, idle-reward, lamp and item operations of the request layer:
// heroes chosen and bought, the idle reward read and claimed, the lamp
// rubbed once or many times, its experience bought, its upgrade started and
// skipped with gems or after an ad, the auto-rub settings stored, and items
// equipped, sold and sold automatically.
//
// The two rubs share one throttle on the engine's real-time clock, and a
// rub's answer is shown no sooner than LampRubInterval after it was sent:
// the lamp's animation plays meanwhile. Its saves are asked for at once, so
// after a delayed reveal they come before the merge.

#include <string>
#include <utility>
#include <vector>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "Engine/Log.h"
#include "Engine/Time.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "Utils/PelkoUtils.h"

namespace {

using request::CallValues;

// The idle reward of a claim: the first reward of the idle-reward source,
// else the first reward; none without rewards.
void PickIdleReward(const UserInfoResponse& answer, CallValues& values) {
  // Leaves values.reward untouched when there is nothing to pick from. The empty check also guards
  // the front() call at the end, which needs at least one element.
  if (!answer.UInfo || !answer.UInfo->Rewards || answer.UInfo->Rewards->empty()) return;
  const auto& rewards = *answer.UInfo->Rewards;
  // The first match wins, and null entries are passed over. With sources [other, AfkRewardSource,
  // AfkRewardSource] the second entry is reported.
  for (const Ref<GeneralReward>& reward : rewards)
    if (reward && reward->Source == consts::AfkRewardSource) {
      values.reward = reward;
      return;
    }
  values.reward = rewards.front();
}

// The parameter carries the number of items shown: OnLampDrawn passes the list's size for several
// items and 1 for a single one.
void LogLampDraw(int64_t items) {
  AnalyticsManager::LogEvent(ServerLayer::kLampDrawEvent,
                             {AnalyticsParameter::Int(ServerLayer::kLampDrawItemsParam, items)});
}

// Returns a pointer into ConfigManager's table, not a copy, so the caller must neither free it nor
// keep it past a change of that table. Null means that the table is not there or has no such name.
// OnLampDrawn hands this function on as its lookup.
const CauHinhTrangBi* ItemDef(std::string_view name) {
  if (!ConfigManager::ItemDefs) return nullptr;
  const auto it = ConfigManager::ItemDefs->find(std::string(name));
  return it == ConfigManager::ItemDefs->end() ? nullptr : &it->second;
}

// Sends a rub unless one was sent less than LampRubInterval ago.
void RubLamp(ServerLayer& layer, std::string_view operation) {
  const ClientOperation& op = ClientOperations::Get(operation);
  GIDRequest request;
  // Called by hand because this path uses SendToServer directly, like the other senders here that
  // do not go through request::Run.
  request.UpdateGIDData();
  const double sentAt = engine::Time::realtimeSinceStartup();
  // The comparison is strict: after a rub at 10.0 s, the next one goes out from exactly 10.0 +
  // LampRubInterval on. A refused rub returns before the time is stored, so tapping quickly does
  // not lengthen the wait.
  if (layer.lastLampRubTime + ServerLayer::LampRubInterval > sentAt) return;
  // Stored before sending, so a rub that later fails still counts for the throttle.
  layer.lastLampRubTime = sentAt;
  // The answer can come after the layer is gone, so the handlers hold it weakly and ask again
  // before each use.
  engine::WeakRef<ServerLayer> host(&layer);
  // The command and the save lists are copied into the handler, which therefore does not depend on
  // the reference op once this function has returned. The failure handler is empty because a rub
  // has no callback to report to.
  layer.SendToServer(
      op, engine::ToJson(request),
      [host, sentAt, command = std::string(op.command), saves = op.lists](const std::string& text) {
        const Ref<UserInfoResponse> answer = request::ParseAnswer<UserInfoResponse>(command, text);
        // A refused answer ends here: nothing is revealed and no save is asked for.
        if (!ServerLayer::CheckResponse(answer.get())) return;
        const double elapsed = engine::Time::realtimeSinceStartup() - sentAt;
        ServerLayer* layer = host.get();
        // Resolves the layer once more when it runs, since the layer may disappear during the
        // delay. The captured answer keeps the response alive until then.
        const auto reveal = [host, answer] {
          if (ServerLayer* l = host.get()) l->OnLampDrawn(answer);
        };
        // Waits only for the rest of the interval: an answer after 0.3 s is revealed
        // LampRubInterval - 0.3 s later. DoAction is called only with a live layer and an early
        // answer. If the action is not running afterwards, later is false and the next line
        // reveals at once, so the draw is not lost.
        const bool later = layer && elapsed <= ServerLayer::LampRubInterval &&
                           PelkoUtils::DoAction(layer, reveal, ServerLayer::LampRubInterval - static_cast<float>(elapsed),
                                                true)
                               .running();
        if (!later && layer) layer->OnLampDrawn(answer);
        // RequestSave needs no layer object, so the saves are asked for even if the layer has gone
        // and nothing can be revealed.
        for (const PropertyList& props : saves) ServerLayer::RequestSave(props);
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace

std::vector<ClientOperation> client_rows::ItemRows() {
  using namespace consts;
  using K = CallbackKind;
  // Shared by the four rows that buy experience, start the upgrade or skip it. The two rubs write
  // out longer lists of their own, so a property added here does not reach them.
  const PropertyList lamp{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS};
  const PropertyList idle{PROP_GAMER, PROP_PROGRESS, PROP_AFK};
  // The first argument is the key the methods look up, the second the command. They differ for
  // EquipItem and SellItem, whose methods must pass the short name.
  return {
      Row("RequestSelectHero", "RequestSelectHero", K::Finished, {{PROP_GAMER, PROP_HEROES}}),
      Row("RequestBuyHero", "RequestBuyHero", K::Finished, {{PROP_GAMER, PROP_HEROES, PROP_DANHHIEU}}),
      Row("RequestGetAFKReward", "RequestGetAFKReward", K::Finished, {idle}),
      WithStep(Row("RequestClaimAFKReward", "RequestClaimAFKReward", K::Reward, {idle}),
               AnswerStep::On<UserInfoResponse>(PickIdleReward)),
      Row("RequestBuyEXPThanDen", "RequestBuyEXPThanDen", K::Finished, {lamp}),
      Row("RequestNangCapThanDen", "RequestNangCapThanDen", K::Finished, {lamp}),
      Row("RequestSkipUpgradeThanDenByGem", "RequestSkipUpgradeThanDenByGem", K::Finished, {lamp}),
      Row("RequestSkipUpgradeThanDenByAds", "RequestSkipUpgradeThanDenByAds", K::Finished, {lamp}),
      WithPowerPopup(Row("EquipItem", "RequestEquipItem", K::Finished, {{PROP_GAMER, PROP_ITEMS}})),
      Row("SellItem", "RequestSellItem", K::Finished, {{PROP_GAMER, PROP_ITEMS, PROP_GTTG}}),
      // The rubs: their own road (RubLamp), revealed by OnLampDrawn.
      Row("RequestXoaThanDen", "RequestXoaThanDen", K::None,
          {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_TICHLUY}}),
      Row("RequestXoaNhieuThanDen", "RequestXoaNhieuThanDen", K::None,
          {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_AUTO_XOA_DEN, PROP_TICHLUY}}),
      Row("RequestUpdateAutoXoaDen", "RequestUpdateAutoXoaDen", K::None, {{PROP_GAMER, PROP_AUTO_XOA_DEN}}),
      Row("RequestAutoSellItem", "RequestAutoSellItem", K::Done, {{PROP_GAMER, PROP_GTTG, PROP_ITEMS, PROP_AUTO_XOA_DEN}}),
  };
}

namespace {

// Callback is open because the methods below pass OnFinished, OnReward and OnDone; each has to fit
// the callback kind of its row.
template <class Request, class Callback>
void RunUserInfo(ServerLayer& layer, std::string_view operation, Request& request, Callback onFinished) {
  request::Run<UserInfoResponse>(layer, ClientOperations::Get(operation), request, std::move(onFinished));
}

// For operations that need no fields beyond those of GIDRequest and report through OnFinished.
void SimpleRequest(ServerLayer& layer, std::string_view operation, ServerLayer::OnFinished onFinished) {
  GIDRequest request;
  RunUserInfo(layer, operation, request, std::move(onFinished));
}

}  // namespace

void ServerLayer::RequestSelectHero(const std::string& heroName, OnFinished onFinished) {
  SelectHeroRequest request;
  request.HName = heroName;
  RunUserInfo(*this, "RequestSelectHero", request, std::move(onFinished));
}

void ServerLayer::RequestBuyHero(const std::string& heroName, OnFinished onFinished) {
  BuyHeroRequest request;
  request.HName = heroName;
  RunUserInfo(*this, "RequestBuyHero", request, std::move(onFinished));
}

void ServerLayer::RequestGetAFKReward(OnFinished onFinished) {
  SimpleRequest(*this, "RequestGetAFKReward", std::move(onFinished));
}

// The data goes out with the request, but the reward given to onFinished is taken from the answer
// by PickIdleReward, the step on this operation's row.
void ServerLayer::RequestClaimAFKReward(const Ref<AFKRewardData>& data, OnReward onFinished) {
  ClaimAFKRewardResquest request;
  request.afkRewardData = data;
  RunUserInfo(*this, "RequestClaimAFKReward", request, std::move(onFinished));
}

void ServerLayer::RequestBuyEXPThanDen(OnFinished onFinished) {
  SimpleRequest(*this, "RequestBuyEXPThanDen", std::move(onFinished));
}

void ServerLayer::RequestNangCapThanDen(OnFinished onFinished) {
  SimpleRequest(*this, "RequestNangCapThanDen", std::move(onFinished));
}

void ServerLayer::RequestSkipUpgradeThanDenByGem(OnFinished onFinished) {
  SimpleRequest(*this, "RequestSkipUpgradeThanDenByGem", std::move(onFinished));
}

void ServerLayer::RequestSkipUpgradeThanDenByAds(OnFinished onFinished) {
  SimpleRequest(*this, "RequestSkipUpgradeThanDenByAds", std::move(onFinished));
}

void ServerLayer::EquipItem(const std::string& itemID, int32_t slot, OnFinished onFinished) {
  EquipItemRequest request;
  request.ItemID = itemID;
  request.Slot = slot;
  RunUserInfo(*this, "EquipItem", request, std::move(onFinished));
}

// Shares the request type of EquipItem but sets only the item's id; Slot keeps its default.
void ServerLayer::SellItem(const std::string& itemID, OnFinished onFinished) {
  EquipItemRequest request;
  request.ItemID = itemID;
  RunUserInfo(*this, "SellItem", request, std::move(onFinished));
}

void ServerLayer::RequestXoaThanDen() { RubLamp(*this, "RequestXoaThanDen"); }

// Differs from the single rub only in the operation. OnLampDrawn tells one item from several by
// counting them, not by knowing which rub was sent.
void ServerLayer::RequestXoaNhieuThanDen() { RubLamp(*this, "RequestXoaNhieuThanDen"); }

// Has no callback: the answer is merged and nothing is reported to the caller.
void ServerLayer::RequestUpdateAutoXoaDen(const Ref<AutoXoaDenData>& autoData) {
  UpdateAutoXoaDenDataRequest request;
  request.data = autoData;
  request::SendAndMerge(*this, ClientOperations::Get("RequestUpdateAutoXoaDen"), request);
}

void ServerLayer::RequestAutoSellItem(OnDone onFinished) {
  GIDRequest request;
  RunUserInfo(*this, "RequestAutoSellItem", request, std::move(onFinished));
}

// Merges a rub's answer and shows the result. It runs either straight from the answer handler or
// after the delay, so it looks up the client afresh.
void ServerLayer::OnLampDrawn(const Ref<UserInfoResponse>& answer) {
  GameClient* client = GameClient::instance();
  if (!client || !answer) return;
  // Must come before the items are read: they are taken from the client's merged UserInfo, not
  // from the answer.
  client->ApplyServerAnswer(answer->UInfo);
  if (!client->UserInfo) return;
  const ListRef<Ref<ItemData>> items = client->UserInfo->GetListNonEquipItems();
  // Three unequipped items open the list and log 3. One item, an empty list or no list falls
  // through to the single-item path.
  if (items && items->size() > 1) {
    ClientPopups::ShowItemList(items);
    LogLampDraw(static_cast<int64_t>(items->size()));
    return;
  }
  // Passed in empty for GetNonEquipmentItem to fill, then shown beside the drawn item.
  Ref<ItemData> worn;
  const Ref<ItemData> item = client->UserInfo->GetNonEquipmentItem(worn, ItemDef);
  // Without an item there is no popup and no event either, so the log counts only draws that were
  // shown.
  if (!item) return;
  ClientPopups::ShowEquipment(worn, item, false);
  LogLampDraw(1);
}
