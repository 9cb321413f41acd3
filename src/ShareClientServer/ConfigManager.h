#pragma once
// The game configuration for the whole run, read by client and local server
// alike.
//
// Loading. LoadAll reads the 27 configuration assets in a fixed order (from
// the loaded configuration bundle, else from the built-in resources in
// consts::ConfigFolder), then the localisation table, then applies the
// display language. The bundle's texts reach the holder through the lookup
// that the client installs (SetBundleTextSource); the client's restart after
// a language change through SetRestartAction, and the configuration version
// goes to the client context. Every table is read into a fresh set first and
// published only when all of them read: an asset that is not valid JSON for
// its table throws ConfigLoadError naming the asset, leaves `loaded` false
// and keeps the tables of the previous load. A missing asset is logged and
// leaves its table at its empty value (null for records and maps; every
// lookup then answers its default). Loading again replaces every table
// whole and empties the level cache.
//
//   ConfigManager::LoadAll();                         // at start-up
//   if (ConfigManager::Game) ... ConfigManager::Game->Buffs ...
//   auto level = ConfigManager::GetLevelConfig("C1_L1");   // on demand, cached
//   int cost = ConfigManager::GetBattleEnergyCost();       // setting or default
//
// The tables are public static members that their users read directly;
// only the loading operations write them (tests may set them, and restore
// everything with ScopedState or Reset).
//
// Settings. Most tunable numbers live in GeneralSettings, each read through
// a lookup that carries its own default (the keys are consts::Set...). A
// setting that is present with a value of the wrong JSON kind throws
// engine::JsonError naming the setting.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "Engine/DateTime.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/Config/ChapterConfig.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/Config/PetConfig.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"
#include "ShareClientServer/UnitStatSystem/UnitStat.h"

struct OfferStoreConfig;
enum class OfferType : int32_t;

// A configuration asset that could not be read as its table.
class ConfigLoadError : public std::runtime_error {
 public:
  ConfigLoadError(std::string asset, const std::string& reason);
  // The asset's name ("Heroes").
  const std::string& asset() const { return asset_; }

 private:
  std::string asset_;
};

class ConfigManager {
 public:
  ConfigManager() = delete;

  // ---- State -----------------------------------------------------------------

  static std::string language;  // the display language in use

  static constexpr std::string_view RedColor = consts::ColorRed;
  static constexpr std::string_view YellowColor = consts::ColorYellow;
  static constexpr std::string_view GreenColor = consts::ColorGreen;

  static boost::json::value GeneralSettings;      // object of named settings
  static boost::json::value BundleVersionConfig;  // platform -> {version: ...}
  // Reward key -> weight of the lucky draw; filled from the general
  // settings' lucky-draw table (null without one).
  static MapRef<std::string, float> WeightTable;
  static MapRef<std::string, UnitStat> unitStats;       // unit name -> base stats
  static MapRef<std::string, CauHinhTrangBi> ItemDefs;  // item name -> type and quality
  static boost::json::value ItemStatTable;
  static Ref<CauHinhChapters> Chapters;
  static MapRef<std::string, Ref<LevelConfig>> LevelConfigs;  // level cache, filled on demand
  static Ref<AFKConfig> Afk;
  static Ref<ThanDenConfig> ThanDen;
  static boost::json::value HeroSkillTable;  // hero or skill name -> entry
  static Ref<GameConfig> Game;
  static MapRef<std::string, Ref<PetConfig>> Pets;
  static Ref<PetRarityConfig> PetRarity;
  static Ref<GachaConfig> Gacha;
  static Ref<BayNgayConfig> BayNgay;
  static Ref<QuestConfig> Quests;
  static Ref<ZomDexConfig> ZomDex;
  static Ref<MerchantConfig> Merchant;
  static MapRef<std::string, Ref<GrownUpConfig>> GrownUps;    // pass name -> pass
  static MapRef<std::string, Ref<BossHuntConfig>> BossHunts;  // boss type -> mode
  static MapRef<std::string, Ref<HeroConfig>> Heroes;
  static MapRef<std::string, Rarity> ItemRarities;
  static MapRef<std::string, ListRef<Ref<CardReward>>> RewardSets;
  static ListRef<Ref<DanhHieuDauBepConfig>> ChefTitles;
  static Ref<VuonConfig> Vuon;
  static Ref<WorldBossConfig> WorldBoss;
  static Ref<UserCheatName> CheatNames;
  static boost::json::value cashShopConfig;  // also handed to CashShopUtils
  static std::vector<std::string> supportLangues;
  static constexpr const std::array<std::string_view, 63>& Flags = consts::AvatarCodes;
  static bool loaded;

