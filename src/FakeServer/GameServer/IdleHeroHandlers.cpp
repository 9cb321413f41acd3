// The idle (AFK) reward, the heroes and the automatic lamp's settings:
// reading and claiming the reward that accrued while the player was away,
// buying a hero for gold or gems, choosing the hero that goes into battle
// and storing the multi-rub settings.
//
// Every command answers a UserInfoResponse. Every check runs before the
// first change, so a refusal stores nothing beyond what loading the
// player's data stored (the accrued idle reward).

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/GameServer/BattlePoint.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;



std::string Answer(UserInfoResponse& response, const Ref<UserInfo>& info) {
  response.UInfo = info;
  return engine::ToJson(response);
}

// The configuration of a hero name; null for an empty or unknown name.
const HeroConfig* HeroConfigOf(const Text& name) {
  if (IsNullOrEmpty(name) || !ConfigManager::Heroes) return nullptr;
  const auto it = ConfigManager::Heroes->find(std::string_view(*name));
  return it == ConfigManager::Heroes->end() ? nullptr : it->second.get();
}

// The player's first hero row of that name, or null.
Ref<HeroData> FindHero(const UserInfo& info, const std::string& name) {
  if (!info.ListHeroes) return nullptr;
  for (const Ref<HeroData>& hero : *info.ListHeroes)
    if (hero && hero->Name == name) return hero;
  return nullptr;
}

bool Owns(const UserInfo& info, const std::string& name) {
  const Ref<HeroData> hero = FindHero(info, name);
  return hero && hero->Level > 0;
}

// A multi-rub makes at least one item and at most the largest count the
// settings offer (no upper bound when they offer none).
int32_t BoundMaxNum(int32_t maxNum) {
  int32_t bounded = std::max(maxNum, 1);
  const std::vector<int32_t> counts = ConfigManager::GetForgeCounts();
  if (!counts.empty()) bounded = std::min(bounded, std::max(*std::max_element(counts.begin(), counts.end()), 1));
  return bounded;
}

int32_t BoundRarity(int32_t rarity) {
  return std::clamp(rarity, static_cast<int32_t>(Rarity::Common), static_cast<int32_t>(Rarity::Divine));
}

PropertyList IdleParts() { return PropertyList{consts::PROP_GAMER, consts::PROP_PROGRESS, consts::PROP_AFK}; }

}  // namespace

// RequestGetAFKReward: the idle reward accrued up to now (loading the part
// accrues it and stores it).
// Loads PROP_GAMER, PROP_PROGRESS, PROP_AFK.
// Refusals: DISPLAY_MESSAGE msg_no_idle_reward without an idle row.
std::string FakeGameServer::RequestGetAFKReward(const std::string& data) {
  return ServeRequest<command::RequestGetAFKReward>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, IdleParts(), TextOf(request.lang));
    if (!info->AFKReward) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNoIdleReward, request.lang);
    return Answer(response, info);
  });
}

// RequestClaimAFKReward: pays the claimed amounts (afkRewardData.afkRewards)
// out of the pending ones, listed in UInfo.Rewards without bonus, and moves
// lastClaimTime to now and lastDropMatTime to now less the counted time
// (capped at GetAfkMaxSpan) that had not yet made a whole lamp ticket;
// neither ever moves back.
// Every claimed key is checked first (amount above 0 and no more than
// pending); the pending amounts are lowered on a new bag, so a refusal
// leaves the stored ones as they were. Keys pending but not claimed stay.
// A claim of no key at all is refused: moving the claim time would drop
// the gold accrued so far, which the next load counts from that time.
// Loads PROP_GAMER, PROP_PROGRESS, PROP_AFK.
// Refusals: DISPLAY_MESSAGE msg_no_idle_reward without an idle row;
// INVALID_REQUEST with the text of the key "INVALID_REQUEST" for a claim of
// nothing, a claimed key that is not pending, a claim above the pending
// amount, or an amount of 0 or below.
std::string FakeGameServer::RequestClaimAFKReward(const std::string& data) {
  return ServeRequest<command::RequestClaimAFKReward>(data, [](const ClaimAFKRewardResquest& request,
                                                               UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, IdleParts(), TextOf(request.lang));
    const Ref<AFKRewardData> afk = info->AFKReward;
    if (!afk) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNoIdleReward, request.lang);

    const CardReward noClaim;
    const CardReward& claimed =
        request.afkRewardData && request.afkRewardData->afkRewards ? *request.afkRewardData->afkRewards : noClaim;
    if (claimed.empty())
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequestCode, request.lang);
    // The pending amounts after the claim, on a bag of their own: the loaded
    // bag is the stored row's.
    auto pending = afk->afkRewards ? New<CardReward>(*afk->afkRewards) : New<CardReward>();
    for (const auto& [key, amount] : claimed) {
      const auto it = pending->find(std::string_view(key));
      if (amount <= 0 || it == pending->end() || it->second < amount)
        return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequestCode, request.lang);
      it->second -= amount;
    }

    GeneralReward reward(claimed);
    reward.Source = std::string(consts::AfkRewardSource);
    RewardPayout::GrantReward(info, reward, consts::AfkClaimLabel, true, 0);

    // The claim times never move back: with the clock set back, a claim
    // moved to the earlier time would count the same hours again. (Forward,
    // the drop time moves by the counted span less the carry, never back.)
    if (TimeUtils::UtcNow() >= afk->lastClaimTime) {
      const TimeSpan maxSpan = ConfigManager::GetAfkMaxSpan();
      TimeSpan span = TimeUtils::UtcNow() - afk->lastClaimTime;
      if (span > maxSpan) span = maxSpan;
      const TimeSpan carry = span - (afk->lastDropMatTime - afk->lastClaimTime);
      afk->lastClaimTime = TimeUtils::UtcNow();
      afk->lastDropMatTime = afk->lastClaimTime - carry;
    }
    afk->afkRewards = pending;
    AfkRewardUI::Update(afk);
    return Answer(response, info);
  });
}

