// The campaign battles: RequestStartBattle builds the battle of the player's
// current chapter and level and charges energy; RequestStartCheatBattle
// starts any chapter and level (the developer level-select screen);
// RequestFinishBattle closes a battle with the client's result, advances the
// campaign, pays the reward and applies the battle's tallies;
// RequestHoiSinhBattle / RequestHoiSinhAds grant the one revive of an open
// battle for gems or after an ad; RequestExtraRewardBattle pays a won
// battle's reward a second time after an ad. The boss-hunt and world-boss
// battles are in BossHuntHandlers.cpp and WorldBossHandlers.cpp; this file
// registers all of them.
//
// Every check runs before anything is spent or stored, so a refused start
// keeps the player's energy, tutorial step and progress. Refusals are
// INVALID_REQUEST with a localised text unless said otherwise; an already
// finished battle and too few gems for a revive are DISPLAY_MESSAGE.
//
// Battle status: 0 open, 1 won, any other value the client sends a loss, 3
// won and its extra reward taken.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/GameServer/BattleSupport.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

using namespace battle_rules;

namespace {

// Lamp tickets shown and paid for the tutorial battle, and paid for a lost
// campaign battle.
constexpr int64_t kTutorialLampTickets = 2;
constexpr int64_t kLossLampTickets = 3;
// The tutorial step a campaign start raises a lower step to, and the one a
// finished tutorial battle raises step 0 (or below) to.
constexpr int32_t kTutStepAfterFirstStart = 5;
constexpr int32_t kTutStepAfterTutorial = 1;
// The lifetime counter that records the tutorial battle's paid reward.
constexpr std::string_view kTutorialRewardCounter = "TutorialBattleRewarded";

// The chapter's configuration; a chapter past the configured ones is a
// failure of the request.
Ref<ChapterConfig> ChapterOf(int32_t chapter) {
  Ref<ChapterConfig> config = ConfigManager::Chapters ? ConfigManager::Chapters->GetChapter(chapter) : nullptr;
  if (!config) throw std::runtime_error("no configuration for chapter " + std::to_string(chapter));
  return config;
}

int32_t LevelCount(const ChapterConfig& chapter) {
  return static_cast<int32_t>(std::min<std::size_t>(ConfigArrays::SizeOf(chapter.Levels), INT32_MAX));
}

// A level index held to the chapter's levels (0 for a chapter without any).
int32_t ClampLevel(int32_t level, const ChapterConfig& chapter) {
  return std::clamp(level, 0, std::max(LevelCount(chapter) - 1, 0));
}

Ref<GTTG> FindEnergy(const UserInfo& info) {
  if (!info.GTTGs) return nullptr;
  for (const Ref<GTTG>& value : *info.GTTGs)
    if (value && table_rows::NameEquals(value->Name, consts::StaminaName)) return value;
  return nullptr;
}

bool IsBlank(const Text& text) {
  return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// What starts a campaign battle: the player's level or a chosen one.
struct CampaignStart {
  int32_t chapter = 0;  // 1 when negative
  int32_t level = 0;    // not yet clamped
  bool chargeEnergy = true;
  // The developer start: the progress is set to these (as requested).
  bool setProgress = false;
  int32_t rawChapter = 0;
  int32_t rawLevel = 0;
};

// Both campaign starts: every check, then the energy, the tutorial step, the
// progress of a developer start and the new battle record.
std::string StartCampaign(const GIDRequest& request, StartBattleResponse& response, const Ref<UserInfo>& info,
                          const CampaignStart& start) {
  const Ref<ChapterConfig> chapter = ChapterOf(start.chapter);
  const int32_t level = ClampLevel(start.level, *chapter);
  const Text* levelName = ConfigArrays::Clamped(chapter->Levels, level);

  Ref<GTTG> energy;
  const int32_t cost = start.chargeEnergy ? ConfigManager::GetBattleEnergyCost() : 0;
  if (cost > 0) {
    energy = FindEnergy(*info);
    if (!energy || energy->Val < cost)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughEnergy, request.lang);
  }
  const Ref<LevelConfig> levelConfig = levelName && *levelName ? ConfigManager::GetLevelConfig(**levelName) : nullptr;
  if (!levelConfig) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgMissingLevel, request.lang);
  const Ref<BuildingData> lamp = FindLampBuilding(*info);
  if (!lamp) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::LampBuildingMissingText});
  const ThanDenConfig& lampConfig = LampConfig();

  // Nothing is refused past this point.
  if (energy) {
    energy->Val -= cost;
    GTTGUI::UpdateValue(energy);
  }
  if (info->Gamer && info->Gamer->TutStep < kTutStepAfterFirstStart) {
    info->Gamer->TutStep = kTutStepAfterFirstStart;
    GamerUI::SetTutStep(info->GID, kTutStepAfterFirstStart);
  }
  if (start.setProgress) info->Progress = ProgressUI::Set(info->GID, start.rawChapter, start.rawLevel);

  const Ref<BattleData> battle = BattleUI::New(info->GID);
  battle->map = levelConfig->mapEnv;
  battle->ChapID = start.chapter;
  battle->LvlIdx = level;
  battle->Status = 0;
  battle->bTime = levelConfig->playTime;
  FillPlayerSide(*battle, *info, *lamp, lampConfig);
  battle->luotHS = 0;
  battle->chiSoQuai = MonsterMods(ConfigArrays::ClampedOr<int32_t>(chapter->Stats, level, 100000));
  battle->waves = BattleWaves(levelConfig->waves);
  battle->reward = levelConfig->reward ? New<CardReward>(*levelConfig->reward) : nullptr;

  response.UInfo = info;
  response.Battle = BattleUI::Create(info->GID, BattleMod::Normal, battle);
  return engine::ToJson(response);
}

