// The world boss (boss type TheGioi, battle mode 200): an event of
// WorldBossConfig::Duration hours in which the players of a group, sharing a
// lamp-level band, compete on the damage of their runs. The game runs on
// one device, so each new group is filled with simulated rivals whose
// final scores show from a random moment of the event on.
//
//   RequestJoinWorldBoss          the player's group of this event (a new
//                                 one, with its rivals, when no open group
//                                 of the band has room)
//   RequestStartWorldBoss         one of the day's runs against the group's
//                                 boss, while the group takes scores
//   RequestFinishWorldBossBattle  the run's reward, and its damage as the
//                                 player's score when it beats the best one
//   RequestClaimWorldBoss         after the event: the reward of the
//                                 player's rank; the entry is cleared, so
//                                 the next join starts a new group
//
// A group takes scores from its startTime until its lockTime. Member ids in
// ScoreDics are decimal texts: players 1 and above, rivals -1000, -1001 ...
// in creation order.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/Database/WorldBossUI.h"
#include "FakeServer/GameServer/BattleSupport.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Operations/ActivityOperations.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/RandomSource.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

using namespace battle_rules;

namespace {

// The first rival's id; the next ones count down from it.
constexpr int64_t kFirstRivalId = -1000;

std::string IdText(int64_t id) { return std::to_string(id); }

const WorldBossConfig& EventConfig() {
  if (!ConfigManager::WorldBoss) throw std::runtime_error("no world boss configuration is loaded");
  return *ConfigManager::WorldBoss;
}

// The world boss's own boss configuration; a failure when it is missing.
const BossHuntConfig& WorldBossMode() {
  const Ref<BossHuntConfig> config = BossConfig(consts::BossTypeTheGioi);
  if (!config) throw std::runtime_error("the world boss has an empty boss configuration");
  return *config;
}

// A double product truncated toward zero into the 64-bit range (0 for NaN).
int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// A boss of the lamp level's name group (clamped to the last group), drawn
// through the local server's generator; the default level name when the
// group is missing or empty.
std::string DrawBossName(const BossHuntConfig& mode, int32_t lampLevel) {
  const Ref<ListName>* group = ConfigArrays::Clamped(mode.levelNameTheoCapThanDen, lampLevel);
  if (!group || !*group || !(*group)->names || (*group)->names->empty()) return std::string(consts::DefaultLevelName);
  const auto& names = *(*group)->names;
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(names.size(), INT32_MAX));
  return std::string(TextOf(names[static_cast<std::size_t>(RandomUtils::RandomIndex(count))]));
}

// The lamp levels whose groups a lamp level may join: its LevelGroup entry,
// else the level alone.
std::vector<int32_t> EligibleLevels(const WorldBossConfig& config, int32_t lampLevel) {
  if (config.LevelGroup) {
    const auto it = config.LevelGroup->find(IdText(lampLevel));
    if (it != config.LevelGroup->end() && it->second) return *it->second;
  }
  return {lampLevel};
}

// A new group of the current period for a lamp level, with its rivals (not
// stored). The draws, in order: the boss, the rivals' names, then per
// rival its final score, its avatar and the minute its score shows.
Ref<WorldBossGroup> NewGroup(const WorldBossConfig& config, const BossHuntConfig& mode, int32_t lampLevel,
                             engine::DateTime now) {
  const engine::DateTime start = WorldBossUI::PeriodStart(now);
  const engine::DateTime end = start + engine::TimeSpan::FromHours(config.Duration);
  const engine::DateTime lock = end - engine::TimeSpan::FromMinutes(config.LockJoinMinutes);

  const std::string bossName = DrawBossName(mode, lampLevel);
  RandomSource& random = RandomUtils::AsRandomSource();
  const std::vector<std::string> names = ItemRules::RandomCheatNames(config.CheatCount, random);
  const auto scale = static_cast<double>(mode.GetScaleStat(lampLevel));
  const int64_t lowScore = TruncateToInt64(config.MinScore * scale);
  const int64_t highScore = TruncateToInt64(config.MaxScore * scale);
  const int64_t eventMinutes = std::clamp<int64_t>(int64_t{config.Duration} * 60, 0, INT32_MAX);
  const int32_t avatars =
      config.PoolAvatar ? static_cast<int32_t>(std::min<std::size_t>(config.PoolAvatar->size(), INT32_MAX)) : 0;

  auto group = New<WorldBossGroup>();
  group->GroupID = ObjectId::NewId();
  group->CapThanDen = lampLevel;
  group->BossName = bossName;
  group->ScoreDics.emplace();
  group->CheatUsers.emplace();
  for (int32_t i = 0; i < config.CheatCount; ++i) {
    UserCheatWB rival;
    rival.cheatScore = RandomUtils::RandomLong(lowScore, highScore);
    const int32_t avatar = RandomUtils::RandomIndex(avatars);
    rival.updateTime =
        start + engine::TimeSpan::FromMinutes(RandomUtils::RandomIndex(static_cast<int32_t>(eventMinutes)));
    rival.ID = kFirstRivalId - i;
    UserDisplay display;
    display.GID = rival.ID;
    display.Name = static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : std::string();
    display.Ava =
        avatars > 0 ? (*config.PoolAvatar)[static_cast<std::size_t>(avatar)] : Text(ConfigManager::DefaultAvatar());
    display.Progress = 0;
    rival.display = display;
    group->ScoreDics->insert_or_assign(IdText(rival.ID), rival.updateTime < now ? rival.cheatScore : 0);
    group->CheatUsers->push_back(std::move(rival));
  }
  group->startTime = start;
  group->lockTime = lock;
  group->endTime = end;
  return group;
}

