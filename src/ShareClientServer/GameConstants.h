#pragma once
// Fixed texts of the system: names, keys, markers and prefixes that client
// and local server must spell the same way. Each section belongs to the
// records or rules that use it; add a new section at the end.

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

// ---- Object ids ----------------------------------------------------------

// Between the ticks and the random characters of a row id.
inline constexpr std::string_view ObjectIdSeparator = "-";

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

// ---- Local server database: store entries, table keys, warnings ----------

// A table's store entry: the prefix, the separator, the table's entry key
// ("LocalServer/GamerData"). An entry that could not be read is kept aside
// under the quarantine prefix instead ("LocalServerUnreadable/GamerData",
// then "...#2" and on when that name holds other text); saves never write
// there.
inline constexpr std::string_view ServerTableEntryPrefix = "LocalServer";
inline constexpr std::string_view ServerTableQuarantinePrefix = "LocalServerUnreadable";
inline constexpr std::string_view ServerTableEntrySeparator = "/";
inline constexpr std::string_view ServerTableQuarantineCounter = "#";
// Entry keys of the 32 tables, in load order: each table's record name
// (BossBattle holds the boss battles' BattleData records).
inline constexpr std::string_view TableKeyAFKRewardData = "AFKRewardData";
inline constexpr std::string_view TableKeyAutoXoaDenData = "AutoXoaDenData";
inline constexpr std::string_view TableKeyBattleData = "BattleData";
inline constexpr std::string_view TableKeyBossBattle = "BossBattle";
inline constexpr std::string_view TableKeyBayNgayData = "BayNgayData";
inline constexpr std::string_view TableKeyBossHuntData = "BossHuntData";
inline constexpr std::string_view TableKeyBuildingData = "BuildingData";
inline constexpr std::string_view TableKeyDailyRewardOfferData = "DailyRewardOfferData";
inline constexpr std::string_view TableKeyDanhHieuData = "DanhHieuData";
inline constexpr std::string_view TableKeyEquipmentData = "EquipmentData";
inline constexpr std::string_view TableKeyGamerCounter = "GamerCounter";
inline constexpr std::string_view TableKeyDailyCounter = "DailyCounter";
inline constexpr std::string_view TableKeyGamerData = "GamerData";
inline constexpr std::string_view TableKeyGrownUpData = "GrownUpData";
inline constexpr std::string_view TableKeyGTTG = "GTTG";
inline constexpr std::string_view TableKeyHeroData = "HeroData";
inline constexpr std::string_view TableKeyItemData = "ItemData";
inline constexpr std::string_view TableKeyMaterialData = "MaterialData";
inline constexpr std::string_view TableKeyMerchantData = "MerchantData";
inline constexpr std::string_view TableKeyOfferStoreData = "OfferStoreData";
inline constexpr std::string_view TableKeyPetEquipData = "PetEquipData";
inline constexpr std::string_view TableKeyPetData = "PetData";
inline constexpr std::string_view TableKeyProgressData = "ProgressData";
inline constexpr std::string_view TableKeyQuestData = "QuestData";
inline constexpr std::string_view TableKeyRewardAdsChest = "RewardAdsChest";
inline constexpr std::string_view TableKeyTichLuyData = "TichLuyData";
inline constexpr std::string_view TableKeyUserDisplay = "UserDisplay";
inline constexpr std::string_view TableKeyVuonData = "VuonData";
inline constexpr std::string_view TableKeyVuonGamer = "VuonGamer";
inline constexpr std::string_view TableKeyWorldBossData = "WorldBossData";
inline constexpr std::string_view TableKeyWorldBossGroup = "WorldBossGroup";
inline constexpr std::string_view TableKeyZomDexData = "ZomDexData";
// The platform-log warning of an unreadable table: the first text, the entry
// key, the second text, the reader's message.
inline constexpr std::string_view TableUnreadableWarning = "Local server table ";
inline constexpr std::string_view TableUnreadableWarningDetail = " is unreadable and starts empty: ";

// ---- Lamp: the building and its pity counters -----------------------------

// The lamp building's name (BuildingData.Name). A lamp pity counter's name
// (TichLuyData.Name) is this name followed directly by a rarity's name
// ("ThanDenEpic").
inline constexpr std::string_view LampBuildingName = "ThanDen";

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