// The tutorial battle's finish: the player's first chapter begins. Refused
// once the player has reached a chapter, and once its reward was paid (a
// lifetime counter: it is paid once per account, whatever the progress).
std::string FinishTutorial(const FinishBattleRequest& request, FinishBattleResponse& response,
                           const Ref<UserInfo>& info) {
  if (info->Progress && info->Progress->Chap > 0) return Refuse(response, InvalidRequest(request.lang));
  if (const RowCopy<GamerCounter> paid = GamerCounterUI::Get(info->GID, kTutorialRewardCounter); paid && paid->Count > 0)
    return Refuse(response, InvalidRequest(request.lang));
  info->Progress = ProgressUI::AdvanceChapter(info->GID);

  const Ref<BattleData> battle = UserInfoUtils::GetTutBattle(*info, TimeUtils::UtcNow());
  battle->reward = New<CardReward>(CardReward{{std::string(consts::LampTicketName), kTutorialLampTickets}});
  battle->Status = 1;
  if (info->Gamer && info->Gamer->TutStep <= 0) {
    info->Gamer->TutStep = kTutStepAfterTutorial;
    GamerUI::SetTutStep(info->GID, kTutStepAfterTutorial);
  }
  // The reward the finish shows is paid too.
  PayBattleReward(info, *battle->reward, consts::CampaignRewardSource, consts::CampaignPayoutLabel);
  GamerCounterUI::Increment(info->GID, kTutorialRewardCounter, 1);

  response.UInfo = info;
  response.Battle = battle;
  return engine::ToJson(response);
}

// The revive of an open battle (both commands): the battle of that id in the
// table its mode names, open, not yet revived and the player's own; gemCost
// gems (0: free) are taken from the player.
std::string Revive(const GIDRequest& request, FinishBattleResponse& response, const Text& battleId, const Text& mode,
                   int32_t gemCost) {
  const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER}, TextOf(request.lang));
  const bool bossBattle = IsBossModeName(TextOf(mode));
  const Ref<BattleData> battle = bossBattle ? BossBattleUI::Get(*battleId) : BattleUI::Get(*battleId);
  if (!battle || battle->GID != request.GID || battle->Status != 0 || battle->luotHS > 0)
    return Refuse(response, InvalidRequest(request.lang));
  if (gemCost > 0) {
    if (!info->Gamer) return Refuse(response, InvalidRequest(request.lang));
    if (info->Gamer->Gem < gemCost)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
    GamerUI::SpendGem(info->GID, gemCost, consts::ReviveGemReason, *info->Gamer);
  }
  battle->luotHS += 1;
  if (bossBattle) {
    BossBattleUI::MarkRevived(*battleId);
  } else {
    BattleUI::MarkRevived(*battleId);
  }
  response.UInfo = info;
  response.Battle = battle;
  return engine::ToJson(response);
}

}  // namespace

