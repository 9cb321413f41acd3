#include "ClientRequests/ClientOperations.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ShareClientServer/GameConstants.h"

namespace {

using namespace consts;

// The battle operations save the battle list first, then their own tables.
PropertyList Battle() { return UserInfo::BATTLE_PROPS; }

ClientOperation Saves(std::string_view name, std::string_view command, std::vector<PropertyList> lists,
                      SuccessCodes success = SuccessCodes::Usual) {
  return {name, command, SaveKind::Lists, std::move(lists), success};
}
ClientOperation Special(std::string_view name, std::string_view command, SaveKind save) {
  return {name, command, save, {}, SuccessCodes::Usual};
}
// Sent without the loading cover.
ClientOperation Uncovered(ClientOperation op, bool ignoreError = false) {
  op.showLoading = false;
  op.ignoreError = ignoreError;
  return op;
}

const std::vector<ClientOperation>& Table() {
  static const std::vector<ClientOperation> table = {
      // battles
      Saves("RequestStartBattle", "RequestStartBattle", {Battle(), {PROP_BATTLE}}),
      Saves("RequestStartCheatBattle", "RequestStartCheatBattle", {Battle(), {PROP_BATTLE}}),
      Saves("RequestFinishBattle", "RequestFinishBattle", {Battle(), {PROP_BATTLE}}),
      Saves("RequestExtraRewardBattle", "RequestExtraRewardBattle", {Battle()}),
      Saves("RequestHoiSinhBattle", "RequestHoiSinhBattle", {Battle()}),
      Saves("RequestHoiSinhAds", "RequestHoiSinhAds", {Battle()}),
      Saves("RequestStartBossHunt", "RequestStartBossHunt", {Battle(), {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}),
      Saves("RequestFinishBossHunt", "RequestFinishBossHuntBattle", {Battle(), {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}),
      Saves("RequestExtraRewardBossBattle", "RequestExtraRewardBossHuntBattle",
            {Battle(), {PROP_BOSSHUNT, PROP_BOSS_BATTLE}}),
      Saves("RequestStartWorldBoss", "RequestStartWorldBoss",
            {Battle(), {PROP_BOSSHUNT, PROP_WORLDBOSS, PROP_BOSS_BATTLE}}),
      Saves("RequestFinishWorldBoss", "RequestFinishWorldBossBattle",
            {Battle(), {PROP_BOSSHUNT, PROP_WORLDBOSS, PROP_BOSS_BATTLE}}),
      // login and player
      Special("LoginDevice", "RequestLogin", SaveKind::AllPropsObject),
      Special("LoginSocial", "RequestLogin", SaveKind::AllPropsObject),
      Special("RequestGetUserInfo", "RequestGetUserInfo", SaveKind::RequestProps),
      Uncovered(Saves("RequestIncreaseTutStep", "RequestIncreaseTutStep", {{PROP_GAMER}}), true),
      Saves("RequestDoiTen", "RequestDoiTen", {{PROP_GAMER, PROP_DISPLAY}}),
      Saves("RequestChonAvatar", "RequestChonAvatar", {{PROP_GAMER, PROP_DISPLAY}}),
      Uncovered(Special("RequestGetServerInfo", "RequestGetServerInfo", SaveKind::None)),
      Uncovered(Special("RequestAssetBundlesInfo", "RequestAssetBundlesInfo", SaveKind::None), true),
      // farm, kitchen and stamina
      Saves("RequestPlantFarm", "RequestPlantFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestWaterFarm", "RequestWaterFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestGatLuaFarm", "RequestGatLuaFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestUnlockFarm", "RequestUnlockFarm", {{PROP_GAMER, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestGetAFKBug", "RequestGetAFKBug", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestMuaHatGem", "RequestMuaHatGem", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestMuaHatAds", "RequestMuaHatAds", {{PROP_GAMER, PROP_PROGRESS, PROP_MATERIALS, PROP_FARM}}),
      Saves("RequestNauAn", "RequestNauAn",
            {{PROP_GAMER, PROP_ITEMS, PROP_HEROES, PROP_PETS, PROP_MATERIALS, PROP_PROGRESS, PROP_DANHHIEU}}),
      Saves("RequestRefillBinhNuoc", "RequestRefillBinhNuoc", {{PROP_GAMER, PROP_GTTG, PROP_MATERIALS, PROP_COUNTERS}}),
      Saves("RequestPurchaseTheLucByGem", "RequestPurchaseTheLucByGem", {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG}}),
      Saves("RequestPurchaseTheLucByAd", "RequestPurchaseTheLucByAd", {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG}}),
      // heroes, idle reward, lamp and items
      Saves("RequestSelectHero", "RequestSelectHero", {{PROP_GAMER, PROP_HEROES}}),
      Saves("RequestBuyHero", "RequestBuyHero", {{PROP_GAMER, PROP_HEROES, PROP_DANHHIEU}}),
      Saves("RequestGetAFKReward", "RequestGetAFKReward", {{PROP_GAMER, PROP_PROGRESS, PROP_AFK}}),
      Saves("RequestClaimAFKReward", "RequestClaimAFKReward", {{PROP_GAMER, PROP_PROGRESS, PROP_AFK}}),
      Saves("RequestBuyEXPThanDen", "RequestBuyEXPThanDen", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}),
      Saves("RequestNangCapThanDen", "RequestNangCapThanDen",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}),
      Saves("RequestSkipUpgradeThanDenByGem", "RequestSkipUpgradeThanDenByGem",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}),
      Saves("RequestSkipUpgradeThanDenByAds", "RequestSkipUpgradeThanDenByAds",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS}}),
      Saves("EquipItem", "RequestEquipItem", {{PROP_GAMER, PROP_ITEMS}}),
      Saves("SellItem", "RequestSellItem", {{PROP_GAMER, PROP_ITEMS, PROP_GTTG}}),
      Saves("RequestXoaThanDen", "RequestXoaThanDen",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_TICHLUY}}),
      Saves("RequestXoaNhieuThanDen", "RequestXoaNhieuThanDen",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS, PROP_AUTO_XOA_DEN, PROP_TICHLUY}}),
      Saves("RequestUpdateAutoXoaDen", "RequestUpdateAutoXoaDen", {{PROP_GAMER, PROP_AUTO_XOA_DEN}}),
      Saves("RequestAutoSellItem", "RequestAutoSellItem", {{PROP_GAMER, PROP_GTTG, PROP_ITEMS, PROP_AUTO_XOA_DEN}}),
      // activities and claims
      Saves("RequestClaimZomDex", "RequestClaimZomDex", {{PROP_GAMER, PROP_MATERIALS, PROP_ZOMDEX}}),
      Saves("RequestClaimDailyRewardOffer", "RequestClaimDailyRewardOffer",
            {{PROP_GAMER, PROP_MATERIALS, PROP_GTTG, PROP_DAILY_OFFERS}}),
      Saves("RequestClaimBayNgay", "RequestClaimBayNgay", {{PROP_GAMER, PROP_MATERIALS, PROP_BAYNGAY}}),
      Saves("RequestClaimGrowUp", "RequestClaimGrowUp", {{PROP_GAMER, PROP_MATERIALS, PROP_GROWNUP}}),
      Saves("RequestClaimQuest", "RequestClaimQuest", {{PROP_GAMER, PROP_MATERIALS, PROP_QUEST}}),
      Saves("RequestJoinBossTheGioi", "RequestJoinWorldBoss", {{PROP_GAMER, PROP_BUILDINGS, PROP_WORLDBOSS}}),
      Saves("RequestClaimWorldBoss", "RequestClaimWorldBoss",
            {{PROP_GAMER, PROP_MATERIALS, PROP_BUILDINGS, PROP_WORLDBOSS}}),
      // pets
      Saves("RequestGachaPet", "RequestGachaPet", {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_PETS}}),
      Saves("AutoEquipPet", "RequestEquipPet", {{PROP_GAMER, PROP_PETS, PROP_PROGRESS}}),
      Saves("AutoUpgradePet", "RequestAutoUpgradePet", {{PROP_GAMER, PROP_PETS}}),
      Saves("UpgradePet", "RequestUpgradePet", {{PROP_GAMER, PROP_PETS}}),
      Saves("EquipPet", "RequestEquipPet", {{PROP_GAMER, PROP_PETS}}),
      // shop and merchant
      Saves("RequestBuyOrderByGem", "RequestBuyOrderByGem", {{PROP_GAMER, PROP_MATERIALS}}, SuccessCodes::OkOnly),
      Saves("RequestPurchaseMerchantItem", "RequestPurchaseMerchantItem",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS}}),
      Saves("RequestRefreshMerchant", "RequestRefreshMerchant",
            {{PROP_GAMER, PROP_BUILDINGS, PROP_MERCHANT, PROP_MATERIALS}}),
      Saves("RequestClaimFreeDailyGold", "RequestClaimFreeDailyGold", {{PROP_GAMER, PROP_MATERIALS}}),
      Saves("RequestClaimAdDailyGold", "RequestClaimAdDailyGold", {{PROP_GAMER, PROP_MATERIALS}}),
  };
  return table;
}

}  // namespace

