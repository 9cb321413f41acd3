// The small daily and progression features: stamina bought for gems or
// after an ad, the zombie index's rewards, the days of a daily-reward offer,
// the seven-day login calendar, the level-milestone passes and the quest
// line.
//
// Every check runs before anything changes, so a refusal stores nothing.
// Rewards are paid through GrantReward, which changes the answered UserInfo
// and the tables in one step. The stamina, zombie-index and daily-offer
// commands refuse with INVALID_REQUEST and a localised text; the calendar,
// milestone and quest commands with DISPLAY_MESSAGE and a fixed text.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/BayNgayUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ActivityOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// The first entry of a list whose Name is name, or null.
template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<T>& entry : *list)
    if (entry && table_rows::NameEquals(entry->Name, name)) return entry;
  return nullptr;
}


// One daily allowance used up: the answer's material and its row.
void SpendAllowance(UserInfo& info, const Ref<MaterialData>& allowance, std::string_view reason) {
  const RowCopy<MaterialData> stored = MaterialUI::SpendMaterial(info.GID, TextOf(allowance->Name), 1, reason);
  allowance->Num = stored ? stored->Num : table_rows::Clamp32(static_cast<int64_t>(allowance->Num) - 1);
}

// The player's stamina value of the answer; a player without one gets a new
// value (empty, at the configured maximum) that the next store creates.
Ref<GTTG> StaminaOf(UserInfo& info) {
  if (Ref<GTTG> stamina = FindByName(info.GTTGs, consts::StaminaName)) return stamina;
  auto stamina = New<GTTG>();
  stamina->GID = info.GID;
  stamina->Name = std::string(consts::StaminaName);
  stamina->MaxVal = ConfigManager::GetTimedValueMax(consts::StaminaName);
  stamina->LastUpdate = TimeUtils::UtcNow();
  if (!info.GTTGs) info.GTTGs = NewList<Ref<GTTG>>();
  info.GTTGs->push_back(stamina);
  return stamina;
}

// The stamina gained, reported under the stamina key.
Ref<GeneralReward> StaminaReward(int64_t gained, std::string_view source) {
  auto reward = New<GeneralReward>();
  reward->AddReward(consts::StaminaName, gained);
  reward->Source = std::string(source);
  return reward;
}

// The day-granular "already today" test of the daily claims: the date of
// last is today or later.
bool ClaimedToday(engine::DateTime last, engine::DateTime now) { return last.Date() >= now.Date(); }

std::string Decimal(int64_t value) { return std::to_string(value); }

// A zombie's status once its reward is claimed.
constexpr int32_t kZomStatusClaimed = ZomDexData::kStatusCanClaim + 1;

// The configuration of a milestone pass; throws std::runtime_error when
// there is none.
Ref<GrownUpConfig> PassConfig(std::string_view track) {
  const auto& passes = ConfigManager::GrownUps;
  if (passes) {
    const auto it = passes->find(track);
    if (it != passes->end() && it->second) return it->second;
  }
  throw std::runtime_error("no grow-up configuration named '" + std::string(track) + "'");
}

}  // namespace

