// The lamp: rubbing it once or many times for equipment items (one lamp
// ticket each), selling the unwanted rubbed items, buying lamp EXP for gold,
// starting the upgrade to the next level and cutting the upgrade's wait for
// gems or after an ad.
//
// Every command reads a GIDRequest and answers a UserInfoResponse. Every
// refusal is DISPLAY_MESSAGE: the data-missing and no-item texts are fixed
// texts, the others localised. The request transaction rolls every table
// back on a refusal, so the counters a single rub advanced before finding
// no item are put back too.
//
// The lamp level the rolls use is the building's effective level (one less
// while its upgrade runs), held at ThanDenConfig::MaxLevel.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/OrderedMap.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/ItemFactory.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// A rub raises the tutorial step to the number of rubs done, up to this.
constexpr int32_t kLampTutorialLastStep = 4;

template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<T>& entry : *list)
    if (entry && entry->Name && *entry->Name == name) return entry;
  return nullptr;
}

Ref<BuildingData> LampBuilding(const UserInfo& info) { return FindByName(info.ListBuilding, consts::LampBuildingName); }

const ThanDenConfig& LampConfig() {
  if (!ConfigManager::ThanDen) throw std::runtime_error("the lamp configuration is missing");
  return *ConfigManager::ThanDen;
}


// The level the rolls use: the effective level, held at the table's maximum.
int32_t RollLevel(const BuildingData& lamp, const ThanDenConfig& config, DateTime now) {
  return std::min(lamp.GetCurrentLevel(now), config.MaxLevel());
}

// Level of a rubbed item: the player's level, at least 1.
int32_t ItemLevel(const GamerData& gamer) { return std::max(gamer.Lvl, 1); }

// Entry i of a list; the last entry for an index past its end; 0 for an
// empty or missing list.
template <class T>
T ClampedEntry(const ListRef<T>& list, int32_t i) {
  if (!list || list->empty()) return T{};
  return (*list)[std::min<size_t>(static_cast<size_t>(std::max(i, 0)), list->size() - 1)];
}

template <class T>
bool HasEntry(const ListRef<T>& list, int32_t i) {
  return list && i >= 0 && static_cast<size_t>(i) < list->size();
}

// The end of an upgrade that starts now from level index i: now with a
// premium pass, else now + the configured seconds.
DateTime UpgradeEnd(const GamerData& gamer, const ThanDenConfig& config, int32_t i, DateTime now) {
  if (gamer.PremiumPass > 0) return now;
  return now + TimeSpan::FromSeconds(ClampedEntry(config.SecondUpgradeByLevel, i));
}

// The lamp of level index i goes up a level, spent of its EXP used, and its
// upgrade starts now; stored.
void LevelUpLamp(const Ref<BuildingData>& lamp, const GamerData& gamer, const ThanDenConfig& config, int32_t i,
                 int32_t spent, DateTime now) {
  lamp->Level += 1;
  lamp->EXP -= spent;
  lamp->UpradeTime = UpgradeEnd(gamer, config, i, now);
  BuildingUI::UpdateLevelExpTime(lamp);
}

// Tickets used up: the answer's material takes the stored count.
void SpendTickets(UserInfo& info, const Ref<MaterialData>& tickets, int32_t count) {
  const Ref<MaterialData> stored =
      MaterialUI::SpendMaterial(info.GID, consts::LampTicketName, count, consts::LampRubCounterName);
  tickets->Num = stored ? stored->Num : table_rows::Clamp32(static_cast<int64_t>(tickets->Num) - count);
}

// A XoaThanDen quest advances by count; a player without a quest row has
// nothing to advance.
void AdvanceRubQuest(const Ref<UserInfo>& info, int64_t count) {
  const Ref<QuestData> quest = info->Quest ? info->Quest : QuestUI::Get(info->GID);
  if (!quest) return;
  QuestProgress::UpdateQuestProgress(info, QuestType::XoaThanDen, checked::Add(quest->progress, count));
}

// A new item of the player, listed (not yet stored).
Ref<ItemData> NewRubbedItem(UserInfo& info, const std::string& name, EquipSlot type, Rarity rarity, int32_t level) {
  Ref<ItemData> item = ItemFactory::MakeItem(name, type, rarity, level);
  item->GID = info.GID;
  if (!info.ListItems) info.ListItems = NewList<Ref<ItemData>>();
  info.ListItems->push_back(item);
  return item;
}

