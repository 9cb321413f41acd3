#pragma once
// Fixed texts of the local server's database: store entries, table keys and
// warnings, row ids and the names its tables give rows. Only the server
// reads them; the texts client and server share are in
// ShareClientServer/GameConstants.h.

#include <string_view>

namespace consts {

// ---- Object ids ----------------------------------------------------------

// Between the ticks and the random characters of a row id.
inline constexpr std::string_view ObjectIdSeparator = "-";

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

// ---- Local server table classes -------------------------------------------

// Name, language and platform of a gamer row made for a player number that
// had none (GamerUI::AddPremiumPass).
inline constexpr std::string_view DefaultGamerText = "Unknown";

// ---- Offer list and the loading of the player's data ----------------------

// The developer flag in the preference store: an int, on when not 0, off
// when absent. While it is on the offer list shows every feature, booster
// and chapter offer whatever the player's progress.
inline constexpr std::string_view DeveloperFlagPrefKey = "DeveloperMode";
// A defeat adds one to the lifetime counter (GamerCounter.Name) of its
// level: LossCounterPrefix, the chapter, LossCounterSeparator, the level
// ("Lose_3_2").
inline constexpr std::string_view LossCounterPrefix = "Lose_";
inline constexpr std::string_view LossCounterSeparator = "_";

}  // namespace consts
