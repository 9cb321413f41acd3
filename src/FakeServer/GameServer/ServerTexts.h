#pragma once
// Fixed texts of the local server's handlers: the localisation keys of their
// refusals, the texts they show as they are, the sources and reasons of
// what they pay and spend, and the names they give rows. Only the server
// reads them; the texts client and server share are in
// ShareClientServer/GameConstants.h.

#include <string_view>

namespace consts {

// ---- Lamp: the building and its pity counters -----------------------------

// The lamp building's name (BuildingData.Name). A lamp pity counter's name
// (TichLuyData.Name) is this name followed directly by a rarity's name
// ("ThanDenEpic").
inline constexpr std::string_view LampBuildingName = "ThanDen";

// ---- Fixed names of the player's records ----------------------------------

// Buildings (BuildingData.Name) beside the lamp (LampBuildingName above).
inline constexpr std::string_view PetGachaBuildingName = "QuayPet";
// Counters: daily (DailyCounter.Name) and lifetime (GamerCounter.Name); a
// defeat's counter is in DatabaseTexts.h.
inline constexpr std::string_view SeedAdCounterName = "MuaHatAds";
inline constexpr std::string_view WaterRefillCounterName = "RefillBinhNuoc";
inline constexpr std::string_view ItemsReceivedCounterName = "ItemsReceived";
inline constexpr std::string_view LampRubCounterName = "XoaThanDen";

// ---- Localisation keys of the local server's messages -------------------------

// The login of an account whose saved data could not be read.
inline constexpr std::string_view MsgAccountUnreadable = "msg_account_unreadable";
inline constexpr std::string_view MsgInvalidName = "msg_invalid_name";
inline constexpr std::string_view MsgInvalidRequest = "msg_invalid_request";
// Looked up by the code's own name (the idle-reward claim).
inline constexpr std::string_view MsgInvalidRequestCode = "INVALID_REQUEST";
inline constexpr std::string_view MsgNotEnoughEnergy = "msg_not_enough_energy";
inline constexpr std::string_view MsgMissingLevel = "msg_missing_level";
inline constexpr std::string_view MsgAlreadyFinished = "msg_already_finished";
inline constexpr std::string_view MsgUnavailable = "msg_unavailable";
inline constexpr std::string_view MsgMissingBoss = "msg_missing_boss";
inline constexpr std::string_view MsgNoRunsLeft = "msg_no_runs_left";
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
// The payout label of an idle-reward claim.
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