  static constexpr std::string_view GoldName = consts::GoldCard;
  static constexpr std::string_view GemName = consts::GemCard;
  static constexpr std::string_view CoinName = consts::CoinCard;
  static constexpr std::string_view ExpLevelName = consts::ExpLevelKey;
  static constexpr std::string_view ExpThanDen = consts::ExpThanDenKey;
  static constexpr std::string_view TicketThanDen = consts::LampTicketName;
  static constexpr std::string_view TicketPet = consts::PetTicketName;

  // ---- Loading -------------------------------------------------------------------

  // Where ReadText and LoadLocalization look first: the text of the loaded
  // bundle's asset of a name or path, null when the bundle lacks it. The
  // client installs its bundle loader's lookup at start-up; without one only
  // the built-in resources are read. Answers the source that was in place.
  using BundleTextSource = std::function<std::optional<std::string>(std::string_view name)>;
  static BundleTextSource SetBundleTextSource(BundleTextSource source);
  // What SetLanguage runs once it has stored the language: the client's
  // restart, installed by the client. Without one SetLanguage only logs.
  // Answers the action that was in place.
  using RestartAction = std::function<void()>;
  static RestartAction SetRestartAction(RestartAction action);

  // The text of an asset: the bundle text source's text of that name (the
  // loader looks up the part after its last "/"), else the built-in resource folder + name
  // (folder: consts::ConfigFolder when none is given); empty when neither
  // exists (logged).
  static std::string ReadText(std::string_view name, std::optional<std::string_view> folder = std::nullopt);
  // ReadText parsed; null for an empty text. Throws engine::JsonError.
  static boost::json::value LoadJson(std::string_view name, std::optional<std::string_view> folder = std::nullopt);
  // ReadText mapped onto T; T's empty value for an empty text. Throws
  // engine::JsonError. Defined for the holder's table types.
  template <class T>
  static T LoadTyped(std::string_view name, std::optional<std::string_view> folder = std::nullopt);

  // Loads the configuration, the localisation table and the language, then
  // sets `loaded` (and the configuration version of the client context when
  // one is installed). Throws ConfigLoadError (nothing published, `loaded` false).
  static void LoadAll();
  // The 27 tables alone; `loaded` is set when all of them read.
  static void LoadConfigs();
  // The level's configuration, cached; null (and tried again next time)
  // when the level has no asset. Throws ConfigLoadError for an asset that
  // is not a level.
  static Ref<LevelConfig> GetLevelConfig(std::string_view levelName);
  // Merges the localisation table of that asset (bundle, else the built-in
  // resource of that very name) into the loaded one.
  static void LoadLocalization(std::string_view name);

  // The stored language (else the device's), made the special substring
  // when it holds it, kept when supported, else the first supported one.
  static std::string ResolveLanguage();
  // language = ResolveLanguage(), handed to the localisation table; from
  // then on every request carries it as lang.
  static void ApplyLanguage();
  // A supported language is stored and the restart action run (it applies
  // at the next load); false, with nothing changed, for any other name.
  static bool SetLanguage(std::string_view name);

  // The configuration version of a platform: the first key of its object in
  // BundleVersionConfig; null when there is none.
  static Text GetConfigVersion(std::string_view platform);

  // The state before the first load (tests, tools); requests carry no
  // language again. The installed sources stay.
  static void Reset();
  // Restores every table, the language and the flags at the end of its scope.
  class ScopedState;

  // ---- Settings (GeneralSettings, with built-in defaults) -------------------------