// The rivals whose moment has come show their final score. Answers whether
// a score changed (the caller stores the group).
bool RefreshRivals(WorldBossGroup& group, engine::DateTime now) {
  if (!group.CheatUsers || !group.ScoreDics) return false;
  bool changed = false;
  for (const UserCheatWB& rival : *group.CheatUsers) {
    if (!(rival.updateTime < now)) continue;
    const auto it = group.ScoreDics->find(IdText(rival.ID));
    if (it == group.ScoreDics->end() || it->second == rival.cheatScore) continue;
    it->second = rival.cheatScore;
    changed = true;
  }
  return changed;
}

// The members' profiles for the answer: the players' saved displays in
// ScoreDics order, then every rival's in creation order.
void FillDisplays(WorldBossGroup& group) {
  std::vector<int64_t> players;
  if (group.ScoreDics) {
    for (const auto& [key, score] : *group.ScoreDics) {
      int64_t id = 0;
      const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
      if (error == std::errc() && end == key.data() + key.size() && id >= 1) players.push_back(id);
    }
  }
  group.userDisplays.emplace();
  if (const auto displays = UserDisplayUI::GetMany(players)) {
    for (const Ref<UserDisplay>& display : *displays)
      if (display) group.userDisplays->push_back(*display);
  }
  if (group.CheatUsers) {
    for (const UserCheatWB& rival : *group.CheatUsers)
      if (rival.display) group.userDisplays->push_back(*rival.display);
  }
}

}  // namespace

// RequestStartWorldBoss: one of the day's world-boss runs (BossType must be
// the world boss's type; the free run first, else an ad run, paid with
// GetModeEntryCost gems first when costType is GEM_CARD) against the boss
// of the player's group, at the stat scale of the group's lamp level.
// Loads UserInfo.BATTLE_PROPS, then WorldBoss and BossHunt.
// Refusals (INVALID_REQUEST): msg_unavailable for another boss type,
// without the player's entry, its group or the run row;
// msg_world_boss_closed before the group's start or from its lockTime on;
// msg_missing_boss for an empty boss configuration or a boss without its
// level; msg_no_runs_left; msg_not_enough_gems. Without the lamp building:
// the fixed LampBuildingMissingText (DISPLAY_MESSAGE).
std::string FakeGameServer::RequestStartWorldBoss(const std::string& data) {
  return ServeRequest<command::RequestStartWorldBoss>(
      data, [](const StartBossHuntRequest& request, StartBossHuntResponse& response) {
        auto refuse = [&](std::string_view key) {
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, key, request.lang);
        };
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
        info->WorldBoss = WorldBossUI::GetData(info->GID);
        const std::string bossType(TextOf(request.BossType));
        if (bossType != consts::BossTypeTheGioi || !info->WorldBoss) return refuse(consts::MsgUnavailable);
        const Ref<WorldBossGroup> group = WorldBossUI::GetGroup(TextOf(info->WorldBoss->GroupID));
        if (!group) return refuse(consts::MsgUnavailable);
        info->BossHunt = BossHuntUI::GetAll(info->GID);
        const Ref<BossHuntData> runs = FindBossRuns(*info, bossType);
        if (!runs) return refuse(consts::MsgUnavailable);
        const engine::DateTime now = TimeUtils::UtcNow();
        if (now < group->startTime || !(now < group->lockTime)) return refuse(consts::MsgWorldBossClosed);

        const Ref<BossHuntConfig> config = BossConfig(bossType);
        if (!config) return refuse(consts::MsgMissingBoss);
        if (runs->freeNumToday < 1 && runs->adNumToday < 1) return refuse(consts::MsgNoRunsLeft);
        const Ref<LevelConfig> level =
            ConfigManager::GetLevelConfig(BossLevelName(bossType, TextOf(info->WorldBoss->BossName)));
        if (!level) return refuse(consts::MsgMissingBoss);
        const bool freeRun = runs->freeNumToday > 0;
        const bool paidInGems = !freeRun && TextOf(request.costType) == CardReward::GEM_CARD;
        const int32_t cost = paidInGems ? ConfigManager::GetModeEntryCost(bossType) : 0;
        if (paidInGems && (!info->Gamer || info->Gamer->Gem < cost)) return refuse(consts::MsgNotEnoughGems);
        const Ref<BuildingData> lamp = FindLampBuilding(*info);
        if (!lamp) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::LampBuildingMissingText});
        const ThanDenConfig& lampConfig = LampConfig();

        // Nothing is refused past this point.
        SpendBossRun(*info, runs, freeRun, paidInGems, cost, bossType);

        const auto mode = static_cast<BattleMod>(config->bossType);
        const int32_t lampLevel = info->WorldBoss->CapThanDen;
        const std::optional<QuestType> playQuest =
            mode == BattleMod::TheGioi ? std::optional(QuestType::PlayTheGioi) : std::nullopt;
        const Ref<BattleData> stored =
            OpenBossBattle(info, mode, lampLevel, *level, *config, *lamp, lampConfig, playQuest, runs->playCount);

        response.UInfo = info;
        response.Battle = stored;
        return engine::ToJson(response);
      });
}

