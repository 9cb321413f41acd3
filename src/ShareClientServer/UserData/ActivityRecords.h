#pragma once
// The player's state in the meta-game's features: regenerating values, city
// buildings, idle rewards, the seven-day calendar, milestone passes, boss
// hunt, quests, world boss (with its groups and simulated rivals), zombie
// index, daily-reward offers, named daily counters, merchant, chef titles,
// farm, automatic lamp settings, the public display record, mails and offers.
//
// Copies (the copy constructor and Clone) take every field. What a copy
// shares with its source is a Ref / ListRef / MapRef; what a copy duplicates
// is an OwnedList / OwnedMap (a nullable list or map held by value) or a
// std::optional record, so the type of each field tells which it is:
//   GrownUpData     status and claimeds (every tier's list) are duplicated;
//   UserCheatWB     display is duplicated;
//   WorldBossGroup  ScoreDics, userDisplays and CheatUsers are duplicated;
//   ZomDexData      zomStatus is duplicated;
//   MerchantData    items, prices and purchased are new arrays whose
//                   CardReward entries are shared;
// every other reference (rewards, mail contents, an offer's configuration)
// is shared. Null collections stay null.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/JsonEnum.h"
#include "Engine/JsonRecord.h"
#include "Engine/OrderedMap.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;
class GeneralReward;
struct OfferStoreConfig;
struct ZomDexConfig;

// A nullable list / insertion-ordered map that every copy duplicates.
template <class T>
using OwnedList = std::optional<std::vector<T>>;
template <class K, class V>
using OwnedMap = std::optional<engine::OrderedMap<K, V>>;

enum class MailStatus : int32_t { Unread = 0, Read = 1, Received = 2 };
ENGINE_ENUM_NAMES(MailStatus, Unread, Read, Received)

// The kinds of offer; the names are the keys of the cash-shop configuration.
enum class OfferType : int32_t {
  GemOffer = 0,
  GoldOffer = 1,
  LimitedTime = 2,
  Hero = 3,
  DailyReward = 4,
  Premium = 5,
  Booster = 6,
  Chapter = 7,
  DailyShop = 8,
  Farmer = 9,
};
ENGINE_ENUM_NAMES(OfferType, GemOffer, GoldOffer, LimitedTime, Hero, DailyReward, Premium, Booster, Chapter,
                  DailyShop, Farmer)

// A value that regenerates one point per cycle up to its maximum (stamina,
// the farm's water bottle ...).
struct GTTG {
  Text ID;
  int64_t GID = 0;
  Text Name;  // which value
  int32_t Val = 0;
  int32_t MaxVal = 0;
  engine::DateTime LastUpdate;  // start of the current cycle

  bool IsFull() const { return Val >= MaxVal; }
  // Counts the whole cycles of cycleSeconds from LastUpdate to now, raises a
  // value below MaxVal by that many points (not past MaxVal; a value above
  // MaxVal is not cut) and moves LastUpdate forward by those cycles, so the
  // part of a cycle already run counts towards the next update. A now before
  // LastUpdate (the clock set back) counts no cycle and leaves LastUpdate
  // where it is; a cycle length of 0 or below changes nothing. Answers the
  // cycles counted.
  int64_t UpdateByTime(engine::DateTime now, int64_t cycleSeconds);

  Ref<GTTG> Clone() const;

  ENGINE_JSON_RECORD(GTTG)
};

struct BuildingData {
  Text ID;
  int64_t GID = 0;
  Text Name;
  int32_t Level = 0;  // the level once the running upgrade ends
  int32_t EXP = 0;
  engine::DateTime UpradeTime;  // end of the running upgrade

  // Now is before the end of the upgrade.
  bool IsUpgrading(engine::DateTime now) const;
  // Level - 1 while upgrading, else Level.
  int32_t GetCurrentLevel(engine::DateTime now) const;

  Ref<BuildingData> Clone() const;

  ENGINE_JSON_RECORD(BuildingData)
};

struct AFKRewardData {
  int64_t GID = 0;
  engine::DateTime lastClaimTime;
  engine::DateTime lastDropMatTime;
  engine::DateTime lastDropSeedTime;
  Ref<CardReward> afkRewards;  // accrued, not yet claimed

  Ref<AFKRewardData> Clone() const;

  ENGINE_JSON_RECORD(AFKRewardData)
};

// The seven-day login calendar.
struct BayNgayData {
  int64_t GID = 0;
  int32_t claimProgress = 0;  // days claimed
  engine::DateTime lastClaimTime;

  Ref<BayNgayData> Clone() const;