// The refusals shared by the EXP purchase and the upgrade start; nothing
// when neither applies.
std::optional<Refusal> LevelRefusal(const BuildingData& lamp, const ThanDenConfig& config, DateTime now,
                                    const Text& lang) {
  if (lamp.IsUpgrading(now)) return LocalisedRefusal(ERROR_CODE::DISPLAY_MESSAGE, consts::MsgLampUpgrading, lang);
  if (lamp.Level >= config.MaxLevel())
    return LocalisedRefusal(ERROR_CODE::DISPLAY_MESSAGE, consts::MsgLampMaxLevel, lang);
  return std::nullopt;
}

PropertyList LampParts() {
  return PropertyList{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_MATERIALS, consts::PROP_ITEMS};
}

std::string Answer(UserInfoResponse& response, const Ref<UserInfo>& info) {
  response.UInfo = info;
  return engine::ToJson(response);
}

}  // namespace

// RequestXoaThanDen: one rub, one lamp ticket for one item. The first rubs
// of a player make the scripted items of the settings (LampItems), in
// order; a scripted name that is empty or not an item falls back to a roll
// on the pity counters. Raises the lifetime rub counter, a XoaThanDen quest
// and the tutorial step (to the rubs done, at most 4).
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText without the lamp;
// msg_not_enough_lamp_tickets; LampNoItemText when the roll names no item.
std::string FakeGameServer::RequestXoaThanDen(const std::string& data) {
  return ServeRequest<command::RequestXoaThanDen>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, LampParts(), TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const ThanDenConfig& config = LampConfig();
    const DateTime now = TimeUtils::UtcNow();
    const int32_t level = RollLevel(*lamp, config, now);
    const Ref<MaterialData> tickets = FindByName(info->ListMaterials, consts::LampTicketName);
    if (!tickets || tickets->Num <= 0)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughLampTickets, request.lang);
    const Ref<GamerData> gamer = RequireGamer(*info);

    // The scripted first rubs.
    const Ref<GamerCounter> counter = GamerCounterUI::Get(info->GID, consts::LampRubCounterName);
    const int64_t done = counter ? counter->Count : 0;
    std::string name;
    EquipSlot type = RandomUtils::kNoItemType;
    Rarity rarity = RandomUtils::kNoRarity;
    if (done >= 0 && done < ConfigManager::GetLampItemCount()) {
      std::string scripted = ConfigManager::GetLampItemName(static_cast<int32_t>(done));
      if (!scripted.empty() && ConfigManager::ItemDefs) {
        const auto it = ConfigManager::ItemDefs->find(std::string_view(scripted));
        if (it != ConfigManager::ItemDefs->end()) {
          type = static_cast<EquipSlot>(it->second.Loai);
          rarity = static_cast<Rarity>(it->second.Pham);
          name = std::move(scripted);
        }
      }
    }
    const Ref<GamerCounter> raised = GamerCounterUI::Increment(info->GID, consts::LampRubCounterName, 1);
    const int64_t rubs = raised ? raised->Count : checked::Add(done, 1);

    if (name.empty()) {
      rarity = RandomUtils::RollLampItem(info->GID, config, level);
      type = RandomUtils::RollItemType(config);
      name = RandomUtils::ItemName(rarity, type, ConfigManager::ItemDefs);
      if (name.empty()) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::LampNoItemText});
    }

    SpendTickets(*info, tickets, 1);
    ItemUI::Add(NewRubbedItem(*info, name, type, rarity, ItemLevel(*gamer)));
    AdvanceRubQuest(info, 1);

    const auto step = static_cast<int32_t>(std::min<int64_t>(rubs, kLampTutorialLastStep));
    if (gamer->TutStep < step) {
      gamer->TutStep = step;
      GamerUI::SetTutStep(info->GID, step);
    }
    return Answer(response, info);
  });
}

