#pragma once
// Fixed texts of the system: names, keys, markers and prefixes that client
// and local server must spell the same way. Each section belongs to the
// records or rules that use it; add a new section at the end. Texts that
// only the local server reads live in its own libraries.

#include <array>
#include <string_view>

namespace consts {

// ---- Player records: account, possessions, features, battles -------------

// The hero every account starts with (a new EquipmentData's hero, the
// tutorial battle's hero).
inline constexpr std::string_view StartingHeroName = "HeroMeoMun";

// Milestone passes (GrownUpData.Name): [0] the lamp pass, [1] the chapter pass.
inline constexpr std::string_view GrownUpTypeLamp = "GrownUpThanDen";
inline constexpr std::string_view GrownUpTypeChapter = "GrownUpChapter";
// Tiers of a milestone pass, the keys of GrownUpData.claimeds, in this
// order: free, VIP, super. No name ends with another.
inline constexpr std::string_view GrownUpTierFree = "Free";
inline constexpr std::string_view GrownUpTierVip = "Vip";
inline constexpr std::string_view GrownUpTierSuper = "Super";

// Boss kinds (BossHuntData.Name): [0] boss hunt, [1] world boss. They equal
// the names of the battle modes BattleMod::ThoRen and BattleMod::TheGioi.
inline constexpr std::string_view BossTypeThoRen = "ThoRen";
inline constexpr std::string_view BossTypeTheGioi = "TheGioi";

// A wave unit whose name contains this text is a boss.
inline constexpr std::string_view BossUnitMarker = "Boss";
// The id of the tutorial battle's record.
inline constexpr std::string_view TutorialBattleId = "TUTORIAL_BATTLE";

// ---- Property keys: the parts of UserInfo and the tables behind them -----
//
// One name selects the parts to load and the tables to save; UserInfo's
// ALL_PROPS lists them in this order. The texts are the part (or table)
// names themselves, so that the saved data reads plainly.

inline constexpr std::string_view PROP_GAMER = "Gamer";
inline constexpr std::string_view PROP_GTTG = "GTTGs";
inline constexpr std::string_view PROP_ITEMS = "ListItems";  // items and the equipment record
inline constexpr std::string_view PROP_BUILDINGS = "ListBuilding";
inline constexpr std::string_view PROP_MATERIALS = "ListMaterials";
inline constexpr std::string_view PROP_HEROES = "ListHeroes";
inline constexpr std::string_view PROP_PROGRESS = "Progress";
// Two names kept in the full list that select no part and no table.
inline constexpr std::string_view PROP_UNUSED_1 = "Unused1";
inline constexpr std::string_view PROP_OFFERS = "ListOffers";
inline constexpr std::string_view PROP_AFK = "AFKReward";
inline constexpr std::string_view PROP_UNUSED_2 = "Unused2";
inline constexpr std::string_view PROP_PETS = "ListPets";  // pets and the pet slots
inline constexpr std::string_view PROP_BAYNGAY = "BayNgay";
inline constexpr std::string_view PROP_GROWNUP = "GrownUp";
inline constexpr std::string_view PROP_BOSSHUNT = "BossHunt";
inline constexpr std::string_view PROP_QUEST = "Quest";
inline constexpr std::string_view PROP_WORLDBOSS = "WorldBoss";
inline constexpr std::string_view PROP_DISPLAY = "Display";
inline constexpr std::string_view PROP_ZOMDEX = "ZomDex";
inline constexpr std::string_view PROP_MERCHANT = "Merchant";
inline constexpr std::string_view PROP_DAILY_OFFERS = "DailyRewardOffers";
inline constexpr std::string_view PROP_FARM = "ListVuons";  // farm plots and the farm record
inline constexpr std::string_view PROP_DANHHIEU = "DanhHieu";
inline constexpr std::string_view PROP_AUTO_XOA_DEN = "AutoXoaDenData";
inline constexpr std::string_view PROP_COUNTERS = "Counters";
// Tables that UserInfo does not carry.
inline constexpr std::string_view PROP_BATTLE = "BattleUI";
inline constexpr std::string_view PROP_BOSS_BATTLE = "BossBattleUI";
inline constexpr std::string_view PROP_GAMER_COUNTER = "GamerCounterUI";
inline constexpr std::string_view PROP_TICHLUY = "TichLuyUI";
inline constexpr std::string_view PROP_ADS_CHEST = "AdsChestUI";

// ---- Configuration records ------------------------------------------------

// Key of a chapter in the chapters table: this prefix and the chapter number
// in decimal ("Chap1", "Chap2", ...).
inline constexpr std::string_view ChapterKeyPrefix = "Chap";
// A campaign level whose name contains this text pays its chapter rewards
// twice over.
inline constexpr std::string_view ChapterRewardDoubleMarker = "Boss";
// Level (and boss) name of a boss hunt or milestone that configures none.
inline constexpr std::string_view DefaultLevelName = "";

// ---- Rewards: currency keys, the material prefix, explicit JSON members ---

// Keys of the three currencies in a reward bag (CardReward::GEM_CARD, ...).
inline constexpr std::string_view GemCard = "Gem";
inline constexpr std::string_view GoldCard = "Gold";
inline constexpr std::string_view CoinCard = "Coin";
// Reward keys of materials begin with this (CardReward::IsHaveMaterial).
inline constexpr std::string_view MaterialPrefix = "M_";
// Members of a reward's explicit JSON form beside its amounts; the name and
// titles keys are the same in chests and general rewards. Lower case, so
// that they never meet a resource key.
inline constexpr std::string_view RewardNameKey = "name";
inline constexpr std::string_view RewardTitlesKey = "titles";
inline constexpr std::string_view RewardChestsKey = "chests";
inline constexpr std::string_view RewardSourceKey = "source";

// ---- Cash shop: configuration keys, offer families, store and name keys ---

// Members of the cash-shop configuration beside the one object per
// OfferType (keyed by the type's name): the all-offers object and the text
// that store keys begin with.
inline constexpr std::string_view CashShopAllOffersKey = "AllOffers";
inline constexpr std::string_view CashShopKeyPrefixKey = "KeyPrefix";
// Every id of the all-offers object begins with one of these, one per
// family; none begins another. The offer-list builder treats them as:
// 1 one-time packs, 2 gold packs, 3 permanent one-time offers, 4 gem packs
// (first purchase +100 %), 5 coin packs, 6 feature offers (the id is the
// feature's name).
inline constexpr std::string_view OfferFamily1Prefix = "pack_";
inline constexpr std::string_view OfferFamily2Prefix = "gold_";
inline constexpr std::string_view OfferFamily3Prefix = "special_";
inline constexpr std::string_view OfferFamily4Prefix = "gem_";
inline constexpr std::string_view OfferFamily5Prefix = "coin_";
inline constexpr std::string_view OfferFamily6Prefix = "feature_";
// Store key of a purchase: the configured prefix, this, the offer id.
inline constexpr std::string_view OfferStoreKeySeparator = ".";
// Localisation key of an offer's name: this and the package name.
inline constexpr std::string_view OfferNameKeyPrefix = "offer_name_";

// ---- Configuration holder: assets, folders, language ----------------------
//
// A configuration table is read from the loaded bundle by its asset name, or
// from the built-in resources at ConfigFolder + the asset name (the data
// folder's "Configs/GameConfig.json"). A level is the asset LevelAssetPrefix
// + the level's name in the same folder; the localisation table is the
// asset LocalizationAsset (no folder).

inline constexpr std::string_view ConfigFolder = "Configs/";
inline constexpr std::string_view LevelAssetPrefix = "Levels/";
inline constexpr std::string_view LocalizationAsset = "Localization";

// The 27 configuration assets, in loading order.
inline constexpr std::string_view AssetBundleVersion = "BundleVersion";
inline constexpr std::string_view AssetGeneralSettings = "GeneralSettings";
inline constexpr std::string_view AssetGameConfig = "GameConfig";
inline constexpr std::string_view AssetCashShop = "CashShop";
inline constexpr std::string_view AssetUnitStats = "UnitStats";
inline constexpr std::string_view AssetHeroSkills = "HeroSkills";
inline constexpr std::string_view AssetHeroes = "Heroes";
inline constexpr std::string_view AssetItems = "Items";
inline constexpr std::string_view AssetItemStats = "ItemStats";
inline constexpr std::string_view AssetChapters = "Chapters";
inline constexpr std::string_view AssetThanDen = "ThanDen";
inline constexpr std::string_view AssetAfk = "AFK";
inline constexpr std::string_view AssetPetRarity = "PetRarity";
inline constexpr std::string_view AssetPets = "Pets";
inline constexpr std::string_view AssetGacha = "Gacha";
inline constexpr std::string_view AssetBayNgay = "BayNgay";
inline constexpr std::string_view AssetGrownUps = "GrownUps";
inline constexpr std::string_view AssetBossHunts = "BossHunts";
inline constexpr std::string_view AssetItemRarities = "ItemRarities";
inline constexpr std::string_view AssetRewardSets = "RewardSets";
inline constexpr std::string_view AssetQuests = "Quests";
inline constexpr std::string_view AssetZomDex = "ZomDex";
inline constexpr std::string_view AssetMerchant = "Merchant";
inline constexpr std::string_view AssetChefTitles = "ChefTitles";
inline constexpr std::string_view AssetVuon = "Vuon";
inline constexpr std::string_view AssetWorldBoss = "WorldBoss";
inline constexpr std::string_view AssetCheatNames = "CheatNames";

// The chosen language in the preference store: the same key under which
// the localisation table keeps it.
inline constexpr std::string_view LanguagePrefKey = "Language";
// The language offered when the settings name none.
inline constexpr std::string_view BuiltInLanguage = "English";
// A stored or device language containing this text is exactly this text
// ("Vietnamese (Vietnam)" is "Vietnamese").
inline constexpr std::string_view SpecialLanguageSubstring = "Vietnamese";

// Avatar codes (country flags); the first is the default avatar.
inline constexpr std::array<std::string_view, 63> AvatarCodes = {
    "VN", "US", "GB", "JP", "KR", "CN", "FR", "DE", "IT", "ES", "PT", "BR", "AR", "MX", "CA", "AU",
    "NZ", "IN", "ID", "TH", "MY", "SG", "PH", "RU", "UA", "PL", "NL", "BE", "CH", "AT", "SE", "NO",
    "DK", "FI", "IE", "TR", "GR", "EG", "ZA", "NG", "KE", "MA", "SA", "AE", "IL", "IR", "PK", "BD",
    "LK", "NP", "KH", "LA", "MM", "TW", "HK", "CL", "CO", "PE", "VE", "CU", "CZ", "HU", "RO"};

// Colour marks for texts.
inline constexpr std::string_view ColorRed = "#FF5400";
inline constexpr std::string_view ColorYellow = "#E9D604";
inline constexpr std::string_view ColorGreen = "#02C85F";

// The store page when the settings give none.
inline constexpr std::string_view DefaultStoreUrl = "https://play.google.com/store/apps/details?id=com.pelko.cats";

// ---- General settings: the keys of GeneralSettings ------------------------

inline constexpr std::string_view SetBattleEnergyCost = "BattleEnergyCost";
inline constexpr std::string_view SetReviveGemCost = "ReviveGemCost";
inline constexpr std::string_view SetReviveSeconds = "ReviveSeconds";
inline constexpr std::string_view SetGemFullTheLuc = "GemFullTheLuc";
inline constexpr std::string_view SetAdsTheLucPerWatch = "AdsTheLucPerWatch";
inline constexpr std::string_view SetEnergyAdLimit = "EnergyAdLimit";
inline constexpr std::string_view SetEnergyGemLimit = "EnergyGemLimit";
inline constexpr std::string_view SetFreeDailyGold = "FreeDailyGold";
inline constexpr std::string_view SetFreeDailyGoldTry = "FreeDailyGoldTry";
inline constexpr std::string_view SetAdDailyGold = "AdDailyGold";
inline constexpr std::string_view SetAdDailyGoldTry = "AdDailyGoldTry";
inline constexpr std::string_view SetDailyPetAdLimit = "DailyPetAdLimit";
inline constexpr std::string_view SetGachaGemCost = "GachaGemCost";
inline constexpr std::string_view SetBattleAtkScale = "BattleAtkScale";
inline constexpr std::string_view SetLampSkipAdMinutes = "LampSkipAdMinutes";
inline constexpr std::string_view SetLampSkipGemPerHour = "LampSkipGemPerHour";
inline constexpr std::string_view SetUpgradeHintPercent = "UpgradeHintPercent";
inline constexpr std::string_view SetAfkMaxHours = "AfkMaxHours";
inline constexpr std::string_view SetAdMinChapter = "AdMinChapter";
inline constexpr std::string_view SetMainScreenPopupThreshold = "MainScreenPopupThreshold";
inline constexpr std::string_view SetBoosterLossThreshold = "BoosterLossThreshold";
inline constexpr std::string_view SetFarmerOfferShowCount = "FarmerOfferShowCount";
inline constexpr std::string_view SetInterstitialIntervalSeconds = "InterstitialIntervalSeconds";
inline constexpr std::string_view SetInterstitialAfterRewardSeconds = "InterstitialAfterRewardSeconds";
inline constexpr std::string_view SetInterstitialMinSeconds = "InterstitialMinSeconds";
inline constexpr std::string_view SetRewardedMinSeconds = "RewardedMinSeconds";
inline constexpr std::string_view SetEnergyNotifyMinSeconds = "EnergyNotifyMinSeconds";
inline constexpr std::string_view SetStoreUrl = "StoreUrl";
// Tables (objects) indexed by a name.
inline constexpr std::string_view SetModeEntryCost = "ModeEntryCost";          // by battle mode name
inline constexpr std::string_view SetTimedValueMax = "TimedValueMax";          // by regenerating value name
inline constexpr std::string_view SetTimedValueSeconds = "TimedValueSeconds";  // by regenerating value name
inline constexpr std::string_view SetFeatureUnlock = "FeatureUnlock";          // by feature name
inline constexpr std::string_view SetStatCaps = "StatCaps";                    // by StatKind name
inline constexpr std::string_view SetTexts = "Texts";                          // by name
// Reward key -> weight of one lucky draw (the lucky-draw weight table).
inline constexpr std::string_view SetLuckyDrawWeights = "LuckyDrawWeights";
// Lists (arrays).
inline constexpr std::string_view SetWaterRefillGemCosts = "WaterRefillGemCosts";  // by refill of the day
inline constexpr std::string_view SetLampItems = "LampItems";  // item names of the first rubs; [0] the starting weapon
inline constexpr std::string_view SetBoosterOfferIds = "BoosterOfferIds";
inline constexpr std::string_view SetStartSeedNames = "StartSeedNames";
inline constexpr std::string_view SetStartSeedCounts = "StartSeedCounts";
inline constexpr std::string_view SetForgeCounts = "ForgeCounts";
inline constexpr std::string_view SetForgeOptions = "ForgeOptions";
inline constexpr std::string_view SetLanguages = "Languages";  // supported language names
// Player exp thresholds by level, and the item sale tables: a base value by
// player level and a percent by item rarity, for gold and for EXP.
inline constexpr std::string_view SetPlayerExp = "PlayerExp";
inline constexpr std::string_view SetItemSellBasePrice = "ItemSellBasePrice";
inline constexpr std::string_view SetItemSellPricePercent = "ItemSellPricePercent";
inline constexpr std::string_view SetItemSellExpBase = "ItemSellExpBase";
inline constexpr std::string_view SetItemSellExpPercent = "ItemSellExpPercent";

// Members of a hero or skill entry of the hero/skill table.
inline constexpr std::string_view HeroSkillValuesKey = "values";
inline constexpr std::string_view HeroSkillFlagKey = "flag";

// The three parts of the item stat table: base values by Rarity name (an
// array by item level), item-type weights by EquipSlot name ([ATK, HP, DEF])
// and stat weights (an array by StatKind number).
inline constexpr std::string_view ItemStatBaseValuesKey = "BaseValues";
inline constexpr std::string_view ItemStatTypeWeightsKey = "TypeWeights";
inline constexpr std::string_view ItemStatStatWeightsKey = "StatWeights";

// ---- Fixed names of the player's records ----------------------------------

// Regenerating values (GTTG.Name); the stamina name is also the reward key
// under which stamina is reported.
inline constexpr std::string_view StaminaName = "TheLuc";
inline constexpr std::string_view WaterBottleName = "BinhNuoc";
// Reward keys of the player's exp and the lamp's exp.
inline constexpr std::string_view ExpLevelKey = "EXPLevel";
inline constexpr std::string_view ExpThanDenKey = "EXPThanDen";
// Materials (MaterialData.Name). Every material of the game's data begins
// with MaterialPrefix: tickets, the daily tries, seeds and produce alike.
inline constexpr std::string_view LampTicketName = "M_TicketThanDen";
inline constexpr std::string_view PetTicketName = "M_TicketPet";
// Daily-tries materials: uses left today, refilled to their daily number.
inline constexpr std::string_view DailyPetAdTries = "M_LuotQuayPetAds";
inline constexpr std::string_view DailyTheLucGemTries = "M_LuotTheLucGem";
inline constexpr std::string_view DailyTheLucAdTries = "M_LuotTheLucAds";
inline constexpr std::string_view DailyFreeGoldTries = "M_LuotFreeGold";
inline constexpr std::string_view DailyAdGoldTries = "M_LuotAdsGold";
// The seed that idle time yields (a seed of the farm configuration).
inline constexpr std::string_view AfkSeedMaterial = "M_HatCaRot";
// Kitchen ingredients by cooking slot: 1 tuber (DEF steps), 2 fruit (HP
// steps), 3 flower (ATK steps); the farm's produce.
inline constexpr std::string_view KitchenIngredient1 = "M_Cu";
inline constexpr std::string_view KitchenIngredient2 = "M_Qua";
inline constexpr std::string_view KitchenIngredient3 = "M_Hoa";
// Features unlocked by progress (keys of the feature-unlock table).
inline constexpr std::string_view FarmFeatureName = "Vuon";
inline constexpr std::string_view BoosterFeatureName = "Booster";

// ---- Levels ------------------------------------------------------------------

// The tutorial battle's level.
inline constexpr std::string_view TutorialLevelName = "Tutorial";
// A boss battle's level: the boss type (BossTypeThoRen / BossTypeTheGioi),
// this, and the boss level name ("ThoRen_BossZomKhongLo").
inline constexpr std::string_view BossLevelSeparator = "_";

// ---- Reward keys: material prefixes and markers -------------------------------

// A key beginning with one of these is a material; only the first, the one
// CardReward knows, is raised by a purchase bonus. The game's data names
// every material with the first.
inline constexpr std::array<std::string_view, 4> MaterialPrefixes = {MaterialPrefix, "VP_", "HG_", "NS_"};
// A key containing this is a pet's name (its cards).
inline constexpr std::string_view PetMarker = "Pet_";
// A key containing this asks for that many lucky draws.
inline constexpr std::string_view LuckyDrawMarker = "LuckyDraw";
// A seed box: this six-character prefix and either the random marker or a
// Rarity number ("HopHatRandom", "HopHat3").
inline constexpr std::string_view SeedBoxPrefix = "HopHat";
inline constexpr std::string_view SeedBoxRandomMarker = "Random";
// A milestone pass tier: this marker, a pass name and a tier name at the
// end ("Pass_GrownUpThanDen_Vip").
inline constexpr std::string_view GrownUpPassMarker = "Pass_";
// A daily-reward offer: the whole key is the offer's name, a key of the
// reward sets ("DailyOffer_Gem7").
inline constexpr std::string_view DailyOfferMarker = "DailyOffer_";

// ---- Battle tallies (BattleData.tk) ------------------------------------------

inline constexpr std::string_view KillCountKey = "KillCount";
// A zombie kind's tally: its code name and one of these.
inline constexpr std::string_view ZombieKilledSuffix = "_killed";
inline constexpr std::string_view ZombieSeenSuffix = "_seen";
// The world-boss run's damage.
inline constexpr std::string_view WorldBossScoreKey = "Score";

// ---- Localisation keys of the local server's messages -------------------------

inline constexpr std::string_view MsgGeneralFailure = "msg_general_failure";
inline constexpr std::string_view MsgNotEnoughGems = "msg_not_enough_gems";
inline constexpr std::string_view MsgNotEnoughGold = "msg_not_enough_gold";
inline constexpr std::string_view MsgNotEnoughLampTickets = "msg_not_enough_lamp_tickets";
inline constexpr std::string_view MsgNotEnough = "msg_not_enough";

// ---- Formatting, item rules and derived player values ---------------------
//
// Localisation keys of the number, duration and name formats (texts for the
// localisation table in brackets, English): {0}, {1}, {2} are the values;
// numbers take the format items of FormatUtils ("{0:N0}", "{0:0.#}", "{1:D2}").
inline constexpr std::string_view FmtPlainNumberKey = "fmt_number";           // a whole number below 100000 ["{0}"]
inline constexpr std::string_view FmtThousandsKey = "fmt_number_thousands";   // the value / 1000 ["{0:0.#}K"]
inline constexpr std::string_view FmtMillionsKey = "fmt_number_millions";     // the value / 10^6 ["{0:0.#}M"]
inline constexpr std::string_view FmtBillionsKey = "fmt_number_billions";     // the value / 10^9 ["{0:0.#}B"]
inline constexpr std::string_view FmtIntegerKey = "fmt_integer";              // ["{0:N0}"]
inline constexpr std::string_view FmtPercentKey = "fmt_percent";              // a share, 0.5 = 50 % ["{0:0.##%}"]
inline constexpr std::string_view FmtSecondsKey = "fmt_seconds";              // ["{0:0.##}s"]
inline constexpr std::string_view FmtTimeHmKey = "fmt_time_hm";               // hours, minutes ["{0}h {1:D2}m"]
inline constexpr std::string_view FmtTimeHmsKey = "fmt_time_hms";             // ... seconds ["{0:D2}:{1:D2}:{2:D2}"]
inline constexpr std::string_view FmtTwoKey = "fmt_two";                      // two texts ["{0} {1}"]
inline constexpr std::string_view FmtPlayerTagKey = "fmt_player_tag";         // a number 113-9999 ["Player{0}"]
// Fixed formats: minutes and seconds; the mark-up that encloses a value
// (prefix, the caller's tag, suffix: "<color=#FF5400>{0}</color>"); the key
// of a thing's localised name (its name and the suffix); the key of a stat
// kind's name ("stat_ATK").
inline constexpr std::string_view MinSecFormat = "{0:D2}:{1:D2}";
inline constexpr std::string_view WrapFormatPrefix = "<color=";
inline constexpr std::string_view WrapFormatSuffix = ">{0}</color>";
inline constexpr std::string_view LocalizedNameSuffix = "_name";
inline constexpr std::string_view StatNameKeyFormat = "stat_{0}";
// A player name may hold these characters beside letters and digits.
inline constexpr std::string_view NameExtraCharacters = " _";

// The tutorial battle's weapon: the hero starts with it, and both of the
// battle's weapon chests hold it.
inline constexpr std::string_view TutorialWeaponName = "KiemGo";
// The no-ads pass: a material that the player holds (Num > 0) while ads are off.
inline constexpr std::string_view NoAdsMaterialName = "M_NoAds";
// The booster offer to show when there is none.
inline constexpr std::string_view NoBoosterOffer = "";

// ---- Lamp, idle-reward and hero handlers ----------------------------------

// Source of a claimed idle reward.
inline constexpr std::string_view AfkRewardSource = "AFKReward";

}  // namespace consts