// RequestStartBattle: the battle of the player's chapter (Progress.Chap, 1
// when negative) and level (Progress.Level held to the chapter's levels),
// for GetBattleEnergyCost energy. A tutorial step below 5 becomes 5.
// Loads UserInfo.BATTLE_PROPS. The record is stored in the battle table.
// Refusals: msg_not_enough_energy, msg_missing_level (INVALID_REQUEST); the
// fixed LampBuildingMissingText (DISPLAY_MESSAGE) without the lamp
// building. A chapter without configuration fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestStartBattle(const std::string& data) {
  return ServeRequest<command::RequestStartBattle>(
      data, [](const StartBattleRequest& request, StartBattleResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        CampaignStart start;
        start.chapter = CurrentChapter(*info);
        start.level = CurrentLevel(*info);
        return StartCampaign(request, response, info, start);
      });
}

// RequestStartCheatBattle: as RequestStartBattle at the request's chapter
// and level, without energy; the player's progress becomes that chapter and
// level. A developer tool: refused while DeveloperTools is off, and for a
// chapter or level the configuration does not have (a chapter of 0 or below
// would reopen the tutorial battle's reward).
// Loads UserInfo.BATTLE_PROPS. Refusals: msg_invalid_request
// (INVALID_REQUEST) for the two above, then RequestStartBattle's but energy.
std::string FakeGameServer::RequestStartCheatBattle(const std::string& data) {
  return ServeRequest<command::RequestStartCheatBattle>(
      data, [](const StartCheatBattleRequest& request, StartBattleResponse& response) {
        if (!DeveloperTools::Enabled()) return Refuse(response, InvalidRequest(request.lang));
        const Ref<ChapterConfig> chapter =
            ConfigManager::Chapters ? ConfigManager::Chapters->GetChapter(request.chapter) : nullptr;
        if (!chapter || request.level < 0 || request.level >= LevelCount(*chapter))
          return Refuse(response, InvalidRequest(request.lang));
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        CampaignStart start;
        start.chapter = request.chapter;
        start.level = request.level;
        start.chargeEnergy = false;
        start.setProgress = true;
        start.rawChapter = request.chapter;
        start.rawLevel = request.level;
        return StartCampaign(request, response, info, start);
      });
}

// RequestFinishBattle: closes the player's open battle with the client's
// Status and tallies (Tk).
// - The tutorial battle (consts::TutorialBattleId): the first chapter
//   begins (refused once the player has a chapter above 0) and the
//   tutorial's 2 lamp tickets are paid; nothing is stored for the battle.
// - A win pays the chapter rewards of the battle's level (also into the
//   rewarded-ad chest) and advances the campaign by one level (a chapter
//   after its last level), but only when the battle is of the player's
//   current chapter and level: a second open battle of a level already won
//   pays without advancing again.
// - A loss pays 3 lamp tickets and counts one more loss at the level
//   (OfferStoreUI::LossCounterName).
// Then the chapter quest, the tallies (AfterBattleUpdate), the chapter
// milestones and the offer list are brought up to date.
// Loads UserInfo.BATTLE_PROPS (and Quest when the chapter quest needs it).
// Refusals: msg_invalid_request (INVALID_REQUEST) for Status 0, an empty,
// unknown or another player's battle id; msg_already_finished
// (DISPLAY_MESSAGE) for a battle no longer open. A chapter without
// configuration fails (UNKNOW_ERROR), before anything is changed.
std::string FakeGameServer::RequestFinishBattle(const std::string& data) {
  return ServeRequest<command::RequestFinishBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        if (request.Status == 0 || IsNullOrEmpty(request.BattleID))
          return Refuse(response, InvalidRequest(request.lang));
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        if (*request.BattleID == consts::TutorialBattleId) return FinishTutorial(request, response, info);

        const Ref<BattleData> battle = BattleUI::Get(*request.BattleID);
        if (!battle || battle->GID != request.GID) return Refuse(response, InvalidRequest(request.lang));
        if (battle->Status != 0)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgAlreadyFinished, request.lang);
        const bool won = request.Status == 1;
        const Ref<ChapterConfig> chapter = won ? ChapterOf(battle->ChapID) : nullptr;

        battle->Status = request.Status;
        battle->tk = request.Tk ? request.Tk : NewMap<std::string, int64_t>();
        const int64_t gid = info->GID;
        if (won) {
          const int32_t levels = LevelCount(*chapter);
          const int32_t index = ClampLevel(battle->LvlIdx, *chapter);
          const bool current =
              battle->ChapID == CurrentChapter(*info) && index == ClampLevel(CurrentLevel(*info), *chapter);
          if (current)
            info->Progress = index + 1 < levels ? ProgressUI::AdvanceLevel(gid) : ProgressUI::AdvanceChapter(gid);

          auto reward = New<CardReward>();
          if (const auto& amounts = ConfigManager::Chapters->Rewards) {
            for (const auto& [key, byChapter] : *amounts)
              reward->AddReward(key, ConfigManager::Chapters->GetChapterReward(key, battle->ChapID, battle->LvlIdx));
          }
          battle->reward = reward;
          AddToAdChest(gid, *reward);
        } else {
          battle->reward = New<CardReward>(CardReward{{std::string(consts::LampTicketName), kLossLampTickets}});
          GamerCounterUI::Increment(gid, OfferStoreUI::LossCounterName(battle->ChapID, battle->LvlIdx), 1);
        }
        BattleUI::SetStatus(*battle->ID, battle->Status);
        BattleUI::SetReward(battle);
        if (battle->reward)
          PayBattleReward(info, *battle->reward, consts::CampaignRewardSource, consts::CampaignPayoutLabel);

        if (!info->Quest) info->Quest = QuestUI::Get(gid);
        if (info->Quest && info->Progress && ConfigManager::Quests &&
            ConfigManager::Quests->GetQuestType(info->Quest->questIdx) == QuestType::Chapter) {
          QuestProgress::UpdateQuestProgress(info, QuestType::Chapter,
                              ConfigManager::Quests->FindChapterQuest(info->Progress->Chap, info->Progress->Level));
        }
        battle_rules::AfterBattleUpdate(battle, info);
        QuestProgress::UpdateGrowUpByProgress(info);
        info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);

        response.UInfo = info;
        response.Battle = battle;
        return engine::ToJson(response);
      });
}

