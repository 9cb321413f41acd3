#pragma once
// Fixed texts of the system: names, keys, markers and prefixes that client
// and local server must spell the same way. Each section belongs to the
// records or rules that use it; add a new section at the end.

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

}  // namespace consts