  ENGINE_JSON_RECORD(BayNgayData)
};

// A milestone pass: which milestones are reached and, per tier, claimed.
struct GrownUpData {
  // The two passes: [0] the lamp pass, [1] the chapter pass.
  static constexpr std::array<std::string_view, 2> GrownUpType{consts::GrownUpTypeLamp,
                                                               consts::GrownUpTypeChapter};
  // The tiers, the keys of claimeds: [0] free, [1] VIP, [2] super.
  static constexpr std::array<std::string_view, 3> Tier{consts::GrownUpTierFree, consts::GrownUpTierVip,
                                                        consts::GrownUpTierSuper};

  Text ID;
  int64_t GID = 0;
  Text Name;  // one of GrownUpType
  bool VIP = false;
  bool SUPER = false;
  OwnedList<bool> status;                           // milestone reached, by index
  OwnedMap<std::string, OwnedList<bool>> claimeds;  // tier -> claimed, by index
  bool allDone = false;
  engine::DateTime allDoneTime;

  // The entry of status at the index; false when status is null or the
  // index lies outside it.
  bool GetStatusAtIndex(int32_t index) const;
  // The entry of the tier's claimed list at the index. Throws
  // std::out_of_range when the tier, its list or the index is missing.
  bool GetClaimsAtIndex(std::string_view tier, int32_t index) const;

  Ref<GrownUpData> Clone() const;

  ENGINE_JSON_RECORD(GrownUpData)
};

struct BossHuntData {
  // The boss kinds: [0] boss hunt, [1] world boss.
  static constexpr std::array<std::string_view, 2> BossType{consts::BossTypeThoRen, consts::BossTypeTheGioi};

  Text ID;
  int64_t GID = 0;
  Text Name;  // one of BossType
  int32_t level = 0;
  int32_t freeNumToday = 0;
  int32_t adNumToday = 0;
  int32_t playCount = 0;

  Ref<BossHuntData> Clone() const;

  ENGINE_JSON_RECORD(BossHuntData)
};

struct QuestData {
  int64_t GID = 0;
  int32_t questIdx = 0;  // the current quest
  int64_t progress = 0;

  Ref<QuestData> Clone() const;

  ENGINE_JSON_RECORD(QuestData)
};

struct WorldBossData {
  int64_t GID = 0;
  Text GroupID;
  Text BossName;
  int32_t CapThanDen = 0;  // lamp level the world boss's settings are looked up by
  engine::DateTime endTime;

  Ref<WorldBossData> Clone() const;

  ENGINE_JSON_RECORD(WorldBossData)
};

// What other players see of a player.
struct UserDisplay {
  int64_t GID = 0;
  Text Name;
  Text Ava;  // avatar
  int64_t Progress = 0;

  Ref<UserDisplay> Clone() const;

  ENGINE_JSON_RECORD(UserDisplay)
};

// A simulated rival in a world boss group.
struct UserCheatWB {
  int64_t ID = 0;
  std::optional<UserDisplay> display;  // duplicated by copies
  int64_t cheatScore = 0;
  engine::DateTime updateTime;

  Ref<UserCheatWB> Clone() const;

  ENGINE_JSON_RECORD(UserCheatWB)
};

struct WorldBossGroup {
  Text GroupID;
  int32_t CapThanDen = 0;
  Text BossName;
  int32_t userCount = 0;
  OwnedMap<std::string, int64_t> ScoreDics;  // player id (decimal text) -> score
  OwnedList<UserDisplay> userDisplays;
  OwnedList<UserCheatWB> CheatUsers;
  engine::DateTime startTime;
  engine::DateTime lockTime;
  engine::DateTime endTime;

  // The player's score becomes the given one, a lower one too; a missing
  // player (or a null map) is added.
  void UpdateUserScore(const std::string& playerId, int64_t score);

  Ref<WorldBossGroup> Clone() const;

  ENGINE_JSON_RECORD(WorldBossGroup)
};

// The zombie index: a status per monster code (2: reward ready to claim).
struct ZomDexData {
  // The status of a monster whose index reward is ready to claim.
  static constexpr int32_t kStatusCanClaim = 2;

  int64_t GID = 0;
  OwnedMap<std::string, int32_t> zomStatus;

  // A monster's status only rises: a missing code is added (true), a code
  // already at the status or above is left (false), a lower one is raised
  // (true). A null map is created first.
  bool UpdateZomStatus(const std::string& code, int32_t status);
  // Some monster of the index configuration has kStatusCanClaim. False when no
  // configuration is loaded (null).
  bool HasZomCanClaim(const ZomDexConfig* config) const;

