// The boss hunt (boss type ThoRen, battle mode 100): a battle against the
// boss of the player's boss level, a few free runs a day, then runs after
// an ad or for gems. RequestStartBossHunt spends a run and builds the
// battle; RequestFinishBossHuntBattle closes it, pays the win or loss
// reward and raises the boss level after a win;
// RequestExtraRewardBossHuntBattle pays a finished boss battle's reward a
// second time after an ad (world-boss battles included). Boss battles live
// in the boss-battle table (BossBattleUI).
//
// Every check runs before a run or gems are spent. The world boss has its
// own start and finish (WorldBossHandlers.cpp): these two refuse it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/GameServer/BattleSupport.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

using namespace battle_rules;

namespace {

// Entries of a boss's rewards list.
constexpr std::size_t kWinReward = 0;
constexpr std::size_t kLossReward = 1;

// The boss's reward of that entry, or null when the list lacks it.
Ref<CardReward> BossReward(const BossHuntConfig& config, std::size_t entry) {
  if (!config.rewards || entry >= config.rewards->size()) return nullptr;
  return (*config.rewards)[entry];
}

}  // namespace

// RequestStartBossHunt: one run of the boss type BossType (the free run
// first; else an ad run, paid with GetModeEntryCost gems first when costType
// is GEM_CARD) against the boss of the player's boss level.
// Loads UserInfo.BATTLE_PROPS and the player's BossHunt rows.
// Refusals (INVALID_REQUEST): msg_unavailable without the boss type's run
// row, and for the world boss's type; msg_missing_boss for an empty boss
// configuration, one without its win and loss rewards, or a boss level
// without its level; msg_no_runs_left; msg_not_enough_gems. Without the
// lamp building: the fixed LampBuildingMissingText (DISPLAY_MESSAGE). A boss
// type without configuration fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestStartBossHunt(const std::string& data) {
  return ServeRequest<command::RequestStartBossHunt>(
      data, [](const StartBossHuntRequest& request, StartBossHuntResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        info->BossHunt = BossHuntUI::GetAll(info->GID);
        const std::string bossType(TextOf(request.BossType));
        const Ref<BossHuntData> runs = FindBossRuns(*info, bossType);
        if (!runs || bossType == consts::BossTypeTheGioi)
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgUnavailable, request.lang);

        const Ref<BossHuntConfig> config = BossConfig(bossType);
        if (!config || !BossReward(*config, kWinReward) || !BossReward(*config, kLossReward))
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgMissingBoss, request.lang);
        const Ref<LevelConfig> level =
            ConfigManager::GetLevelConfig(BossLevelName(bossType, TextOf(config->GetLevelName(runs->level))));
        if (!level) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgMissingBoss, request.lang);

        const bool freeRun = runs->freeNumToday >= 1;
        const bool paidInGems = !freeRun && TextOf(request.costType) == CardReward::GEM_CARD;
        const int32_t cost = paidInGems ? ConfigManager::GetModeEntryCost(bossType) : 0;
        if (!freeRun) {
          if (runs->adNumToday < 1)
            return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNoRunsLeft, request.lang);
          if (paidInGems && (!info->Gamer || info->Gamer->Gem < cost))
            return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGems, request.lang);
        }
        const Ref<BuildingData> lamp = FindLampBuilding(*info);
        if (!lamp) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::LampBuildingMissingText});
        const ThanDenConfig& lampConfig = LampConfig();

        // Nothing is refused past this point.
        SpendBossRun(*info, runs, freeRun, paidInGems, cost, bossType);

        const auto mode = static_cast<BattleMod>(config->bossType);
        const std::optional<QuestType> playQuest =
            mode == BattleMod::ThoRen ? std::optional(QuestType::PlayThoRen) : std::nullopt;
        const Ref<BattleData> stored =
            OpenBossBattle(info, mode, runs->level, *level, *config, *lamp, lampConfig, playQuest, runs->playCount);

        response.UInfo = info;
        response.Battle = stored;
        return engine::ToJson(response);
      });
}