// RequestBuyHero: the hero HName for its configured price (offer: the gold
// or gem key, cost), then selected; the battle point is recomputed.
// Loads PROP_GAMER, PROP_HEROES (and the equipment), PROP_DANHHIEU.
// Refusals: INVALID_REQUEST msg_invalid_request for an empty or unknown
// name, an offer that is neither currency or a negative cost;
// DISPLAY_MESSAGE msg_hero_already_owned; INVALID_REQUEST
// msg_not_enough_gold / msg_not_enough_gems.
std::string FakeGameServer::RequestBuyHero(const std::string& data) {
  return ServeRequest<command::RequestBuyHero>(data, [](const BuyHeroRequest& request,
                                                        UserInfoResponse& response) {
    const HeroConfig* config = HeroConfigOf(request.HName);
    if (!config) return Refuse(response, InvalidRequest(request.lang));
    const std::string name = *request.HName;
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_HEROES, consts::PROP_DANHHIEU},
        TextOf(request.lang));
    if (Owns(*info, name))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgHeroAlreadyOwned, request.lang);
    const Ref<GamerData> gamer = RequireGamer(*info);
    const Ref<EquipmentData> equipment = RequireEquipment(*info);
    const bool byGold = config->offer == consts::GoldCard;
    const bool byGem = config->offer == consts::GemCard;
    if ((!byGold && !byGem) || config->cost < 0) return Refuse(response, InvalidRequest(request.lang));
    const std::string reason = std::string(consts::BuyHeroReasonPrefix) + name;
    if (byGold) {
      if (gamer->Gold < config->cost)
        return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGold, request.lang);
      GamerUI::SpendGold(gamer->GID, config->cost, reason, *gamer);
    } else {
      if (gamer->Gem < config->cost)
        return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughGems, request.lang);
      GamerUI::SpendGem(gamer->GID, config->cost, reason, *gamer);
    }

    // A row of that name at level 0 is raised in place rather than listed twice.
    const Ref<HeroData> hero = HeroUI::AddHero(info->GID, name);
    if (!info->ListHeroes) info->ListHeroes = NewList<Ref<HeroData>>();
    auto& heroes = *info->ListHeroes;
    const auto listed = std::find_if(heroes.begin(), heroes.end(),
                                     [&name](const Ref<HeroData>& h) { return h && h->Name == name; });
    if (listed != heroes.end())
      *listed = hero;
    else
      heroes.push_back(hero);

    equipment->Hero = name;
    EquipmentUI::SetHero(equipment);
    RefreshBattlePoint(*info);
    return Answer(response, info);
  });
}

// RequestSelectHero: an owned hero goes into battle; the battle point is
// recomputed for it.
// Loads PROP_GAMER, PROP_HEROES (and the equipment).
// Refusals: INVALID_REQUEST msg_invalid_request for an empty or unknown
// name; DISPLAY_MESSAGE msg_hero_not_owned.
std::string FakeGameServer::RequestSelectHero(const std::string& data) {
  return ServeRequest<command::RequestSelectHero>(data, [](const SelectHeroRequest& request,
                                                           UserInfoResponse& response) {
    if (!HeroConfigOf(request.HName)) return Refuse(response, InvalidRequest(request.lang));
    const std::string name = *request.HName;
    const Ref<UserInfo> info =
        UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_HEROES}, TextOf(request.lang));
    if (!Owns(*info, name)) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgHeroNotOwned, request.lang);
    const Ref<EquipmentData> equipment = RequireEquipment(*info);
    equipment->Hero = name;
    EquipmentUI::SetHero(equipment);
    RefreshBattlePoint(*info);
    return Answer(response, info);
  });
}

// RequestUpdateAutoXoaDen: the request's settings become the requesting
// player's (whatever GID data names), with MaxNum held to 1 ... the largest
// ForgeCounts entry and MinRarity to Common ... Divine. A request without
// data changes nothing.
// Loads PROP_GAMER, PROP_AUTO_XOA_DEN.
// Refusals: none of its own.
std::string FakeGameServer::RequestUpdateAutoXoaDen(const std::string& data) {
  return ServeRequest<command::RequestUpdateAutoXoaDen>(data, [](const UpdateAutoXoaDenDataRequest& request,
                                                                 UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_AUTO_XOA_DEN}, TextOf(request.lang));
    if (!info->AutoXoaDenData) {
      auto defaults = New<AutoXoaDenData>();
      defaults->GID = request.GID;
      defaults->MaxNum = 1;
      defaults->MinRarity = static_cast<int32_t>(Rarity::Common);
      info->AutoXoaDenData = defaults;
    }
    if (request.data) {
      auto settings = New<AutoXoaDenData>();
      settings->GID = request.GID;
      settings->MaxNum = BoundMaxNum(request.data->MaxNum);
      settings->MinRarity = BoundRarity(request.data->MinRarity);
      const Ref<AutoXoaDenData> stored = AutoXoaDenUI::Upsert(settings);
      info->AutoXoaDenData = stored ? stored : settings;
    }
    return Answer(response, info);
  });
}