// RequestFinishWorldBossBattle: closes the player's open world-boss battle
// with the client's Status and tallies. Win or loss, the run pays the
// boss's rewardPlay (also into the rewarded-ad chest). The damage (Tk under
// consts::WorldBossScoreKey, 0 and above) becomes the player's score in the
// group while the group takes scores (before its lockTime) and when it is
// not below the best one so far. Then the tallies (AfterBattleUpdate) and
// the offer list.
// Loads UserInfo.BATTLE_PROPS (and WorldBoss for a score).
// Refusals: msg_invalid_request (INVALID_REQUEST) for Status 0, an empty,
// unknown or another player's battle id, a battle that is not a world-boss
// battle or an empty boss configuration; msg_already_finished
// (DISPLAY_MESSAGE) for a battle no longer open.
std::string FakeGameServer::RequestFinishWorldBossBattle(const std::string& data) {
  return ServeRequest<command::RequestFinishWorldBossBattle>(
      data, [](const FinishBattleRequest& request, FinishBattleResponse& response) {
        const BossBattleToFinish found = FindBossBattleToFinish(request, /*worldBoss=*/true);
        if (found.refusal) return Refuse(response, *found.refusal);
        const Ref<UserInfo>& info = found.info;
        const Ref<BattleData>& battle = found.battle;
        const std::string& bossName = found.bossName;
        const Ref<BossHuntConfig>& config = found.config;

        battle->Status = request.Status;
        battle->tk = request.Tk ? request.Tk : NewMap<std::string, int64_t>();
        battle->reward = config->rewardPlay ? New<CardReward>(*config->rewardPlay) : nullptr;
        BossBattleUI::SetStatus(*battle->ID, battle->Status);
        BossBattleUI::SetReward(battle);
        if (battle->reward) {
          AddToAdChest(info->GID, *battle->reward);
          PayBattleReward(info, *battle->reward, bossName, std::string(consts::BossPayoutLabelPrefix) + bossName);
        }

        if (const auto score = battle->tk->find(consts::WorldBossScoreKey);
            score != battle->tk->end() && score->second >= 0) {
          info->WorldBoss = WorldBossUI::GetData(info->GID);
          const Ref<WorldBossGroup> group =
              info->WorldBoss ? WorldBossUI::GetGroup(TextOf(info->WorldBoss->GroupID)) : nullptr;
          if (group && TimeUtils::UtcNow() < group->lockTime) {
            const std::string player = IdText(info->GID);
            bool best = true;
            if (group->ScoreDics) {
              const auto stored = group->ScoreDics->find(player);
              best = stored == group->ScoreDics->end() || stored->second <= score->second;
            }
            if (best) {
              group->UpdateUserScore(player, score->second);
              group->userCount = static_cast<int32_t>(std::min<std::size_t>(group->ScoreDics->size(), INT32_MAX));
              WorldBossUI::SaveGroup(group);
            }
          }
        }

        battle_rules::AfterBattleUpdate(battle, info);
        info->ListOffers = OfferStoreUI::BuildOfferList(*info, true);

        response.UInfo = info;
        response.Battle = battle;
        return engine::ToJson(response);
      });
}