// Buildings (BuildingData.Name) beside the lamp (LampBuildingName above).
inline constexpr std::string_view PetGachaBuildingName = "QuayPet";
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
// Counters: daily (DailyCounter.Name) and lifetime (GamerCounter.Name). A
// defeat adds one to the counter LossCounterPrefix + chapter + "_" + level.
inline constexpr std::string_view SeedAdCounterName = "MuaHatAds";
inline constexpr std::string_view WaterRefillCounterName = "RefillBinhNuoc";
inline constexpr std::string_view ItemsReceivedCounterName = "ItemsReceived";
inline constexpr std::string_view LampRubCounterName = "XoaThanDen";
inline constexpr std::string_view LossCounterPrefix = "Lose_";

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
// The login of an account whose saved data could not be read.
inline constexpr std::string_view MsgAccountUnreadable = "msg_account_unreadable";
inline constexpr std::string_view MsgInvalidName = "msg_invalid_name";
inline constexpr std::string_view MsgInvalidRequest = "msg_invalid_request";
// Looked up by the code's own name (the idle-reward claim).
inline constexpr std::string_view MsgInvalidRequestCode = "INVALID_REQUEST";
inline constexpr std::string_view MsgNotEnoughEnergy = "msg_not_enough_energy";
inline constexpr std::string_view MsgMissingLevel = "msg_missing_level";
inline constexpr std::string_view MsgAlreadyFinished = "msg_already_finished";
inline constexpr std::string_view MsgNotEnoughGems = "msg_not_enough_gems";
inline constexpr std::string_view MsgNotEnoughGold = "msg_not_enough_gold";
inline constexpr std::string_view MsgUnavailable = "msg_unavailable";
inline constexpr std::string_view MsgMissingBoss = "msg_missing_boss";
inline constexpr std::string_view MsgNoRunsLeft = "msg_no_runs_left";
inline constexpr std::string_view MsgNotEnoughLampTickets = "msg_not_enough_lamp_tickets";
inline constexpr std::string_view MsgLampUpgrading = "msg_lamp_upgrading";
inline constexpr std::string_view MsgLampMaxLevel = "msg_lamp_max_level";
inline constexpr std::string_view MsgLevelOutOfTable = "msg_level_out_of_table";
inline constexpr std::string_view MsgLampExpFull = "msg_lamp_exp_full";
inline constexpr std::string_view MsgNotEnoughLampExp = "msg_not_enough_lamp_exp";
inline constexpr std::string_view MsgItemNotFound = "msg_item_not_found";
inline constexpr std::string_view MsgNoPurchasesLeftToday = "msg_no_purchases_left_today";
inline constexpr std::string_view MsgEnergyFull = "msg_energy_full";
inline constexpr std::string_view MsgDataMissing = "msg_data_missing";
inline constexpr std::string_view MsgNotInConfig = "msg_not_in_config";
inline constexpr std::string_view MsgAlreadyClaimed = "msg_already_claimed";
inline constexpr std::string_view MsgNotYetDefeated = "msg_not_yet_defeated";
inline constexpr std::string_view MsgNoIdleReward = "msg_no_idle_reward";
inline constexpr std::string_view MsgHeroAlreadyOwned = "msg_hero_already_owned";
inline constexpr std::string_view MsgHeroNotOwned = "msg_hero_not_owned";
inline constexpr std::string_view MsgNoTriesLeft = "msg_no_tries_left";
inline constexpr std::string_view MsgNoAdDrawsLeft = "msg_no_ad_draws_left";
inline constexpr std::string_view MsgNotEnoughCards = "msg_not_enough_cards";
// A format: {0} is the offer's package name.
inline constexpr std::string_view MsgSoldOut = "msg_sold_out";
inline constexpr std::string_view MsgNotEnough = "msg_not_enough";
inline constexpr std::string_view MsgPlotLocked = "msg_plot_locked";
inline constexpr std::string_view MsgPlotBusy = "msg_plot_busy";
inline constexpr std::string_view MsgNothingPlanted = "msg_nothing_planted";
inline constexpr std::string_view MsgNotGrownYet = "msg_not_grown_yet";
inline constexpr std::string_view MsgOpenEarlierPlotFirst = "msg_open_earlier_plot_first";
inline constexpr std::string_view MsgCannotOpenPlot = "msg_cannot_open_plot";
inline constexpr std::string_view MsgFeatureLocked = "msg_feature_locked";
inline constexpr std::string_view MsgNoPestYet = "msg_no_pest_yet";
inline constexpr std::string_view MsgNoMoreToday = "msg_no_more_today";
inline constexpr std::string_view MsgBottleFull = "msg_bottle_full";
inline constexpr std::string_view MsgMaximumReached = "msg_maximum_reached";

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

// ---- Local server table classes -------------------------------------------

// Name, language and platform of a gamer row made for a player number that
// had none (GamerUI::AddPremiumPass).
inline constexpr std::string_view DefaultGamerText = "Unknown";

// ---- Offer list and the loading of the player's data ----------------------

// The developer flag in the preference store: an int, on when not 0, off
// when absent. While it is on the offer list shows every feature, booster
// and chapter offer whatever the player's progress.
inline constexpr std::string_view DeveloperFlagPrefKey = "DeveloperMode";
// Between the chapter and the level in a loss counter's name:
// LossCounterPrefix, the chapter, this, the level ("Lose_3_2").
inline constexpr std::string_view LossCounterSeparator = "_";