// RequestPurchaseTheLucByGem: one of today's gem purchases (the
// DailyTheLucGemTries material) and GemFullTheLuc gems fill the stamina up
// to its configured maximum. Stamina at or above the maximum would gain
// nothing: the purchase is refused and costs nothing (it is never lowered
// either). UInfo.Rewards ends with the stamina gained under the stamina key.
// Loads PROP_GAMER, PROP_MATERIALS, PROP_GTTG.
// Refusals (INVALID_REQUEST): msg_invalid_request without Gamer or
// ListMaterials; msg_no_purchases_left_today without a purchase left;
// msg_energy_full when the stamina is full already; msg_not_enough_gems.
std::string FakeGameServer::RequestPurchaseTheLucByGem(const std::string& data) {
  return ServeRequest<command::RequestPurchaseTheLucByGem>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_GTTG}, TextOf(request.lang));
    if (!info->Gamer || !info->ListMaterials) return Refuse(response, InvalidRequest(request.lang));
    const Ref<MaterialData> allowance = FindByName(info->ListMaterials, consts::DailyTheLucGemTries);
    if (!allowance || allowance->Num <= 0)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNoPurchasesLeftToday, request.lang);
    const Ref<GTTG> stamina = StaminaOf(*info);
    const int32_t before = stamina->Val;
    const int32_t maximum = ConfigManager::GetTimedValueMax(consts::StaminaName);
    if (before >= maximum) return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgEnergyFull, request.lang);
    const int64_t cost = ConfigManager::GemFullTheLuc();
    if (info->Gamer->Gem < cost)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGems, request.lang);

    SpendAllowance(*info, allowance, consts::TheLucByGemReason);
    GamerUI::SpendGem(info->GID, cost, consts::TheLucByGemReason, *info->Gamer);

    stamina->Val = maximum;
    GTTGUI::UpdateValue(stamina);
    AppendReward(*info, StaminaReward(static_cast<int64_t>(stamina->Val) - before, consts::TheLucByGemReason));

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestPurchaseTheLucByAd: one of today's ad purchases (the
// DailyTheLucAdTries material) adds AdsTheLucPerWatch stamina, also past
// the maximum (held at the 32-bit range). UInfo.Rewards ends with the
// stamina added.
// Loads PROP_GAMER, PROP_MATERIALS, PROP_GTTG.
// Refusals (INVALID_REQUEST): msg_invalid_request without Gamer or
// ListMaterials; msg_no_purchases_left_today without a purchase left.
std::string FakeGameServer::RequestPurchaseTheLucByAd(const std::string& data) {
  return ServeRequest<command::RequestPurchaseTheLucByAd>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_GTTG}, TextOf(request.lang));
    if (!info->Gamer || !info->ListMaterials) return Refuse(response, InvalidRequest(request.lang));
    const Ref<MaterialData> allowance = FindByName(info->ListMaterials, consts::DailyTheLucAdTries);
    if (!allowance || allowance->Num <= 0)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNoPurchasesLeftToday, request.lang);

    SpendAllowance(*info, allowance, consts::TheLucByAdReason);
    const Ref<GTTG> stamina = StaminaOf(*info);
    const int32_t before = stamina->Val;
    stamina->Val = table_rows::Clamp32(static_cast<int64_t>(before) + ConfigManager::AdsTheLucPerWatch());
    GTTGUI::UpdateValue(stamina);
    AppendReward(*info, StaminaReward(static_cast<int64_t>(stamina->Val) - before, consts::TheLucByAdReason));

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestClaimZomDex: the reward of a defeated zombie (status 2) of the
// zombie index: the boss reward for a boss code, else the mob reward; the
// status becomes 3 (claimed). The paid reward ends UInfo.Rewards.
// Loads PROP_GAMER, PROP_MATERIALS, PROP_ZOMDEX.
// Refusals (INVALID_REQUEST): msg_invalid_request without Gamer,
// ListMaterials or ZomDex; msg_data_missing for a code without a status;
// msg_not_in_config for a code the configuration lacks; msg_already_claimed
// (status above 2); msg_not_yet_defeated (status below 2).
std::string FakeGameServer::RequestClaimZomDex(const std::string& data) {
  return ServeRequest<command::RequestClaimZomDex>(data, [](const ClaimZomDexRequest& request,
                                                            UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_ZOMDEX},
        TextOf(request.lang));
    auto refuse = [&](std::string_view key) {
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, key, request.lang);
    };
    if (!info->Gamer || !info->ListMaterials || !info->ZomDex) return refuse(consts::MsgInvalidRequest);
    const std::string code(TextOf(request.zomName));
    auto& statuses = info->ZomDex->zomStatus;
    if (!statuses) return refuse(consts::MsgDataMissing);
    const auto found = statuses->find(code);
    if (found == statuses->end()) return refuse(consts::MsgDataMissing);
    const Ref<ZomDexConfig>& config = ConfigManager::ZomDex;
    if (!config || !config->HasZombie(code)) return refuse(consts::MsgNotInConfig);
    if (found->second > ZomDexData::kStatusCanClaim) return refuse(consts::MsgAlreadyClaimed);
    if (found->second < ZomDexData::kStatusCanClaim) return refuse(consts::MsgNotYetDefeated);

    found->second = kZomStatusClaimed;
    ZomDexUI::Save(info->ZomDex);
    const Ref<CardReward>& card = config->IsBoss(code) ? config->bossReward : config->mobReward;
    const GeneralReward reward(card ? *card : CardReward());
    RewardPayout::GrantReward(info, reward, std::string(consts::ZomDexRewardSourcePrefix) + code, true, 0);

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestClaimDailyRewardOffer: day idx of a bought daily-reward offer, the
// day after the last one claimed and on a later UTC date than that claim.
// The offer is allClaimed once its last day is claimed. The paid reward is
// the answer's reward.
// Loads PROP_GAMER, PROP_DAILY_OFFERS.
// Refusals (INVALID_REQUEST): msg_invalid_request without Gamer or
// DailyRewardOffers; msg_data_missing without the player's offer row;
// msg_not_in_config for an offer whose day list is empty; msg_invalid_request
// when every day is claimed, idx is not the next day (or lies past the day
// list), or a day was claimed today already. An offer name the
// configuration lacks fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestClaimDailyRewardOffer(const std::string& data) {
  return ServeRequest<command::RequestClaimDailyRewardOffer>(
      data, [](const ClaimDailyOfferRewardRequest& request, ClaimDailyOfferRewardResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_DAILY_OFFERS}, TextOf(request.lang));
        auto refuse = [&](std::string_view key) {
          return Refuse(response, ERROR_CODE::INVALID_REQUEST, key, request.lang);
        };
        if (!info->Gamer || !info->DailyRewardOffers) return refuse(consts::MsgInvalidRequest);
        const std::string_view package = TextOf(request.packageName);
        const Ref<DailyRewardOfferData> offer = FindByName(info->DailyRewardOffers, package);
        if (!offer) return refuse(consts::MsgDataMissing);
        if (!ConfigManager::RewardSets || !ConfigManager::RewardSets->contains(package))
          throw std::runtime_error("no daily reward offer configured as '" + std::string(package) + "'");
        const ListRef<Ref<CardReward>>& days = ConfigManager::RewardSets->at(package);
        if (!days || days->empty()) return refuse(consts::MsgNotInConfig);
        const engine::DateTime now = TimeUtils::UtcNow();
        const int64_t dayCount = static_cast<int64_t>(days->size());
        if (offer->allClaimed || static_cast<int64_t>(request.idx) != static_cast<int64_t>(offer->lastIndex) + 1 ||
            request.idx < 0 || request.idx >= dayCount || ClaimedToday(offer->lastClaim, now))
          return refuse(consts::MsgInvalidRequest);

        offer->lastIndex = request.idx;
        offer->lastClaim = now;
        if (dayCount == static_cast<int64_t>(offer->lastIndex) + 1) offer->allClaimed = true;
        DailyRewardOfferUI::Update(offer);
        const Ref<CardReward>& day = (*days)[static_cast<size_t>(request.idx)];
        const GeneralReward reward(day ? *day : CardReward());
        response.reward = RewardPayout::GrantReward(info, reward,
                                      std::string(consts::DailyOfferRewardSourcePrefix) + std::string(package) +
                                          std::string(consts::ActivitySourceSeparator) + Decimal(request.idx),
                                      false, 0);
        response.UInfo = info;
        return engine::ToJson(response);
      });
}