// RequestFinishBossHuntBattle: closes the player's open boss-hunt battle
// with the client's Status and tallies: a win (1) pays the boss's win
// reward and raises the boss level (up to the last stat scale); a loss (2)
// pays the loss reward; any other status pays nothing. The reward also
// joins the rewarded-ad chest. Then the tallies (AfterBattleUpdate) and the
// offer list.
// Loads UserInfo.BATTLE_PROPS (and BossHunt after a win).
// Refusals: msg_invalid_request (INVALID_REQUEST) for Status 0, an empty,
// unknown or another player's battle id, a world-boss battle or an empty
// boss configuration; msg_already_finished (DISPLAY_MESSAGE) for a battle
// no longer open.
std::string FakeGameServer::RequestFinishBossHuntBattle(const std::string& data) {
  return ServeRequest<command::RequestFinishBossHuntBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        const BossBattleToFinish found = FindBossBattleToFinish(request, /*worldBoss=*/false);
        if (found.refusal) return Refuse(response, *found.refusal);
        const Ref<UserInfo>& info = found.info;
        const Ref<BattleData>& battle = found.battle;
        const std::string& bossName = found.bossName;
        const Ref<BossHuntConfig>& config = found.config;

        battle->Status = request.Status;
        battle->tk = request.Tk ? request.Tk : NewMap<std::string, int64_t>();
        Ref<CardReward> reward;
        if (request.Status == 1) {
          reward = BossReward(*config, kWinReward);
          info->BossHunt = BossHuntUI::GetAll(info->GID);
          if (const Ref<BossHuntData> runs = FindBossRuns(*info, bossName)) {
            const auto scales = static_cast<int64_t>(config->scaleStats ? config->scaleStats->size() : 0);
            if (runs->level < scales - 1) runs->level += 1;
            BossHuntUI::Update(runs);
          }
        } else if (request.Status == 2) {
          reward = BossReward(*config, kLossReward);
        }
        battle->reward = reward ? New<CardReward>(*reward) : nullptr;
        if (battle->reward) AddToAdChest(info->GID, *battle->reward);
        BossBattleUI::SetStatus(*battle->ID, battle->Status);
        BossBattleUI::SetReward(battle);
        if (battle->reward)
          PayBattleReward(info, *battle->reward, bossName, std::string(consts::BossPayoutLabelPrefix) + bossName);

        battle_rules::AfterBattleUpdate(battle, info);
        info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);

        response.UInfo = info;
        response.Battle = battle;
        return engine::ToJson(response);
      });
}

// RequestExtraRewardBossHuntBattle: a finished boss battle, won or lost
// (Status 1 or 2; boss hunt and world boss alike), pays its reward once more
// (taken back out of the rewarded-ad chest first) and moves to Status 3;
// the offer list is rebuilt.
// Loads UserInfo.BATTLE_PROPS.
// Refusals: msg_invalid_request (INVALID_REQUEST) for an empty, unknown or
// another player's battle id and a battle still open (or of another
// status); msg_already_finished (DISPLAY_MESSAGE) once the extra reward was
// taken.
std::string FakeGameServer::RequestExtraRewardBossHuntBattle(const std::string& data) {
  return ServeRequest<command::RequestExtraRewardBossHuntBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        if (IsNullOrEmpty(request.BattleID)) return Refuse(response, InvalidRequest(request.lang));
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        const Ref<BattleData> battle = BossBattleUI::Get(*request.BattleID);
        if (!battle || battle->GID != request.GID) return Refuse(response, InvalidRequest(request.lang));
        if (battle->Status == 3)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgAlreadyFinished, request.lang);
        if (battle->Status != 1 && battle->Status != 2) return Refuse(response, InvalidRequest(request.lang));

        battle->Status = 3;
        BossBattleUI::SetStatus(*battle->ID, battle->Status);
        if (battle->reward) {
          const std::string bossName = ModeName(battle->Mod);
          TakeFromAdChest(info->GID, *battle->reward);
          PayBattleReward(info, *battle->reward, bossName, std::string(consts::BossExtraRewardLabelPrefix) + bossName);
        }
        info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);

        response.UInfo = info;
        response.Battle = battle;
        return engine::ToJson(response);
      });
}