  static int32_t GetBattleEnergyCost();             // 10
  static int32_t GetReviveGemCost();                // 30
  static int32_t GetReviveSeconds();                // 5
  static int32_t GemFullTheLuc();                   // 30
  static int32_t AdsTheLucPerWatch();               // 5
  static int32_t GetEnergyAdLimit();                // 5
  static int32_t GetEnergyGemLimit();               // 5
  static int32_t FreeDailyGold();                   // 50
  static int32_t FreeDailyGoldTry();                // 1
  static int32_t AdDailyGold();                     // 500
  static int32_t AdDailyGoldTry();                  // 1
  static int32_t GetDailyPetAdLimit();              // 3
  static int64_t GetGachaGemCost();                 // 100
  static int64_t GetBattleAtkScale();               // 110, per 100000
  static int32_t GetModeEntryCost(std::string_view mode);      // 30
  static int32_t GetTimedValueMax(std::string_view name);      // 10
  static int32_t GetTimedValueSeconds(std::string_view name);  // 600
  static int32_t GetFeatureUnlockValue(std::string_view name);  // 0
  static int64_t GetStatCap(StatKind stat);         // -1: no cap
  static int32_t GetLampSkipAdMinutes();            // 120 (also for null)
  static int32_t GetLampSkipGemPerHour();           // 25 (also for null)
  static float GetUpgradeHintRatio();               // (setting + 100) / 100; 1.005
  static engine::TimeSpan GetAfkMaxSpan();          // setting in hours; 16 h
  static int32_t GetAdMinChapter();                 // 3
  static int32_t GetMainScreenPopupThreshold();     // 4
  static int32_t GetBoosterLossThreshold();         // 4
  static int32_t GetFarmerOfferShowCount();         // 3
  static int32_t GetInterstitialIntervalSeconds();  // 45
  static int32_t GetInterstitialAfterRewardSeconds();  // 15
  static float GetInterstitialMinSeconds();         // 5
  static float GetRewardedMinSeconds();             // 5
  static int32_t GetEnergyNotifyMinSeconds();       // 7200
  // Entry min(count, last) of the refill costs; 100 when the list is
  // missing, not an array or empty. A negative count reads entry 0.
  static int32_t GetWaterRefillGemCost(int32_t count);
  static std::string GetStoreUrl();                 // consts::DefaultStoreUrl
  static std::string GetSubSettingText(std::string_view name);  // ""
  // The item names of the first lamp rubs; [0] is the starting weapon.
  static int32_t GetLampItemCount();                // 0
  static std::string GetLampItemName(int32_t i);    // "" outside the list
  static std::vector<std::string> GetBoosterOfferIds();
  static std::vector<std::string> GetStartSeedNames();
  static std::vector<int32_t> HatGiongStartNum();   // counts of GetStartSeedNames, same order
  static std::vector<int32_t> GetForgeCounts();
  static std::vector<std::string> GetForgeOptions();
  static std::string DefaultAvatar();               // Flags[0]

  // Player level from the exp thresholds: 0 for level <= 0;
  // kExpUnreachable without a table or for level >= its length; else entry
  // level - 1.
  static constexpr int64_t kExpUnreachable = 9223372036854775806;
  static int64_t GetExpToLevel(int32_t level);
  static int32_t GetExpTableLength();               // 1 without a table (or an empty one)
  // The first level i (1 ... length) with exp < GetExpToLevel(i); the
  // table length when there is none.
  static int32_t GetLevelForExp(int64_t exp);

  // ---- Hero and skill entries (HeroSkillTable) --------------------------------

  // The entry of a hero or skill; null when absent.
  static const boost::json::value* GetHeroEntry(std::string_view name);
  // Element i of the entry's values array; 0 when there is none.
  static int64_t GetHeroSkillValue(std::string_view name, int32_t i);
  // The entry's flag; false when the entry or its flag is missing.
  static bool IsSkillFlagSet(std::string_view name);

  // ---- Other tables ---------------------------------------------------------------

  // The first power-up of that type. Throws std::invalid_argument ("... is
  // not supported") when the battle rules have none.
  static BuffStat GetBuff(BuffType type);
  // A copy of the unit's base stats. Throws std::out_of_range for a unit
  // without stats.
  static UnitStat GetUnitStat(std::string_view name);
  // The offer definition of an id under an offer type's object; null when
  // the type's object or the id is missing (fits OfferConfigLookup).
  static Ref<OfferStoreConfig> GetOfferConfig(std::string_view id, OfferType type);
};

class ConfigManager::ScopedState {
 public:
  ScopedState();
  ~ScopedState();
  ScopedState(const ScopedState&) = delete;
  ScopedState& operator=(const ScopedState&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};