// RequestHoiSinhBattle: the one revive of an open battle, for
// GetReviveGemCost gems. Mod names the table: a boss type (ThoRen,
// TheGioi) the boss-battle table, anything else the campaign table.
// Loads the gamer part only.
// Refusals: msg_invalid_request (INVALID_REQUEST) for an empty, unknown or
// another player's battle id, a battle no longer open or already revived;
// msg_not_enough_gems (DISPLAY_MESSAGE).
std::string FakeGameServer::RequestHoiSinhBattle(const std::string& data) {
  return ServeRequest<command::RequestHoiSinhBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        if (IsNullOrEmpty(request.BattleID)) return Refuse(response, InvalidRequest(request.lang));
        return Revive(request, response, request.BattleID, request.Mod, ConfigManager::GetReviveGemCost());
      });
}

// RequestHoiSinhAds: the revive after an ad, free: param1 the battle id,
// param2 the mode (as RequestHoiSinhBattle's Mod); adsId must not be blank.
// Loads the gamer part only.
// Refusals: msg_invalid_request (INVALID_REQUEST) as RequestHoiSinhBattle's,
// and for an empty param1 or a blank adsId.
std::string FakeGameServer::RequestHoiSinhAds(const std::string& data) {
  return ServeRequest<command::RequestHoiSinhAds>(
      data, [](const WatchAdsRequest& request, FinishBattleResponse& response) {
        if (IsNullOrEmpty(request.param1) || IsBlank(request.adsId))
          return Refuse(response, InvalidRequest(request.lang));
        return Revive(request, response, request.param1, request.param2, 0);
      });
}

// RequestExtraRewardBattle: a won battle (Status 1) pays its reward once
// more (taken back out of the rewarded-ad chest first) and moves to Status
// 3; the offer list is rebuilt.
// Loads UserInfo.BATTLE_PROPS.
// Refusals: msg_invalid_request (INVALID_REQUEST) for an empty, unknown or
// another player's battle id and a battle that is not won;
// msg_already_finished (DISPLAY_MESSAGE) once the extra reward was taken.
std::string FakeGameServer::RequestExtraRewardBattle(const std::string& data) {
  return ServeRequest<command::RequestExtraRewardBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        if (IsNullOrEmpty(request.BattleID)) return Refuse(response, InvalidRequest(request.lang));
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        const Ref<BattleData> battle = BattleUI::Get(*request.BattleID);
        if (!battle || battle->GID != request.GID) return Refuse(response, InvalidRequest(request.lang));
        if (battle->Status == 3)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgAlreadyFinished, request.lang);
        if (battle->Status != 1) return Refuse(response, InvalidRequest(request.lang));

        battle->Status = 3;
        BattleUI::SetStatus(*battle->ID, battle->Status);
        if (battle->reward) {
          TakeFromAdChest(info->GID, *battle->reward);
          PayBattleReward(info, *battle->reward, consts::CampaignRewardSource, consts::CampaignExtraRewardLabel);
        }
        info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);

        response.UInfo = info;
        response.Battle = battle;
        return engine::ToJson(response);
      });
}