// RequestXoaNhieuThanDen: min(MaxNum, tickets) rubs in one request, on the
// pity counters (no scripted rubs), which are saved once after all rolls.
// A MaxNum below 1 counts as 1. Raises the rub counter and a XoaThanDen
// quest by the number of rubs; the tutorial step stays.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS,
// PROP_AUTO_XOA_DEN (a player without settings gets the default ones,
// stored).
// Refusals (DISPLAY_MESSAGE): as RequestXoaThanDen.
std::string FakeGameServer::RequestXoaNhieuThanDen(const std::string& data) {
  return ServeRequest<command::RequestXoaNhieuThanDen>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID,
        PropertyList{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_MATERIALS, consts::PROP_ITEMS,
                     consts::PROP_AUTO_XOA_DEN},
        TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const ThanDenConfig& config = LampConfig();
    const DateTime now = TimeUtils::UtcNow();
    const int32_t level = RollLevel(*lamp, config, now);
    const Ref<MaterialData> tickets = FindByName(info->ListMaterials, consts::LampTicketName);
    if (!tickets || tickets->Num <= 0)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughLampTickets, request.lang);
    const Ref<GamerData> gamer = RequireGamer(*info);

    if (!info->AutoXoaDenData) {
      auto settings = New<AutoXoaDenData>();
      settings->GID = info->GID;
      settings->MaxNum = 1;
      settings->MinRarity = static_cast<int32_t>(Rarity::Common);
      const Ref<AutoXoaDenData> stored = AutoXoaDenUI::Upsert(settings);
      info->AutoXoaDenData = stored ? stored : settings;
    }
    const int32_t count = std::min(std::max(info->AutoXoaDenData->MaxNum, 1), tickets->Num);

    engine::OrderedMap<std::string, TichLuyData> counters;
    for (int32_t r = static_cast<int32_t>(Rarity::Divine); r >= static_cast<int32_t>(Rarity::Rare); --r) {
      const std::string key = RandomUtils::PityCounterKey(static_cast<Rarity>(r));
      if (const Ref<TichLuyData> counter = TichLuyUI::Get(info->GID, key)) counters.insert_or_assign(key, *counter);
    }

    struct Roll {
      Rarity rarity;
      EquipSlot type;
      std::string name;
    };
    std::vector<Roll> rolls;
    rolls.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const Rarity rarity = RandomUtils::RollLampItemWithPity(info->GID, config, level, counters);
      const EquipSlot type = RandomUtils::RollItemType(config);
      std::string name = RandomUtils::ItemName(rarity, type, ConfigManager::ItemDefs);
      if (name.empty()) return Refuse(response, {ERROR_CODE::DISPLAY_MESSAGE, consts::LampNoItemText});
      rolls.push_back(Roll{rarity, type, std::move(name)});
    }
    for (const auto& [key, counter] : counters)
      TichLuyUI::Save(info->GID, key, counter.CurValue, counter.MaxValue, counter.Rate);

    std::vector<Ref<ItemData>> items;
    items.reserve(rolls.size());
    for (const Roll& roll : rolls)
      items.push_back(NewRubbedItem(*info, roll.name, roll.type, roll.rarity, ItemLevel(*gamer)));
    ItemUI::AddMany(items);

    GamerCounterUI::Increment(info->GID, consts::LampRubCounterName, count);
    SpendTickets(*info, tickets, count);
    AdvanceRubQuest(info, count);
    return Answer(response, info);
  });
}

