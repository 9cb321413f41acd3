#pragma once
// What the battle handler files share (BattleHandlers.cpp,
// BossHuntHandlers.cpp, WorldBossHandlers.cpp): the lookups and record
// parts that campaign, boss-hunt and world-boss battles have in common, and
// what a finished battle's tallies change.
// Internal to the local server's handlers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/OrderedMap.h"
#include "FakeServer/GameServer/Refusal.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/BattleData.h"

struct BossHuntConfig;
struct BossHuntData;
struct BuildingData;
struct LevelConfig;
struct WaveData;
struct ThanDenConfig;
struct UserInfo;

namespace battle_rules {

// The player's lamp building (by its fixed name in ListBuilding), or null.
Ref<BuildingData> FindLampBuilding(const UserInfo& info);
// The player's run counters of a boss type (in info.BossHunt), or null.
Ref<BossHuntData> FindBossRuns(const UserInfo& info, std::string_view bossType);

// The lamp configuration the weapon chests are rolled from; throws
// std::runtime_error when none is loaded.
const ThanDenConfig& LampConfig();

// The boss configuration of a boss type (a key of ConfigManager::BossHunts):
// the entry itself, null for an empty entry. Throws std::runtime_error when
// the type is not configured at all.
Ref<BossHuntConfig> BossConfig(std::string_view bossType);

// The level of a boss battle: the boss type, the separator, the boss name
// ("ThoRen_BossZomBang").
std::string BossLevelName(std::string_view bossType, std::string_view bossName);

// The boss types are the names of the battle modes: "ThoRen", "TheGioi".
std::string ModeName(BattleMod mode);
// A mode name (as a revive sends it) that stands for a boss battle, whose
// record lives in the boss-battle table.
bool IsBossModeName(std::string_view mode);

// The fields every battle record takes from the player: hero, hgear,
// vuKhi, ruongVuKhi (two rolls of the lamp's rates at the lamp's current
// level, capped at the lamp's highest level), chiSoNguoiChoi and pets.
void FillPlayerSide(BattleData& battle, const UserInfo& info, const BuildingData& lamp,
                    const ThanDenConfig& lampConfig);

// A battle's own copy of a level's waves (a new list of copied waves; a
// wave's units stay the configuration's, which nothing changes), so that a
// battle row shares nothing with the configuration that could keep it from
// matching its store entry.
ListRef<Ref<WaveData>> BattleWaves(const ListRef<Ref<WaveData>>& waves);

// The two monster modifiers of a battle at a stat scale (per 100000): ATK
// ADD scale x battle ATK scale / 100000, then HP MUL scale.
ListRef<Ref<StatModWrapper>> MonsterMods(int64_t scale);

// A won battle's reward joins the player's rewarded-ad chest: merged into
// the chest's bag, or a new chest holding a copy of it.
void AddToAdChest(int64_t gid, const CardReward& reward);
// The extra reward takes a battle's reward back out of the chest (when the
// player has one with a bag).
void TakeFromAdChest(int64_t gid, const CardReward& reward);

// Pays a battle's reward: a GeneralReward of its amounts with that source,
// under the payout label, not appended to UserInfo.Rewards, no bonus.
void PayBattleReward(const Ref<UserInfo>& info, const CardReward& reward, std::string_view source,
                     std::string_view label);

// The player's current chapter and level as a battle start reads them:
// Progress.Chap (1 when negative) and Progress.Level (the level index is
// clamped by the caller).
int32_t CurrentChapter(const UserInfo& info);
int32_t CurrentLevel(const UserInfo& info);

// Spends one boss run, all checks done: the free run when there is one,
// else an ad run, paid with cost gems first when paidInGems; counts the
// play and stores the runs.
void SpendBossRun(UserInfo& info, const Ref<BossHuntData>& runs, bool freeRun, bool paidInGems, int32_t cost,
                  std::string_view bossType);

// A new open boss battle of the mode at the boss level levelIdx, stored in
// the boss-battle table (the stored record is answered). A current quest of
// playQuest (when given) then takes the play count as its progress.
Ref<BattleData> OpenBossBattle(const Ref<UserInfo>& info, BattleMod mode, int32_t levelIdx,
                               const LevelConfig& level, const BossHuntConfig& config, const BuildingData& lamp,
                               const ThanDenConfig& lampConfig, std::optional<QuestType> playQuest,
                               int32_t playCount);

// The open boss battle that a finish request names, a world-boss battle or
// any other boss battle as asked, with the player's data (loaded with
// UserInfo::BATTLE_PROPS), its boss name and configuration. Or the refusal:
// INVALID_REQUEST for Status 0, an empty, unknown or another
// player's battle id, the other kind of boss battle or an empty boss
// configuration; msg_already_finished (DISPLAY_MESSAGE) for a battle no
// longer open.
struct BossBattleToFinish {
  Ref<UserInfo> info;
  Ref<BattleData> battle;
  std::string bossName;
  Ref<BossHuntConfig> config;
  std::optional<Refusal> refusal;
};
BossBattleToFinish FindBossBattleToFinish(const FinishBattleRequest& request, bool worldBoss);

// Applies a finished battle's tallies (battle.tk) to the player: the kill
// count to a current ZomKilled quest, the killed / seen keys of the zombie
// kinds the configuration knows to the zombie index (stored when a status
// rose). A null tk counts as empty; a negative kill count and unknown
// zombie codes are ignored. Answers userInfo; nothing for a null battle or
// userInfo.
Ref<UserInfo> AfterBattleUpdate(const Ref<BattleData>& battle, const Ref<UserInfo>& userInfo);

// The keys of a score map ordered by score, highest first (equal scores
// keep the map's order).
std::vector<std::string> SortKeysByValue(const engine::OrderedMap<std::string, int64_t>& scores);

}  // namespace battle_rules