// RequestJoinWorldBoss: the player's group of the world boss. A player whose
// entry names a group still in the table gets that group (whatever its
// event). Otherwise the player joins the first open group of this event for
// the lamp level's band (WorldBossConfig::LevelGroup), or a new one with
// CheatCount rivals, at score 0; the entry names the group. Rivals whose
// moment has passed show their final scores. The answer's group carries the
// members' profiles: the players', then the rivals'.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_WORLDBOSS.
// Refusal (DISPLAY_MESSAGE): the fixed ActivityDataMissingText without the
// gamer, the buildings or the lamp building. Without the world-boss
// configuration the request fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestJoinWorldBoss(const std::string& data) {
  return ServeRequest<command::RequestJoinWorldBoss>(
      data, [](const GIDRequest& request, JoinWorldBossResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_WORLDBOSS},
            TextOf(request.lang));
        const Ref<BuildingData> lamp = info && info->Gamer ? FindLampBuilding(*info) : nullptr;
        if (!lamp) return Refuse(response, DataMissing());
        const int32_t lampLevel = lamp->Level;
        const engine::DateTime now = TimeUtils::UtcNow();

        Ref<WorldBossGroup> group = info->WorldBoss && !IsNullOrEmpty(info->WorldBoss->GroupID)
                                        ? WorldBossUI::GetGroup(*info->WorldBoss->GroupID)
                                        : nullptr;
        if (!group) {
          const WorldBossConfig& config = EventConfig();
          const BossHuntConfig& mode = WorldBossMode();
          group = WorldBossUI::FindOpenGroup(EligibleLevels(config, lampLevel));
          if (!group) group = NewGroup(config, mode, lampLevel, now);

          if (!group->ScoreDics) group->ScoreDics.emplace();
          group->ScoreDics->try_emplace(IdText(info->GID), 0);
          group->userCount = static_cast<int32_t>(std::min<std::size_t>(group->ScoreDics->size(), INT32_MAX));
          WorldBossUI::SaveGroup(group);

          auto entry = New<WorldBossData>();
          entry->GID = info->GID;
          entry->GroupID = group->GroupID;
          entry->CapThanDen = group->CapThanDen;
          entry->BossName = group->BossName;
          entry->endTime = group->endTime;
          WorldBossUI::SaveData(entry);
          info->WorldBoss = entry;
        }
        if (RefreshRivals(*group, now)) WorldBossUI::SaveGroup(group);
        FillDisplays(*group);

        response.UInfo = info;
        response.group = group;
        return engine::ToJson(response);
      });
}

// RequestClaimWorldBoss: after the event's end, the reward of the player's
// rank in the group (0 for the best score; rivals whose moment has passed
// count with their final scores, equal scores keep the group's order). A
// rank past the configured rewards takes the last one (none without
// rewards). The player's entry is cleared, so a second claim is refused and
// the next join starts a new group. The paid reward is the answer's reward.
// Loads PROP_GAMER, PROP_WORLDBOSS.
// Refusals (DISPLAY_MESSAGE): the fixed ActivityDataMissingText without the
// entry, its group or the player in the group's scores; the fixed
// WorldBossNotOverText before the group's endTime. A missing world-boss
// configuration fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestClaimWorldBoss(const std::string& data) {
  return ServeRequest<command::RequestClaimWorldBoss>(
      data, [](const GIDRequest& request, ClaimWorldBossResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_WORLDBOSS}, TextOf(request.lang));
        auto missing = [&] { return Refuse(response, DataMissing()); };
        if (!info || !info->WorldBoss || IsNullOrEmpty(info->WorldBoss->GroupID)) return missing();
        const Ref<WorldBossGroup> group = WorldBossUI::GetGroup(*info->WorldBoss->GroupID);
        if (!group) return missing();
        const engine::DateTime now = TimeUtils::UtcNow();
        if (now < group->endTime) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::WorldBossNotOverText});

        const bool refreshed = RefreshRivals(*group, now);
        const std::vector<std::string> ranking =
            group->ScoreDics ? battle_rules::SortKeysByValue(*group->ScoreDics) : std::vector<std::string>();
        const auto place = std::find(ranking.begin(), ranking.end(), IdText(info->GID));
        if (place == ranking.end()) return missing();
        const auto rank = static_cast<std::size_t>(place - ranking.begin());
        const BossHuntConfig& mode = WorldBossMode();

        // Nothing is refused past this point.
        if (refreshed) WorldBossUI::SaveGroup(group);
        Ref<CardReward> reward;
        if (mode.rewards && !mode.rewards->empty()) reward = (*mode.rewards)[std::min(rank, mode.rewards->size() - 1)];
        response.reward = reward ? New<CardReward>(*reward) : New<CardReward>();
        if (reward)
          RewardPayout::GrantReward(info, GeneralReward(*reward),
                      std::string(consts::WorldBossRankSourcePrefix) + std::to_string(rank), false, 0);

        auto cleared = New<WorldBossData>();
        cleared->GID = info->GID;
        WorldBossUI::SaveData(cleared);
        info->WorldBoss = cleared;

        response.UInfo = info;
        return engine::ToJson(response);
      });
}