// RequestAutoSellItem: sells every item in no equipment slot whose rarity is
// below the settings' MinRarity, in list order, for player EXP and gold at
// the player's level. A level-up refills the stamina. The quests
// LevelPlayer (the level) and BanItem (+ the number sold) advance. With
// nothing to sell the answer is OK and nothing changes.
// Loads PROP_GAMER, PROP_GTTG, PROP_ITEMS, PROP_AUTO_XOA_DEN.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText without items or
// settings.
// UInfo.Rewards ends with the sale's reward when it holds an entry.
std::string FakeGameServer::RequestAutoSellItem(const std::string& data) {
  return ServeRequest<command::RequestAutoSellItem>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID,
        PropertyList{consts::PROP_GAMER, consts::PROP_GTTG, consts::PROP_ITEMS, consts::PROP_AUTO_XOA_DEN},
        TextOf(request.lang));
    if (!info->ListItems || !info->AutoXoaDenData) return Refuse(response, DataMissing());
    const int32_t minRarity = info->AutoXoaDenData->MinRarity;

    std::vector<Ref<ItemData>> sold;
    if (const ListRef<Ref<ItemData>> candidates = info->GetListNonEquipItems())
      for (const Ref<ItemData>& item : *candidates)
        if (item && item->Rarity < minRarity) sold.push_back(item);
    if (sold.empty()) return Answer(response, info);
    const Ref<GamerData> gamer = RequireGamer(*info);

    ItemUI::RemoveMany(sold);
    std::erase_if(*info->ListItems,
                  [&sold](const Ref<ItemData>& item) { return std::find(sold.begin(), sold.end(), item) != sold.end(); });

    int64_t exp = 0;
    int64_t gold = 0;
    for (const Ref<ItemData>& item : sold) {
      exp = checked::Add(exp, ItemRules::GetItemSellExp(item->Rarity, gamer->Lvl));
      gold = checked::Add(gold, ItemRules::GetItemSellPrice(item->Rarity, gamer->Lvl));
    }
    exp = table_rows::Clamp32(exp);  // the EXP of a sale is a 32-bit amount

    auto reward = New<GeneralReward>();
    reward->Source = std::string(consts::AutoSellRewardSource);
    if (exp > 0) {
      const int32_t gained = gamer->CongExp(exp, consts::AutoSellExpReason, &ConfigManager::GetExpToLevel);
      GamerUI::SetExpLevel(gamer->GID, gamer->Exp, gamer->Lvl);
      if (gained > 0) {
        const Ref<GTTG> stamina = FindByName(info->GTTGs, consts::StaminaName);
        if (stamina && stamina->Val < stamina->MaxVal) {
          stamina->Val = stamina->MaxVal;
          GTTGUI::UpdateValue(stamina);
        }
      }
      reward->AddReward(consts::ExpLevelKey, exp);
    }
    if (gold > 0) {
      gamer->CongGold(gold, consts::AutoSellRewardSource);
      GamerUI::AddGoldIfPositive(gamer->GID, gold);
      reward->AddGold(gold);
    }

    QuestProgress::UpdateQuestProgress(info, QuestType::LevelPlayer, gamer->Lvl);
    const Ref<QuestData> quest = info->Quest ? info->Quest : QuestUI::Get(info->GID);
    QuestProgress::UpdateQuestProgress(info, QuestType::BanItem,
                        checked::Add(quest ? quest->progress : 0, static_cast<int64_t>(sold.size())));

    if (reward->size() > 0) {
      AppendReward(*info, reward);
    }
    return Answer(response, info);
  });
}

// RequestBuyEXPThanDen: one lamp EXP for the level's gold price. On a level
// that needs exactly one EXP the purchase also starts the upgrade (EXP back
// to 0; immediate with a premium pass).
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText; msg_lamp_upgrading;
// msg_lamp_max_level; msg_level_out_of_table; msg_lamp_exp_full;
// msg_not_enough_gold.
std::string FakeGameServer::RequestBuyEXPThanDen(const std::string& data) {
  return ServeRequest<command::RequestBuyEXPThanDen>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, LampParts(), TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const ThanDenConfig& config = LampConfig();
    const DateTime now = TimeUtils::UtcNow();
    if (auto refusal = LevelRefusal(*lamp, config, now, request.lang)) return Refuse(response, std::move(*refusal));
    const int32_t i = std::max(lamp->Level - 1, 0);
    if (!HasEntry(config.CoinPerExpByLevel, i) || !HasEntry(config.ExpByLevel, i))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgLevelOutOfTable, request.lang);
    const int32_t need = (*config.ExpByLevel)[static_cast<size_t>(i)];
    if (lamp->EXP >= need) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgLampExpFull, request.lang);
    const int64_t price = (*config.CoinPerExpByLevel)[static_cast<size_t>(i)];
    const Ref<GamerData> gamer = RequireGamer(*info);
    if (gamer->Gold < price)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGold, request.lang);

    GamerUI::SpendGold(gamer->GID, price, consts::LampBuyExpReason, *gamer);
    lamp->EXP += 1;
    if (need == 1) {
      LevelUpLamp(lamp, *gamer, config, i, lamp->EXP, now);  // all of it: EXP back to 0
    } else {
      BuildingUI::UpdateLevelExp(lamp);
    }
    QuestProgress::UpdateGrowUpByLamp(info);
    return Answer(response, info);
  });
}