// ---- Accounts: the device's account number ------------------------------

// The preference-store entry of a device's account number: this prefix and
// the device identity ("LocalServerDevice/<DeviceID>"), holding the number
// in decimal. No table entry, quarantine entry or other key of the store
// begins with it.
inline constexpr std::string_view DeviceAccountEntryPrefix = "LocalServerDevice/";

// ---- Item, stamina and activity handlers ----------------------------------

// Source of an item sale's reward, and the reason of its player EXP.
inline constexpr std::string_view ItemSaleRewardSource = "SellItem";
inline constexpr std::string_view ItemSaleExpReason = "SellItemExp";
// Reasons (and reward sources) of the two stamina purchases.
inline constexpr std::string_view TheLucByGemReason = "BuyTheLucByGem";
inline constexpr std::string_view TheLucByAdReason = "BuyTheLucByAd";
// Reward sources of the claims: the prefix, then the claim's parts joined
// by the separator ("ZomDex_BossZomBang", "ClaimDailyOffer_DailyOffer_Gem7_3",
// "GrowUp_GrownUpThanDen_Vip_2", "Quest_4"); the calendar's source is one
// fixed text.
inline constexpr std::string_view ZomDexRewardSourcePrefix = "ZomDex_";
inline constexpr std::string_view DailyOfferRewardSourcePrefix = "ClaimDailyOffer_";
inline constexpr std::string_view GrowUpRewardSourcePrefix = "GrowUp_";
inline constexpr std::string_view QuestRewardSourcePrefix = "Quest_";
inline constexpr std::string_view ActivitySourceSeparator = "_";
inline constexpr std::string_view BayNgayRewardSource = "BayNgay";
// Refusals of the calendar, milestone and quest claims (shown as they are).
inline constexpr std::string_view ActivityDataMissingText = "Data not found.";
inline constexpr std::string_view BayNgayAlreadyClaimedText = "This day's reward is already claimed.";
inline constexpr std::string_view BayNgayNotYetText = "This day's reward cannot be claimed yet.";
inline constexpr std::string_view BayNgayComeBackTomorrowText = "Come back tomorrow for the next reward.";
inline constexpr std::string_view QuestNotFinishedText = "The quest is not finished yet.";
inline constexpr std::string_view QuestAllDoneText = "All quests are completed.";

// ---- Battles: campaign, boss hunt, world boss ------------------------------

// Rewards of the campaign battles: the source of the paid GeneralReward and
// the payout labels of a finish and of the extra reward after an ad.
inline constexpr std::string_view CampaignRewardSource = "Campaign";
inline constexpr std::string_view CampaignPayoutLabel = "FinishBattle";
inline constexpr std::string_view CampaignExtraRewardLabel = "ExtraRewardBattle";
// Payout labels of the boss battles: the label followed by the boss type
// ("FinishBoss_ThoRen"); the reward's source is the boss type itself.
inline constexpr std::string_view BossPayoutLabelPrefix = "FinishBoss_";
inline constexpr std::string_view BossExtraRewardLabelPrefix = "ExtraRewardBoss_";
// Reasons of the gems spent on a revive and on a boss entry (the entry's
// reason is followed by the boss type: "BossEntry_ThoRen").
inline constexpr std::string_view ReviveGemReason = "HoiSinh";
inline constexpr std::string_view BossEntryReasonPrefix = "BossEntry_";
// The refusal of a battle start for a player without the lamp building
// (shown as it is).
inline constexpr std::string_view LampBuildingMissingText = "The lamp building is missing.";
// Localisation key of the refusal of a world-boss run outside its group's
// playing time (from the group's start to its lock).
inline constexpr std::string_view MsgWorldBossClosed = "msg_world_boss_closed";
// The world boss's ranking reward: its source is this prefix and the rank
// (0 for the best score: "WorldBossRank_0").
inline constexpr std::string_view WorldBossRankSourcePrefix = "WorldBossRank_";
// Refusal of a world-boss claim before the event's end (shown as it is);
// the data-missing refusal is ActivityDataMissingText.
inline constexpr std::string_view WorldBossNotOverText = "The world boss event is not over yet.";

// ---- Lamp, idle-reward and hero handlers ----------------------------------

