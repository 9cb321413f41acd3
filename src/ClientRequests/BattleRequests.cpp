// The battle operations of the request layer: starting a campaign battle, a
// chosen level's battle, a boss hunt or the world-boss fight; finishing
// each; the extra reward after a battle; the revives with gems and after an
// ad. The starts hand the answer's battle to the battle's player manager;
// the others report it to the battle popup that asked.

#include <string>
#include <utility>
#include <vector>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "Engine/Uuid.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"

namespace {

using request::CallValues;

// Runs as the row's answer step. If the hook is unset the answer passes without a battle being
// started here.
void StartCampaign(const StartBattleResponse& answer, CallValues&) {
  if (const auto& start = ClientBattleHooks::Get().startBattle) start(answer.Battle);
}
// Boss hunt and world boss share this step, which uses the separate startBattleNoEvent hook
// instead of the campaign's startBattle.
void StartBoss(const StartBossHuntResponse& answer, CallValues&) {
  if (const auto& start = ClientBattleHooks::Get().startBattleNoEvent) start(answer.Battle);
}
// Puts the answer's battle where the callback values of the K::Battle rows are kept; the starts
// use K::None and hand their battle to a hook instead.
void ReportBattle(const FinishBattleResponse& answer, CallValues& values) { values.battle = answer.Battle; }

// The running battle's counters; unset (null) without a battle manager.
MapRef<std::string, int64_t> BattleCounters() {
  const auto& counters = ClientBattleHooks::Get().battleCounters;
  return counters ? counters() : nullptr;
}

// Shared by the three finishing operations, which differ only in the operation name. The counters
// are read here, at the moment of sending, so they must still describe the battle being finished.
void Finish(ServerLayer& layer, std::string_view operation, const std::string& battleID, int32_t result,
            ServerLayer::OnBattle onFinished) {
  FinishBattleRequest request;
  request.BattleID = battleID;
  request.Status = result;
  request.Tk = BattleCounters();
  // Get throws for a name without a row, so the names passed in this file must match the first
  // argument of a Row in BattleRows exactly.
  request::Run<FinishBattleResponse>(layer, ClientOperations::Get(operation), request, std::move(onFinished));
}

// For operations that need only the battle's id: Status, Tk and Mod keep the request record's
// defaults.
void FinishOnly(ServerLayer& layer, std::string_view operation, const std::string& battleID,
                ServerLayer::OnBattle onFinished) {
  FinishBattleRequest request;
  request.BattleID = battleID;
  request::Run<FinishBattleResponse>(layer, ClientOperations::Get(operation), request, std::move(onFinished));
}

}  // namespace

std::vector<ClientOperation> client_rows::BattleRows() {
  using namespace consts;
  using K = CallbackKind;
  // These lists name the parts of the player's data to save, in order. Campaign starts and the
  // campaign finish add PROP_BATTLE as a second list, while the campaign's extra reward and the
  // revives save the first list alone.
  const PropertyList battle = UserInfo::BATTLE_PROPS;
  const PropertyList boss{PROP_BOSSHUNT, PROP_BOSS_BATTLE};
  const PropertyList worldBoss{PROP_BOSSHUNT, PROP_WORLDBOSS, PROP_BOSS_BATTLE};
  // On casts the answer to the type given here without checking it, so it must be the response
  // type that the operation's request::Run call names.
  const AnswerStep campaign = AnswerStep::On<StartBattleResponse>(StartCampaign);
  const AnswerStep bossStart = AnswerStep::On<StartBossHuntResponse>(StartBoss);
  const AnswerStep report = AnswerStep::On<FinishBattleResponse>(ReportBattle);
  // The first name is the operation, the second the command it sends. They usually agree, but
  // RequestFinishBossHunt sends RequestFinishBossHuntBattle, so renaming one does not rename the
  // other.
  return {
      WithStep(Row("RequestStartBattle", "RequestStartBattle", K::None, {battle, {PROP_BATTLE}}), campaign),
      WithStep(Row("RequestStartCheatBattle", "RequestStartCheatBattle", K::None, {battle, {PROP_BATTLE}}), campaign),
      WithStep(Uncovered(Row("RequestFinishBattle", "RequestFinishBattle", K::Battle, {battle, {PROP_BATTLE}})),
               report),
      WithStep(Row("RequestExtraRewardBattle", "RequestExtraRewardBattle", K::Battle, {battle}), report),
      WithStep(Row("RequestHoiSinhBattle", "RequestHoiSinhBattle", K::Battle, {battle}), report),
      WithStep(Row("RequestHoiSinhAds", "RequestHoiSinhAds", K::Battle, {battle}), report),
      WithStep(Row("RequestStartBossHunt", "RequestStartBossHunt", K::None, {battle, boss}), bossStart),
      WithStep(Uncovered(Row("RequestFinishBossHunt", "RequestFinishBossHuntBattle", K::Battle, {battle, boss})),
               report),
      WithStep(Row("RequestExtraRewardBossBattle", "RequestExtraRewardBossHuntBattle", K::Battle, {battle, boss}),
               report),
      WithStep(Row("RequestStartWorldBoss", "RequestStartWorldBoss", K::None, {battle, worldBoss}), bossStart),
      WithStep(
          Uncovered(Row("RequestFinishWorldBoss", "RequestFinishWorldBossBattle", K::Battle, {battle, worldBoss})),
          report),
  };
}