// RequestClaimBayNgay: day dayIdx of the seven-day login calendar, the day
// after the last one claimed, one day per UTC date, starting with day 0.
// The reward is entry dayIdx mod 7 of the week block holding the day; the
// paid reward is the answer's reward.
// Loads PROP_GAMER, PROP_MATERIALS, PROP_BAYNGAY.
// Refusals (DISPLAY_MESSAGE, fixed texts): ActivityDataMissingText without
// BayNgay or for a negative day; BayNgayAlreadyClaimedText for a day
// claimed already; BayNgayNotYetText for a day beyond the next one;
// BayNgayComeBackTomorrowText when a day was claimed today. Without the
// calendar's configuration the request fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestClaimBayNgay(const std::string& data) {
  return ServeRequest<command::RequestClaimBayNgay>(
      data, [](const ClaimBayNgayRequest& request, ClaimBayNgayResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_BAYNGAY},
            TextOf(request.lang));
        auto refuse = [&](std::string_view text) { return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, text}); };
        const Ref<BayNgayData> calendar = info->BayNgay;
        if (!calendar || request.dayIdx < 0) return refuse(consts::ActivityDataMissingText);
        const int64_t claimed = calendar->claimProgress;
        if (claimed >= request.dayIdx) return refuse(consts::BayNgayAlreadyClaimedText);
        if (claimed + 1 < request.dayIdx) return refuse(consts::BayNgayNotYetText);
        const engine::DateTime now = TimeUtils::UtcNow();
        if (ClaimedToday(calendar->lastClaimTime, now)) return refuse(consts::BayNgayComeBackTomorrowText);
        if (!ConfigManager::BayNgay) throw std::runtime_error("no seven-day calendar configuration");
        const std::vector<Ref<CardReward>> week = ConfigManager::BayNgay->GetWeekRewards(request.dayIdx);
        const Ref<CardReward>& day = week[static_cast<size_t>(request.dayIdx % BayNgayConfig::kDaysPerWeek)];

        calendar->claimProgress = request.dayIdx;
        calendar->lastClaimTime = now;
        BayNgayUI::Update(calendar);
        const GeneralReward reward(day ? *day : CardReward());
        response.reward = RewardPayout::GrantReward(info, reward, consts::BayNgayRewardSource, false, 0);
        response.UInfo = info;
        return engine::ToJson(response);
      });
}

