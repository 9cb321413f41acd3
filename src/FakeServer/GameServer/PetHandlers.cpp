// Pets: cards drawn from the pet-gacha building (for pet tickets, gems that
// make up missing tickets, or a daily ad draw), the four pet slots, and
// upgrades of one pet or of every pet as far as its cards allow.
//
// Every check runs before anything changes, so a refusal stores nothing.
// After its change each handler recomputes the battle point from the
// player's equipment, pets, heroes and titles (parts the request did not
// load are read for it and answered too).

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/JsonEnum.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/GameServer/BattlePoint.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Operations/PetOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

// The ad draw among the gacha kinds.
constexpr int32_t kAdGachaKind = 2;
constexpr int32_t kPetSlotCount = 4;

template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<T>& entry : *list)
    if (entry && table_rows::NameEquals(entry->Name, name)) return entry;
  return nullptr;
}

// Entry i of a configuration list; throws std::runtime_error when there is
// none.
template <class T>
T EntryOf(const ListRef<T>& list, int32_t i, std::string_view what) {
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size())
    throw std::runtime_error("no " + std::string(what) + " for pet gacha kind " + std::to_string(i));
  return (*list)[static_cast<std::size_t>(i)];
}

const PetRarityConfig& RarityConfig() {
  if (!ConfigManager::PetRarity) throw std::runtime_error("no pet rarity configuration");
  return *ConfigManager::PetRarity;
}

std::string RarityName(const PetData& pet) { return engine::EnumName(static_cast<Rarity>(pet.Rarity)); }

// A pet of the answer's list (the stored row, read-only) takes a new level
// and card count through the pet table; the answer shows them with the row.
void RaisePet(const PetData& pet, int32_t level, int64_t cards) {
  auto raised = New<PetData>(pet);
  raised->Level = level;
  raised->CardNumber = cards;
  PetUI::Upsert(raised);
}


// The current quest when it is of that type; null otherwise (also for a
// player without a quest row).
Ref<QuestData> QuestOfType(const UserInfo& info, QuestType type) {
  const Ref<QuestData> quest = info.Quest ? info.Quest : QuestUI::Get(info.GID);
  if (!quest || !ConfigManager::Quests) return nullptr;
  return ConfigManager::Quests->GetQuestType(quest->questIdx) == type ? quest : nullptr;
}

// The four slots of a slots record, in order.
std::array<const Text*, kPetSlotCount> SlotsOf(const PetEquipData& slots) {
  return {&slots.Pet1, &slots.Pet2, &slots.Pet3, &slots.Pet4};
}

}  // namespace