  Ref<ZomDexData> Clone() const;

  ENGINE_JSON_RECORD(ZomDexData)
};

struct DailyRewardOfferData {
  Text ID;
  int64_t GID = 0;
  Text Name;  // offer package
  int32_t lastIndex = 0;  // last day claimed
  engine::DateTime lastClaim;
  bool allClaimed = false;

  Ref<DailyRewardOfferData> Clone() const;

  ENGINE_JSON_RECORD(DailyRewardOfferData)
};

struct DailyCounter {
  Text ID;
  int64_t GID = 0;
  Text Name;
  int64_t Count = 0;
  engine::DateTime Date;  // the day the count belongs to

  Ref<DailyCounter> Clone() const;

  ENGINE_JSON_RECORD(DailyCounter)
};

// The merchant's stock: per slot what it sells, its price and whether it is
// bought.
struct MerchantData {
  int64_t GID = 0;
  engine::DateTime lastRefresh;
  OwnedList<Ref<CardReward>> items;
  OwnedList<Ref<CardReward>> prices;
  OwnedList<bool> purchased;
  int32_t refreshCount = 0;

  Ref<MerchantData> Clone() const;

  ENGINE_JSON_RECORD(MerchantData)
};

// Chef titles of the kitchen.
struct DanhHieuData {
  int64_t GID = 0;
  int32_t DanhHieuIdx = 0;  // title reached
  int32_t CurATKIdx = 0;    // steps bought within the title
  int32_t CurDEFIdx = 0;
  int32_t CurHPIdx = 0;

  Ref<DanhHieuData> Clone() const;

  ENGINE_JSON_RECORD(DanhHieuData)
};

// One farm plot.
struct VuonData {
  Text ID;
  int64_t GID = 0;
  int32_t Slot = 0;
  Text Plant;  // seed planted
  engine::DateTime STime;  // planting time
  int64_t Duration = 0;
  int32_t Status = 0;

  Ref<VuonData> Clone() const;

  ENGINE_JSON_RECORD(VuonData)
};

// The player's farm state.
struct VuonGamer {
  int64_t GID = 0;
  int32_t LoaiDebuff = 0;  // kind of farm pest
  engine::DateTime MinuteGetDebuff;
  Ref<CardReward> Reward;

  Ref<VuonGamer> Clone() const;

  ENGINE_JSON_RECORD(VuonGamer)
};

// Settings of the automatic lamp.
struct AutoXoaDenData {
  int64_t GID = 0;
  int32_t MaxNum = 0;
  int32_t MinRarity = 0;  // a Rarity number

  Ref<AutoXoaDenData> Clone() const;

  ENGINE_JSON_RECORD(AutoXoaDenData)
};

struct MailContent {
  Text text;
  Ref<GeneralReward> reward;  // travels as its amounts only
  Text link;

  Ref<MailContent> Clone() const;

  ENGINE_JSON_RECORD(MailContent)
};

struct MailData {
  Text ID;
  int64_t GID = 0;
  Text name;
  int64_t fromGID = 0;
  Ref<MailContent> content;
  MailStatus status = MailStatus::Unread;
  engine::DateTime sendTime;  // a new mail: the rules' clock now
  int32_t clientVersion = 0;

  MailData();

  Ref<MailData> Clone() const;

  ENGINE_JSON_RECORD(MailData)
};

// An offer's configuration by package name and type, or null when the
// package is not configured (the cash-shop configuration's lookup).
using OfferConfigLookup = std::function<Ref<OfferStoreConfig>(std::string_view packageName, OfferType type)>;

// One offer currently offered to the player.
struct OfferStoreData {
  Text ID;
  int64_t GID = 0;
  Text PackageName;  // offer id
  int16_t BonusRate = 0;
  int32_t BuyCount = 0;
  int32_t StockCount = 0;
  OfferType Type = OfferType::GemOffer;
  int32_t AllTimeBuyCount = 0;
  engine::DateTime ExpireTime;
  Ref<OfferStoreConfig> config;  // the offer's definition, kept once looked up; shared

  // config when set, else the lookup of PackageName and Type (not stored
  // back); null when neither has one (a null PackageName is never looked up).
  Ref<OfferStoreConfig> GetConfig(const OfferConfigLookup& lookup) const;
  // The GemCost of GetConfig. Throws std::runtime_error when the package is
  // no longer configured.
  int32_t GetCost(const OfferConfigLookup& lookup) const;

  Ref<OfferStoreData> Clone() const;

  ENGINE_JSON_RECORD(OfferStoreData)
};