void ServerLayer::RequestStartBattle() {
  StartBattleRequest request;
  request::Run<StartBattleResponse>(*this, ClientOperations::Get("RequestStartBattle"), request, OnDone());
}

// Answers with the same record as RequestStartBattle, so the same StartCampaign step starts the
// chosen level.
void ServerLayer::RequestStartCheatBattle(int32_t chapter, int32_t level) {
  StartCheatBattleRequest request;
  request.chapter = chapter;
  request.level = level;
  request::Run<StartBattleResponse>(*this, ClientOperations::Get("RequestStartCheatBattle"), request, OnDone());
}

void ServerLayer::RequestStartBossHunt(const std::string& bossType, const std::string& costType) {
  StartBossHuntRequest request;
  request.BossType = bossType;
  request.costType = costType;
  request::Run<StartBossHuntResponse>(*this, ClientOperations::Get("RequestStartBossHunt"), request, OnDone());
}

// Reuses the boss hunt's request and response records; the operation name selects the command and
// the wider save list that includes PROP_WORLDBOSS.
void ServerLayer::RequestStartWorldBoss(const std::string& costType) {
  StartBossHuntRequest request;
  // Always the world boss, whatever boss the caller shows.
  request.BossType = std::string(consts::BossTypeTheGioi);
  request.costType = costType;
  request::Run<StartBossHuntResponse>(*this, ClientOperations::Get("RequestStartWorldBoss"), request, OnDone());
}

// The tutorial step is logged for a lost battle as well, since the result is not looked at.
void ServerLayer::RequestFinishBattle(const std::string& battleID, int32_t result, OnBattle onFinished) {
  // Logged before the request, whatever its answer.
  if (battleID == consts::TutorialBattleId) AnalyticsManager::LogTutorialStep(0, kTutorialBattleStep);
  Finish(*this, "RequestFinishBattle", battleID, result, std::move(onFinished));
}

void ServerLayer::RequestFinishBossHunt(const std::string& battleID, int32_t result, OnBattle onFinished) {
  Finish(*this, "RequestFinishBossHunt", battleID, result, std::move(onFinished));
}

void ServerLayer::RequestFinishWorldBoss(const std::string& battleID, int32_t result, OnBattle onFinished) {
  Finish(*this, "RequestFinishWorldBoss", battleID, result, std::move(onFinished));
}

// Sends no result or counters.
void ServerLayer::RequestExtraRewardBattle(const std::string& battleID, OnBattle onFinished) {
  FinishOnly(*this, "RequestExtraRewardBattle", battleID, std::move(onFinished));
}

void ServerLayer::RequestExtraRewardBossBattle(const std::string& battleID, OnBattle onFinished) {
  FinishOnly(*this, "RequestExtraRewardBossBattle", battleID, std::move(onFinished));
}

// Builds its own request because FinishOnly has no way to pass Mod; Status and Tk stay at their
// defaults.
void ServerLayer::RequestHoiSinhBattle(const std::string& battleID, const std::string& mod, OnBattle onFinished) {
  FinishBattleRequest request;
  request.BattleID = battleID;
  request.Mod = mod;
  request::Run<FinishBattleResponse>(*this, ClientOperations::Get("RequestHoiSinhBattle"), request,
                                     std::move(onFinished));
}

void ServerLayer::RequestHoiSinhAds(const std::string& battleID, const std::string& mod, OnBattle onFinished) {
  WatchAdsRequest request;
  // A fresh random id for each call, so two requests for the same battle carry different ids.
  request.adsId = engine::Uuid::NewV4Text();
  // The ad request has general-purpose fields: param1 carries the battle and param2 the mod. Both
  // are strings, so swapping them would still compile.
  request.param1 = battleID;
  request.param2 = mod;
  // The request type differs from the other revive's, but the answer is the same record, which
  // lets both rows share ReportBattle.
  request::Run<FinishBattleResponse>(*this, ClientOperations::Get("RequestHoiSinhAds"), request,
                                     std::move(onFinished));
}