// RequestGachaPet: one draw of gacha kind gachaIndex. Kind 2 (the ad draw)
// uses one of today's ad draws (DailyPetAdTries); any other kind costs
// ticketCosts[kind] pet tickets, the missing ones bought at GachaGemCost
// gems each (then every ticket held is spent). cardNums[kind] pets are
// drawn by the building's level (petNames, in draw order) and their cards
// paid; the building gains one EXP per card (at most one level per draw,
// none at its last level); a current QuayPet quest advances by the cards.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_PETS.
// Refusals (DISPLAY_MESSAGE): "Data not found." (fixed) without Gamer or
// the gacha building; msg_no_ad_draws_left; msg_not_enough_gems;
// msg_not_in_config when a draw finds no pet (its rarity has none, or the
// level gives no weights). A kind without its ticketCosts (paid kinds) or
// cardNums entry, a negative cost or count, or no gacha configuration fails
// (UNKNOW_ERROR). All of these come before anything is spent.
std::string FakeGameServer::RequestGachaPet(const std::string& data) {
  return ServeRequest<command::RequestGachaPet>(data, [](const GachaPetRequest& request,
                                                         GachaPetResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID,
        PropertyList{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_MATERIALS, consts::PROP_PETS},
        TextOf(request.lang));
    const Ref<BuildingData> building = FindByName(info->ListBuilding, consts::PetGachaBuildingName);
    if (!info->Gamer || !building) return Refuse(response, DataMissing());
    if (!ConfigManager::Gacha) throw std::runtime_error("no pet gacha configuration");
    const GachaConfig& config = *ConfigManager::Gacha;
    const int32_t kind = request.gachaIndex;
    const int32_t count = EntryOf(config.cardNums, kind, "card count");
    if (count < 0) throw std::runtime_error("negative card count for pet gacha kind " + std::to_string(kind));

    // What the draw costs; nothing is spent yet.
    Ref<MaterialData> adDraws;
    Ref<MaterialData> tickets;
    int32_t ticketsSpent = 0;
    int64_t gems = 0;
    if (kind == kAdGachaKind) {
      if (!info->ListMaterials) info->ListMaterials = MaterialUI::GetAll(info->GID);
      adDraws = FindByName(info->ListMaterials, consts::DailyPetAdTries);
      if (!adDraws || adDraws->Num <= 0)
        return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNoAdDrawsLeft, request.lang);
    } else {
      const int32_t cost = EntryOf(config.ticketCosts, kind, "ticket cost");
      if (cost < 0) throw std::runtime_error("negative ticket cost for pet gacha kind " + std::to_string(kind));
      tickets = FindByName(info->ListMaterials, consts::PetTicketName);
      const int32_t have = tickets && tickets->Num > 0 ? tickets->Num : 0;
      if (have >= cost) {
        ticketsSpent = cost;
      } else {
        gems = checked::Mul(ConfigManager::GetGachaGemCost(), static_cast<int64_t>(cost) - have);
        if (info->Gamer->Gem < gems)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
        ticketsSpent = have;
      }
    }

    // The draws (no payment draws at random, so the order of the draws is
    // that of the rule). A draw that finds no pet refuses the whole request.
    const int32_t level = building->Level;
    auto names = NewList<Text>();
    for (int32_t i = 0; i < count; ++i) {
      const Rarity rarity = RandomUtils::RollGachaRarity(config, level);
      names->push_back(RandomUtils::PetName(rarity, ConfigManager::Pets));
    }
    for (const Text& name : *names)
      if (IsNullOrEmpty(name))
        return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotInConfig, request.lang);

    // Payment.
    if (adDraws) {
      const RowCopy<MaterialData> stored =
          MaterialUI::SpendMaterial(info->GID, consts::DailyPetAdTries, 1, consts::PetGachaAdReason);
      adDraws->Num = stored ? stored->Num : adDraws->Num - 1;
    } else {
      if (gems > 0) {
        GamerUI::SpendGem(info->GID, gems, consts::PetGachaGemReason, *info->Gamer);
      }
      if (tickets && ticketsSpent > 0) {
        tickets->Num -= ticketsSpent;
        MaterialUI::SpendMaterial(info->GID, consts::PetTicketName, ticketsSpent, consts::PetGachaBuildingName);
      }
    }

    GeneralReward reward;
    for (const Text& name : *names) reward.AddReward(*name, 1);
    RewardPayout::GrantReward(info, reward, std::string(consts::PetGachaRewardSourcePrefix) + std::to_string(kind), false, 0);

    // Building EXP: one per card, at most one level per draw.
    const int64_t levels = config.ExpByLevel ? static_cast<int64_t>(config.ExpByLevel->size()) : 0;
    if (level >= 1 && level < levels) {
      const int32_t need = (*config.ExpByLevel)[static_cast<std::size_t>(level - 1)];
      building->EXP = table_rows::Clamp32(static_cast<int64_t>(building->EXP) + count);
      if (building->EXP >= need) {
        building->Level = level + 1;
        building->EXP = table_rows::Clamp32(static_cast<int64_t>(building->EXP) - need);
        building->UpradeTime = TimeUtils::UtcNow();
      }
      BuildingUI::UpdateLevelExpTime(building);
    }

    if (const Ref<QuestData> quest = QuestOfType(*info, QuestType::QuayPet))
      QuestProgress::UpdateQuestProgress(info, QuestType::QuayPet, checked::Add(quest->progress, count));

    RefreshBattlePoint(*info);
    response.petNames = names;
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestEquipPet: stores the four pet slots as sent. Every named slot must
// be unlocked by the player's progress (ItemRules::IsPetSlotUnlocked) and
// hold an owned pet (Level above 0), and no pet may fill two slots. A
// current EquipPet quest's progress becomes the number (1-4) of the highest
// filled slot.
// Loads PROP_GAMER, PROP_PETS, PROP_PROGRESS.
// Refusals (INVALID_REQUEST, msg_invalid_request): no petEquipData or one
// of another GID; a pet named in a locked slot, not owned, or named twice.
std::string FakeGameServer::RequestEquipPet(const std::string& data) {
  return ServeRequest<command::RequestEquipPet>(data, [](const EquipPetRequest& request,
                                                         UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_PETS, consts::PROP_PROGRESS},
        TextOf(request.lang));
    const Ref<PetEquipData>& wanted = request.petEquipData;
    if (!wanted || wanted->GID != request.GID) return Refuse(response, InvalidRequest(request.lang));
    const int32_t chapter = info->Progress ? info->Progress->Chap : 0;
    const int32_t stage = info->Progress ? info->Progress->Level : 0;
    const auto slots = SlotsOf(*wanted);
    for (int32_t s = 0; s < kPetSlotCount; ++s) {
      const Text& name = *slots[static_cast<std::size_t>(s)];
      if (IsNullOrEmpty(name)) continue;
      if (!ItemRules::IsPetSlotUnlocked(s, chapter, stage)) return Refuse(response, InvalidRequest(request.lang));
      const Ref<PetData> pet = FindByName(info->ListPets, *name);
      if (!pet || pet->Level <= 0) return Refuse(response, InvalidRequest(request.lang));
      for (int32_t earlier = 0; earlier < s; ++earlier)
        if (*slots[static_cast<std::size_t>(earlier)] == name) return Refuse(response, InvalidRequest(request.lang));
    }

    const RowCopy<PetEquipData> stored = PetEquipUI::Set(wanted);
    info->PetEquipment = stored ? stored : wanted->Clone();
    RefreshBattlePoint(*info);

    if (QuestOfType(*info, QuestType::EquipPet)) {
      int32_t highest = 0;
      const auto kept = SlotsOf(*info->PetEquipment);
      for (int32_t s = 0; s < kPetSlotCount; ++s)
        if (!IsNullOrEmpty(*kept[static_cast<std::size_t>(s)])) highest = s + 1;
      if (highest > 0) QuestProgress::UpdateQuestProgress(info, QuestType::EquipPet, highest);
    }

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestUpgradePet: raises the pet petName (owned or held only as cards)
// by one level for the next level's cards (a requirement of 0 is allowed).
// Loads PROP_GAMER, PROP_PETS.
// Refusals: DISPLAY_MESSAGE "Data not found." (fixed) without pets;
// INVALID_REQUEST msg_invalid_request for an unknown pet or one at its last
// level; INVALID_REQUEST msg_not_enough_cards. No pet rarity configuration
// fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestUpgradePet(const std::string& data) {
  return ServeRequest<command::RequestUpgradePet>(data, [](const UpgradePetRequest& request,
                                                           UserInfoResponse& response) {
    const Ref<UserInfo> info =
        UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_PETS}, TextOf(request.lang));
    if (!info->ListPets || info->ListPets->empty()) return Refuse(response, DataMissing());
    const RowView<PetData> pet = FindByName(info->ListPets, TextOf(request.petName));
    if (!pet || pet->Level == std::numeric_limits<int32_t>::max())
      return Refuse(response, InvalidRequest(request.lang));
    const int64_t need = RarityConfig().GetCardsForLevel(RarityName(*pet), pet->Level + 1);
    if (need < 0) return Refuse(response, InvalidRequest(request.lang));
    if (pet->CardNumber < need)
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgNotEnoughCards, request.lang);

    RaisePet(*pet, pet->Level + 1, pet->CardNumber - need);
    RefreshBattlePoint(*info);

    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestAutoUpgradePet: every pet, in list order, climbs as far as its
// cards pay for the next levels (PetRarityConfig::LevelsReachable; a level
// that needs 0 cards stops the climb). Answers OK also when no pet rose.
// Loads PROP_GAMER, PROP_PETS.
// Refusal: DISPLAY_MESSAGE "Data not found." (fixed) without pets. No pet
// rarity configuration fails (UNKNOW_ERROR).
std::string FakeGameServer::RequestAutoUpgradePet(const std::string& data) {
  return ServeRequest<command::RequestAutoUpgradePet>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info =
        UserInfoLoader::GetUserInfo(request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_PETS}, TextOf(request.lang));
    if (!info->ListPets || info->ListPets->empty()) return Refuse(response, DataMissing());
    const PetRarityConfig& rarities = RarityConfig();

    for (const Ref<PetData>& pet : *info->ListPets) {
      if (!pet) continue;
      int64_t spent = 0;
      const int32_t reached = rarities.LevelsReachable(RarityName(*pet), pet->Level, pet->CardNumber, spent);
      if (reached <= pet->Level) continue;
      RaisePet(*pet, reached, pet->CardNumber - spent);
    }
    RefreshBattlePoint(*info);

    response.UInfo = info;
    return engine::ToJson(response);
  });
}