bool ClientOperation::TakesAsSuccess(ERROR_CODE code) const {
  if (success == SuccessCodes::OkOnly) return code == ERROR_CODE::OK;
  switch (code) {
    case ERROR_CODE::UNKNOW_ERROR:
    case ERROR_CODE::INVALIDATE_ACCESS_TOKEN:
    case ERROR_CODE::DISPLAY_MESSAGE:
    case ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT:
    case ERROR_CODE::CONFIG_VERSION_INVALID:
    case ERROR_CODE::GAME_VERSION_INVALID:
    case ERROR_CODE::INVALID_REQUEST:
      return false;
    default:
      return true;
  }
}

std::vector<std::reference_wrapper<const PropertyList>> ClientOperation::SaveLists(
    const PropertyList& requestProps) const {
  switch (save) {
    case SaveKind::Lists:
      return {lists.begin(), lists.end()};
    case SaveKind::RequestProps:
      return {std::cref(requestProps)};
    case SaveKind::AllPropsObject:
      return {std::cref(UserInfo::ALL_PROPS)};
    case SaveKind::None:
      break;
  }
  return {};
}

std::span<const ClientOperation> ClientOperations::All() { return Table(); }

const ClientOperation* ClientOperations::Find(std::string_view name) {
  const auto& table = Table();
  const auto it = std::find_if(table.begin(), table.end(), [name](const ClientOperation& op) { return op.name == name; });
  return it == table.end() ? nullptr : &*it;
}

const ClientOperation& ClientOperations::Get(std::string_view name) {
  if (const ClientOperation* op = Find(name)) return *op;
  throw std::out_of_range("no client operation " + std::string(name));
}

std::vector<const ClientOperation*> ClientOperations::ForCommand(std::string_view command) {
  std::vector<const ClientOperation*> found;
  for (const ClientOperation& op : Table())
    if (op.command == command) found.push_back(&op);
  return found;
}
