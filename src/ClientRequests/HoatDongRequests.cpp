// The activity and claim operations of the request layer: a zombie of the
// zombie index, a day of a daily-reward offer, a day of the seven-day
// calendar, a level milestone, the current quest and the world-boss ranking
// reward are claimed; joining the world boss opens its lobby. The claims
// with a reward callback report the answer's reward on success and nothing
// otherwise, so that the caller shows a reward only when it gets one. The
// two mail operations send nothing: the local server keeps no mail.

#include <string>
#include <utility>
#include <vector>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ActivityOperations.h"

namespace {

using request::CallValues;

template <class Response>
void ReportCard(const Response& answer, CallValues& values) {
  values.card = answer.reward;
}

void OpenLobby(const JoinWorldBossResponse& answer, CallValues&) { ClientPopups::ShowWorldBossLobby(answer.group); }

template <class Response>
void Claim(ServerLayer& layer, std::string_view operation, ServerLayer::OnCard onFinished) {
  GIDRequest request;
  request::Run<Response>(layer, ClientOperations::Get(operation), request, std::move(onFinished));
}

}  // namespace

std::vector<ClientOperation> client_rows::HoatDongRows() {
  using namespace consts;
  using K = CallbackKind;
  return {
      Row("RequestClaimZomDex", "RequestClaimZomDex", K::Done, {{PROP_GAMER, PROP_MATERIALS, PROP_ZOMDEX}}),
      Row("RequestClaimDailyRewardOffer", "RequestClaimDailyRewardOffer", K::Done,
          {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG, PROP_DAILY_OFFERS}}),
      WithStep(Row("RequestClaimBayNgay", "RequestClaimBayNgay", K::Card, {{PROP_GAMER, PROP_MATERIALS, PROP_BAYNGAY}}),
               AnswerStep::On<ClaimBayNgayResponse>(ReportCard)),
      WithStep(Row("RequestClaimGrowUp", "RequestClaimGrowUp", K::Card, {{PROP_GAMER, PROP_MATERIALS, PROP_GROWNUP}}),
               AnswerStep::On<ClaimGrowUpResponse>(ReportCard)),
      WithStep(Row("RequestClaimQuest", "RequestClaimQuest", K::Card, {{PROP_GAMER, PROP_MATERIALS, PROP_QUEST}}),
               AnswerStep::On<ClaimQuestResponse>(ReportCard)),
      WithStep(Row("RequestJoinBossTheGioi", "RequestJoinWorldBoss", K::None,
                   {{PROP_GAMER, PROP_BUILDINGS, PROP_WORLDBOSS}}),
               AnswerStep::On<JoinWorldBossResponse>(OpenLobby)),
      WithStep(Row("RequestClaimWorldBoss", "RequestClaimWorldBoss", K::Card,
                   {{PROP_GAMER, PROP_MATERIALS, PROP_BUILDINGS, PROP_WORLDBOSS}}),
               AnswerStep::On<ClaimWorldBossResponse>(ReportCard)),
  };
}

void ServerLayer::RequestClaimZomDex(const std::string& zomName, OnDone onFinished) {
  ClaimZomDexRequest request;
  request.zomName = zomName;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("RequestClaimZomDex"), request, std::move(onFinished));
}

void ServerLayer::RequestClaimDailyRewardOffer(const std::string& packageName, int32_t idx, OnDone onFinished) {
  ClaimDailyOfferRewardRequest request;
  request.packageName = packageName;
  request.idx = idx;
  request::Run<ClaimDailyOfferRewardResponse>(*this, ClientOperations::Get("RequestClaimDailyRewardOffer"), request,
                                              std::move(onFinished));
}

void ServerLayer::RequestClaimMail(const Ref<MailData>&, OnDone) {}

void ServerLayer::RequestCloseMailBox(OnDone) {}

void ServerLayer::RequestClaimBayNgay(int32_t idx, OnCard onFinished) {
  ClaimBayNgayRequest request;
  request.dayIdx = idx;
  request::Run<ClaimBayNgayResponse>(*this, ClientOperations::Get("RequestClaimBayNgay"), request,
                                     std::move(onFinished));
}

void ServerLayer::RequestClaimGrowUp(const std::string& grownUp, const std::string& tier, int32_t idx,
                                     OnCard onFinished) {
  ClaimGrowUpRequest request;
  request.grownUp = grownUp;
  request.tier = tier;
  request.idx = idx;
  request::Run<ClaimGrowUpResponse>(*this, ClientOperations::Get("RequestClaimGrowUp"), request,
                                    std::move(onFinished));
}

void ServerLayer::RequestClaimQuest(OnCard onFinished) {
  Claim<ClaimQuestResponse>(*this, "RequestClaimQuest", std::move(onFinished));
}

void ServerLayer::RequestJoinBossTheGioi() {
  GIDRequest request;
  request::Run<JoinWorldBossResponse>(*this, ClientOperations::Get("RequestJoinBossTheGioi"), request, OnDone());
}

void ServerLayer::RequestClaimWorldBoss(OnCard onFinished) {
  Claim<ClaimWorldBossResponse>(*this, "RequestClaimWorldBoss", std::move(onFinished));
}