// Refusal of a rub whose roll names no item (shown as it is); the lamp's
// data-missing refusal is ActivityDataMissingText.
inline constexpr std::string_view LampNoItemText = "The lamp produced no item.";
// Reasons of the gold of a lamp EXP purchase and of the gems of a skipped
// upgrade.
inline constexpr std::string_view LampBuyExpReason = "BuyEXPThanDen";
inline constexpr std::string_view LampSkipGemReason = "SkipUpgradeThanDenByGem";
// Source of the automatic sale's reward, and the reason of its player EXP.
inline constexpr std::string_view AutoSellRewardSource = "AutoSellItem";
inline constexpr std::string_view AutoSellExpReason = "AutoSellItemExp";
// Source of a claimed idle reward, and the payout label of the claim.
inline constexpr std::string_view AfkRewardSource = "AFKReward";
inline constexpr std::string_view AfkClaimLabel = "ClaimAFKReward";
// Reason of a hero purchase: this prefix and the hero's name ("BuyHero_HeroMeoCam").
inline constexpr std::string_view BuyHeroReasonPrefix = "BuyHero_";

// ---- Shop, farm and kitchen handlers --------------------------------------

// Localisation keys of the shop's own refusals.
inline constexpr std::string_view MsgOfferNotFound = "msg_offer_not_found";
inline constexpr std::string_view MsgOfferExpired = "msg_offer_expired";
inline constexpr std::string_view MsgWrongPurchaseWay = "msg_wrong_purchase_way";
inline constexpr std::string_view MsgTransactionExisted = "msg_transaction_existed";
// Source of the content an offer pays (store and gem purchases alike).
inline constexpr std::string_view OfferRewardSource = "OfferStore";
// Reasons of an offer's payout: the command's text and the package name
// ("BuyOrderStore_pack_starter"); the gem purchase's reason is also that of
// its gem spending.
inline constexpr std::string_view BuyOrderStoreReasonPrefix = "BuyOrderStore_";
inline constexpr std::string_view PurchaseOfferHeroReasonPrefix = "PurchaseOfferHero_";
inline constexpr std::string_view PurchasePremiumReasonPrefix = "PurchasePremiumOffer_";
inline constexpr std::string_view PurchaseFarmerReasonPrefix = "PurchaseFarmerOffer_";
inline constexpr std::string_view BuyOrderByGemReasonPrefix = "BuyOrderByGem_";
// The lifetime counter that marks a granted store transaction: this prefix
// and the transaction id ("IAPTrans_GPA.1234-5678"); set to 1 when granted.
inline constexpr std::string_view StoreTransactionCounterPrefix = "IAPTrans_";
// Farm payouts and spendings: the harvest's and the pest's reward sources,
// the seed pack's source, the reasons (a seed planted: seed and slot; a
// harvest: the slot; a plot opened: the slot; a seed pack and a refill for
// gems).
inline constexpr std::string_view HarvestRewardSource = "GatLuaFarm";
inline constexpr std::string_view HarvestReasonPrefix = "GatLuaFarm_";  // and the slot
inline constexpr std::string_view PestRewardSource = "AFKBug";
inline constexpr std::string_view SeedPackRewardSource = "MuaHat";
inline constexpr std::string_view SeedPackByAdReason = "MuaHatAds";
inline constexpr std::string_view SeedPackByGemReason = "MuaHatGem";
// A seed planted: the prefix, the seed, the separator and the slot
// ("PlantFarm_M_HatCaRot_2").
inline constexpr std::string_view PlantReasonPrefix = "PlantFarm_";
inline constexpr std::string_view FarmReasonSeparator = "_";
inline constexpr std::string_view UnlockFarmReasonPrefix = "UnlockFarm_";
inline constexpr std::string_view RefillWaterReason = "RefillBinhNuoc";
// Reasons of the kitchen's ingredients, by cooking slot.
inline constexpr std::string_view CookSlot1Reason = "NauAn_1";
inline constexpr std::string_view CookSlot2Reason = "NauAn_2";
inline constexpr std::string_view CookSlot3Reason = "NauAn_3";
// Localisation key of the kitchen's refusal of a step whose ingredient
// counts the configuration lacks.
inline constexpr std::string_view MsgRecipeMissing = "msg_recipe_missing";

// ---- Merchant and pet handlers --------------------------------------------

// Reason of the gems or lamp tickets a merchant card costs, and the source
// of the card paid out.
inline constexpr std::string_view MerchantPurchaseReason = "BuyMerchantItem";
inline constexpr std::string_view MerchantRewardSource = "Merchant";
// Reasons (and reward sources) of the two daily gold gifts.
inline constexpr std::string_view FreeDailyGoldReason = "ClaimFreeDailyGold";
inline constexpr std::string_view AdDailyGoldReason = "ClaimAdDailyGold";
// Reason of an ad draw of the pet gacha and of the gems that buy missing
// pet tickets (the tickets' own reason is PetGachaBuildingName); the drawn
// cards' source is the prefix and the gacha kind in decimal ("GachaPet_1").
inline constexpr std::string_view PetGachaAdReason = "GachaPetAds";
inline constexpr std::string_view PetGachaGemReason = "GachaPetGem";
inline constexpr std::string_view PetGachaRewardSourcePrefix = "GachaPet_";

}  // namespace consts