// RequestClaimGrowUp: milestone idx of the pass grownUp in one tier: a
// reached milestone not claimed in that tier, the VIP and super tiers only
// once bought. Claiming the last milestone marks the pass allDone (once).
// The paid reward ends UInfo.Rewards and is the answer's reward.
// Loads PROP_GAMER, PROP_MATERIALS, PROP_GROWNUP.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText for any failed
// condition. Without the pass's configuration the request fails
// (UNKNOW_ERROR).
std::string FakeGameServer::RequestClaimGrowUp(const std::string& data) {
  return ServeRequest<command::RequestClaimGrowUp>(
      data, [](const ClaimGrowUpRequest& request, ClaimGrowUpResponse& response) {
        const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
            request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_MATERIALS, consts::PROP_GROWNUP},
            TextOf(request.lang));
        auto refuse = [&] { return Refuse(response, DataMissing()); };
        const std::string_view track = TextOf(request.grownUp);
        const Ref<GrownUpData> pass = FindByName(info->GrownUp, track);
        if (!pass) return refuse();
        const std::string_view tier = TextOf(request.tier);
        const bool tierOpen = tier == GrownUpData::Tier[0] || (tier == GrownUpData::Tier[1] && pass->VIP) ||
                              (tier == GrownUpData::Tier[2] && pass->SUPER);
        if (!tierOpen || !pass->GetStatusAtIndex(request.idx) || !pass->claimeds) return refuse();
        const auto tierClaims = pass->claimeds->find(tier);
        if (tierClaims == pass->claimeds->end() || !tierClaims->second ||
            static_cast<size_t>(request.idx) >= tierClaims->second->size() ||
            (*tierClaims->second)[static_cast<size_t>(request.idx)])
          return refuse();
        const Ref<GrownUpConfig> config = PassConfig(track);

        (*tierClaims->second)[static_cast<size_t>(request.idx)] = true;
        if (pass->status->size() == static_cast<size_t>(request.idx) + 1 && !pass->allDone) {
          pass->allDone = true;
          pass->allDoneTime = TimeUtils::UtcNow();
        }
        GrownUpUI::Update(pass);
        const Ref<CardReward> card = config->GetReward(tier, request.idx);
        const GeneralReward reward(card ? *card : CardReward());
        response.reward = RewardPayout::GrantReward(info, reward,
                                      std::string(consts::GrowUpRewardSourcePrefix) + std::string(track) +
                                          std::string(consts::ActivitySourceSeparator) + std::string(tier) +
                                          std::string(consts::ActivitySourceSeparator) + Decimal(request.idx),
                                      true, 0);
        response.UInfo = info;
        return engine::ToJson(response);
      });
}

// RequestClaimQuest: the reward of the current quest once its progress has
// reached its target (for a chapter quest the index of the chapter quest of
// its chapter and level, else param1): its gold, gems, lamp tickets and pet
// tickets; then the next quest starts. The paid reward is the answer's
// reward. There is nothing to claim past the last configured quest.
// Loads PROP_GAMER, PROP_QUEST.
// Refusals (DISPLAY_MESSAGE, fixed texts): ActivityDataMissingText without
// Quest; QuestAllDoneText past the last quest; QuestNotFinishedText while
// the progress is below the target.
std::string FakeGameServer::RequestClaimQuest(const std::string& data) {
  return ServeRequest<command::RequestClaimQuest>(data, [](const GIDRequest& request,
                                                           ClaimQuestResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_QUEST},
                                                    TextOf(request.lang));
    auto refuse = [&](std::string_view text) { return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, text}); };
    if (!info || !info->Quest) return refuse(consts::ActivityDataMissingText);
    const Ref<QuestData> quest = info->Quest;
    const Ref<QuestConfig>& quests = ConfigManager::Quests;
    const int32_t index = quest->questIdx;
    if (!quests || !quests->questType || index < 0 || static_cast<size_t>(index) >= quests->questType->size())
      return refuse(consts::QuestAllDoneText);
    const int64_t target = quests->GetQuestType(index) == QuestType::Chapter
                               ? quests->FindChapterQuest(quests->GetParam1(index), quests->GetParam2(index))
                               : quests->GetParam1(index);
    if (quest->progress < target) return refuse(consts::QuestNotFinishedText);

    GeneralReward reward;
    if (const int64_t gold = quests->GetGold(index); gold > 0) reward.AddGold(gold);
    if (const int64_t gem = quests->GetGem(index); gem > 0) reward.AddGem(gem);
    if (const int64_t tickets = quests->GetLampTickets(index); tickets > 0)
      reward.AddReward(consts::LampTicketName, tickets);
    if (const int64_t tickets = quests->GetPetTickets(index); tickets > 0)
      reward.AddReward(consts::PetTicketName, tickets);
    response.reward =
        RewardPayout::GrantReward(info, reward, std::string(consts::QuestRewardSourcePrefix) + Decimal(index), false, 0);

    quest->questIdx = index + 1;
    response.UInfo = QuestProgress::NextQuest(info);
    return engine::ToJson(response);
  });
}
