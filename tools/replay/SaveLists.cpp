// What the client's request layer saves after each successful answer.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/json.hpp>

#include "Replay.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace replay {
namespace {

using namespace consts;
using Lists = std::vector<std::vector<std::string_view>>;

const std::vector<std::string_view> kBattle = {PROP_GAMER,  PROP_GTTG,   PROP_ITEMS,     PROP_MATERIALS,
                                               PROP_HEROES, PROP_PROGRESS, PROP_PETS,    PROP_BUILDINGS,
                                               PROP_ZOMDEX, PROP_FARM,   PROP_DANHHIEU};

// The commands whose lists are fixed (login and RequestGetUserInfo are
// handled apart). The battle operations save the battle list first.
const std::unordered_map<std::string_view, Lists>& FixedLists() {
  static const std::unordered_map<std::string_view, Lists> lists = {
      // battles
      {"RequestStartBattle", {kBattle, {PROP_BATTLE}}},
      {"RequestStartCheatBattle", {kBattle, {PROP_BATTLE}}},
      {"RequestFinishBattle", {kBattle, {PROP_BATTLE}}},
      {"RequestExtraRewardBattle", {kBattle}},
      {"RequestHoiSinhBattle", {kBattle}},
      {"RequestHoiSinhAds", {kBattle}},
      {"RequestStartBossHunt", {kBattle, {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}},
      {"RequestFinishBossHuntBattle", {kBattle, {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}},
      {"RequestExtraRewardBossHuntBattle", {kBattle, {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}},
      {"RequestStartWorldBoss", {kBattle, {PROP_BOSSHUNT, PROP_WORLDBOSS, PROP_BOSS_BATTLE}}},
      {"RequestFinishWorldBossBattle", {kBattle, {PROP_BOSSHUNT, PROP_WORLDBOSS, PROP_BOSS_BATTLE}}},
      // login and profile
      {"RequestIncreaseTutStep", {{PROP_GAMER}}},
      {"RequestDoiTen", {{PROP_GAMER, PROP_DISPLAY}}},
      {"RequestChonAvatar", {{PROP_GAMER, PROP_DISPLAY}}},
      // farm, kitchen, stamina
      {"RequestPlantFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}},
      {"RequestWaterFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}},
      {"RequestGatLuaFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}},
      {"RequestUnlockFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}},
      {"RequestGetAFKBug", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}},
      {"RequestMuaHatGem", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}},
      {"RequestMuaHatAds", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}},
      {"RequestNauAn",
       {{PROP_GAMER, PROP_ITEMS, PROP_HEROES, PROP_PETS, PROP_MATERIALS, PROP_PROGRESS, PROP_DANHHIEU}}},
      {"RequestRefillBinhNuoc", {{PROP_GAMER, PROP_GTTG, PROP_MATERIALS, PROP_COUNTERS}}},
      {"RequestPurchaseTheLucByGem", {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG}}},
      {"RequestPurchaseTheLucByAd", {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG}}},
      // heroes, idle reward, lamp, items
      {"RequestSelectHero", {{PROP_GAMER, PROP_HEROES}}},
      {"RequestBuyHero", {{PROP_GAMER, PROP_HEROES, PROP_DANHHIEU}}},
      {"RequestGetAFKReward", {{PROP_GAMER, PROP_PROGRESS, PROP_AFK}}},
      {"RequestClaimAFKReward", {{PROP_GAMER, PROP_PROGRESS, PROP_AFK}}},
      {"RequestBuyEXPThanDen", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}},
      {"RequestNangCapThanDen", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}},
      {"RequestSkipUpgradeThanDenByGem", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}},
      {"RequestSkipUpgradeThanDenByAds", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}},
      {"RequestEquipItem", {{PROP_GAMER, PROP_ITEMS}}},
      {"RequestSellItem", {{PROP_GAMER, PROP_ITEMS, PROP_GTTG}}},
      {"RequestXoaThanDen", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_TICHLUY}}},
      {"RequestXoaNhieuThanDen",
       {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_AUTO_XOA_DEN, PROP_TICHLUY}}},
      {"RequestUpdateAutoXoaDen", {{PROP_GAMER, PROP_AUTO_XOA_DEN}}},
      {"RequestAutoSellItem", {{PROP_GAMER, PROP_GTTG, PROP_ITEMS, PROP_AUTO_XOA_DEN}}},
      // activities and claims
      {"RequestClaimZomDex", {{PROP_GAMER, PROP_MATERIALS, PROP_ZOMDEX}}},
      {"RequestClaimDailyRewardOffer", {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG, PROP_DAILY_OFFERS}}},
      {"RequestClaimBayNgay", {{PROP_GAMER, PROP_MATERIALS, PROP_BAYNGAY}}},
      {"RequestClaimGrowUp", {{PROP_GAMER, PROP_MATERIALS, PROP_GROWNUP}}},
      {"RequestClaimQuest", {{PROP_GAMER, PROP_MATERIALS, PROP_QUEST}}},
      {"RequestJoinWorldBoss", {{PROP_GAMER, PROP_BUILDINGS, PROP_WORLDBOSS}}},
      {"RequestClaimWorldBoss", {{PROP_GAMER, PROP_MATERIALS, PROP_BUILDINGS, PROP_WORLDBOSS}}},
      // pets (the automatic equip saves Progress too; both are taken)
      {"RequestGachaPet", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_PETS}}},
      {"RequestEquipPet", {{PROP_GAMER, PROP_PETS, PROP_PROGRESS}}},
      {"RequestAutoUpgradePet", {{PROP_GAMER, PROP_PETS}}},
      {"RequestUpgradePet", {{PROP_GAMER, PROP_PETS}}},
      // shop and merchant
      {"RequestBuyOrderByGem", {{PROP_GAMER, PROP_MATERIALS}}},
      {"RequestPurchaseMerchantItem", {{PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS}}},
      {"RequestRefreshMerchant", {{PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS}}},
      {"RequestClaimFreeDailyGold", {{PROP_GAMER, PROP_MATERIALS}}},
      {"RequestClaimAdDailyGold", {{PROP_GAMER, PROP_MATERIALS}}},
  };
  return lists;
}

}  // namespace

std::vector<PropertyList> SaveListsFor(const std::string& command, const boost::json::value& request) {
  if (command == "RequestLogin") return {UserInfo::ALL_PROPS};
  if (command == "RequestGetUserInfo") {
    std::vector<std::string> keys;
    if (const auto* object = request.if_object())
      if (const auto* props = object->if_contains("Props"); props && props->is_array())
        for (const auto& key : props->get_array())
          if (key.is_string()) keys.emplace_back(key.get_string());
    return {PropertyList(std::move(keys))};
  }
  const auto& fixed = FixedLists();
  if (const auto it = fixed.find(command); it != fixed.end()) {
    std::vector<PropertyList> lists;
    for (const auto& keys : it->second) lists.emplace_back(std::vector<std::string>(keys.begin(), keys.end()));
    return lists;
  }
  // Not sent by the client (the store purchases): every key, as a list.
  return {PropertyList(UserInfo::ALL_PROPS.Keys())};
}

}  // namespace replay