// RequestNangCapThanDen: with the level's EXP collected, the lamp goes up a
// level at once (the EXP beyond the need is kept) and its upgrade runs for
// the level's seconds (none with a premium pass).
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText; msg_lamp_upgrading;
// msg_lamp_max_level; msg_level_out_of_table; msg_not_enough_lamp_exp.
std::string FakeGameServer::RequestNangCapThanDen(const std::string& data) {
  return ServeRequest<command::RequestNangCapThanDen>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, LampParts(), TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const ThanDenConfig& config = LampConfig();
    const DateTime now = TimeUtils::UtcNow();
    if (auto refusal = LevelRefusal(*lamp, config, now, request.lang)) return Refuse(response, std::move(*refusal));
    const int32_t i = std::max(lamp->Level - 1, 0);
    if (!HasEntry(config.ExpByLevel, i))
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgLevelOutOfTable, request.lang);
    const int32_t need = (*config.ExpByLevel)[static_cast<size_t>(i)];
    if (lamp->EXP < need)
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughLampExp, request.lang);
    const Ref<GamerData> gamer = RequireGamer(*info);

    LevelUpLamp(lamp, *gamer, config, i, need, now);
    QuestProgress::UpdateGrowUpByLamp(info);
    return Answer(response, info);
  });
}

// RequestSkipUpgradeThanDenByGem: ends the running upgrade for
// LampSkipGemPerHour gems per started hour left (61 minutes cost two
// hours). Without a running upgrade nothing is spent or changed; the answer
// is OK either way.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText; msg_not_enough_gems.
std::string FakeGameServer::RequestSkipUpgradeThanDenByGem(const std::string& data) {
  return ServeRequest<command::RequestSkipUpgradeThanDenByGem>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, LampParts(), TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const DateTime now = TimeUtils::UtcNow();
    if (lamp->UpradeTime > now) {
      const int64_t left = (lamp->UpradeTime - now).Ticks();
      const int64_t hours = left / TimeSpan::TicksPerHour + (left % TimeSpan::TicksPerHour != 0 ? 1 : 0);
      const int64_t cost = checked::Mul(hours, ConfigManager::GetLampSkipGemPerHour());
      if (cost > 0) {
        const Ref<GamerData> gamer = RequireGamer(*info);
        if (gamer->Gem < cost)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgNotEnoughGems, request.lang);
        GamerUI::SpendGem(gamer->GID, cost, consts::LampSkipGemReason, *gamer);
      }
      lamp->UpradeTime = now - TimeSpan::FromMinutes(1);
      BuildingUI::UpdateLevelExpTime(lamp);
    }
    QuestProgress::UpdateGrowUpByLamp(info);
    return Answer(response, info);
  });
}

// RequestSkipUpgradeThanDenByAds: moves the running upgrade's end earlier by
// LampSkipAdMinutes; without a running upgrade nothing changes. Whether an
// ad was watched is the client's business.
// Loads PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_ITEMS.
// Refusals (DISPLAY_MESSAGE): ActivityDataMissingText.
std::string FakeGameServer::RequestSkipUpgradeThanDenByAds(const std::string& data) {
  return ServeRequest<command::RequestSkipUpgradeThanDenByAds>(data, [](const GIDRequest& request, UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(request.GID, LampParts(), TextOf(request.lang));
    const Ref<BuildingData> lamp = LampBuilding(*info);
    if (!lamp) return Refuse(response, DataMissing());
    const DateTime now = TimeUtils::UtcNow();
    if (lamp->UpradeTime > now) {
      lamp->UpradeTime = lamp->UpradeTime - TimeSpan::FromMinutes(ConfigManager::GetLampSkipAdMinutes());
      BuildingUI::SetUpgradeTime(lamp);
    }
    QuestProgress::UpdateGrowUpByLamp(info);
    return Answer(response, info);
  });
}
