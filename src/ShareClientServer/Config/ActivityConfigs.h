#pragma once
// Configuration of the player's activities: quests, the seven-day login
// calendar, boss hunts, the level-milestone passes, the world boss with its
// simulated rivals, and the zombie index.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"

// Quests, one column per quest across the parallel arrays.
struct QuestConfig {
  ListRef<QuestType> questType;
  ListRef<int64_t> param1;
  ListRef<int64_t> param2;
  ListRef<int64_t> gold;
  ListRef<int64_t> gem;
  ListRef<int64_t> veThanDen;  // lamp tickets
  ListRef<int64_t> ticketPet;  // pet tickets

  // By quest index; an index outside its column gives None, -1 for the
  // parameters and 0 for the amounts.
  QuestType GetQuestType(int32_t i) const;
  int64_t GetParam1(int32_t i) const;
  int64_t GetParam2(int32_t i) const;
  int64_t GetGold(int32_t i) const;
  int64_t GetGem(int32_t i) const;
  int64_t GetLampTickets(int32_t i) const;
  int64_t GetPetTickets(int32_t i) const;

  // The chapter quest (type Chapter, param1 = chapter, param2 = level) that
  // a progress point has reached: the quest of that very point, else the
  // last one before it; -1 before the first chapter quest or without any.
  int32_t FindChapterQuest(int64_t chapter, int64_t level) const;

  ENGINE_JSON_RECORD(QuestConfig)
};

// The seven-day login calendar: seven rewards per week, week after week.
struct BayNgayConfig {
  ListRef<Ref<CardReward>> rewards;

  static constexpr int32_t kDaysPerWeek = 7;

  // The seven rewards of the week that holds `day` (from 0; a negative day
  // is day 0, a day past the list its last day). Always seven entries: a
  // day of the block that the list does not reach (a last week shorter than
  // seven days, or no rewards at all) gets a fresh empty reward.
  std::vector<Ref<CardReward>> GetWeekRewards(int32_t day) const;

  ENGINE_JSON_RECORD(BayNgayConfig)
};

struct ListName {
  ListRef<Text> names;

  ENGINE_JSON_RECORD(ListName)
};

// One boss-hunt mode (the world boss has one too, under its mode name).
struct BossHuntConfig {
  int32_t freeNum = 0;  // free runs per day
  int32_t adNum = 0;    // runs for an ad per day
  ListRef<Text> levelName;
  ListRef<Ref<ListName>> levelNameTheoCapThanDen;  // boss names by lamp level
  ListRef<int64_t> scaleStats;                     // per 100000, by lamp level
  int32_t bossType = 0;
  ListRef<Ref<CardReward>> rewards;  // by rank, rank 1 first
  Ref<CardReward> rewardPlay;

  static constexpr int64_t kDefaultScaleStat = 100000;

  // Entry i of levelName, clamped; the default level name when there is none.
  Text GetLevelName(int32_t i) const;
  // A name drawn uniformly from the lamp level's group (clamped); the default
  // level name when there is no group or the group has no names.
  Text RandomLevelNameForLampLevel(int32_t lampLevel) const;
  // Entry i of scaleStats, clamped; 100000 when there is none.
  int64_t GetScaleStat(int32_t i) const;

  ENGINE_JSON_RECORD(BossHuntConfig)
};

// One level-milestone pass: milestone targets, and rewards by tier key.
struct GrownUpConfig {
  ListRef<Text> des;
  ListRef<int64_t> target;
  ListRef<int64_t> param;
  ListRef<Text> bossName;
  MapRef<std::string, ListRef<Ref<CardReward>>> rewards;  // tier key -> reward of each milestone
  int32_t expandDays = 0;

  // Entries by milestone index, clamped to the last; 0, the default level
  // name or null when there is none (negative index, missing or empty list).
  int64_t GetTarget(int32_t i) const;
  int64_t GetParam(int32_t i) const;
  Text GetBossName(int32_t i) const;
  // Also null for a tier key that the pass does not configure.
  Ref<CardReward> GetReward(std::string_view key, int32_t i) const;

  ENGINE_JSON_RECORD(GrownUpConfig)
};

struct WorldBossConfig {
  int32_t Duration = 0;    // hours of one event period
  int32_t MaxPlayer = 0;   // members per group, simulated rivals included
  int32_t LockJoinMinutes = 0;
  int32_t LockPlayMinutes = 0;
  MapRef<std::string, ListRef<int32_t>> LevelGroup;  // lamp level (decimal) -> lamp levels sharing groups
  int32_t CheatCount = 0;                            // simulated rivals per new group
  double MinScore = 0;
  double MaxScore = 0;
  ListRef<Text> PoolAvatar;  // avatar codes of the rivals

  ENGINE_JSON_RECORD(WorldBossConfig)
};

// Names for simulated players.
struct PlayerName {
  Text _id;
  Text name;
  bool used = false;

  ENGINE_JSON_RECORD(PlayerName)
};

struct UserCheatName {
  ListRef<Ref<PlayerName>> ListCheatName;

  ENGINE_JSON_RECORD(UserCheatName)
};

struct ZomDexConfig {
  static constexpr int32_t kBossKind = 2;

  Ref<CardReward> mobReward;
  Ref<CardReward> bossReward;
  MapRef<std::string, int32_t> zomCodeNames;  // zombie code -> kind (kBossKind for a boss)
  MapRef<std::string, Text> realCodename;     // unit name -> display code name

  bool HasZombie(std::string_view code) const;
  bool IsBoss(std::string_view code) const;
  bool HasRealCodename(std::string_view unitName) const;
  // Null when the unit name has no code name.
  Text GetRealCodename(std::string_view unitName) const;

  ENGINE_JSON_RECORD(ZomDexConfig)
};
