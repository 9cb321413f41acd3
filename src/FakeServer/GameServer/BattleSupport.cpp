/*
 * Holds the steps that several kinds of battle share, from building a battle record to applying
 * its result. At a start, the handler finds the player's rows and the configuration, does its
 * checks, calls SpendBossRun and then OpenBossBattle, which fills the record through
 * FillPlayerSide, MonsterMods and BattleWaves. At a finish, FindBossBattleToFinish checks the
 * request, after which the reward goes to the rewarded-ad chest and to the player, and
 * AfterBattleUpdate applies the tallies. The UserInfo passed along is changed in place while the
 * tables are written beside it, so both have to be kept in step.
 */
#include "FakeServer/GameServer/BattleSupport.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Engine/JsonEnum.h"
#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace battle_rules {
namespace {

// Answers the first entry whose name matches, skipping null entries. It is the list's own entry,
// not a copy, so a change to it, such as a spent boss run, also shows in the UserInfo that is sent
// back.
template <class T>
Ref<T> FindNamed(const ListRef<Ref<T>>& list, std::string_view name) {
  if (!list) return nullptr;
  for (const Ref<T>& entry : *list)
    if (entry && table_rows::NameEquals(entry->Name, name)) return entry;
  return nullptr;
}

// An empty id answers null at once, so an empty slot can't match an item whose ID is empty.
RowView<ItemData> FindItem(const UserInfo& info, std::string_view id) {
  if (!info.ListItems || id.empty()) return nullptr;
  for (const Ref<ItemData>& item : *info.ListItems)
    if (item && item->ID && *item->ID == id) return item;
  return nullptr;
}

// A weapon slot's entry of vuKhi: "" for an empty slot, the item's name, or
// null when the slot names an item the player does not have.
Text WeaponName(const UserInfo& info, const Text& slot) {
  if (IsNullOrEmpty(slot)) return std::string();
  const RowView<ItemData> item = FindItem(info, *slot);
  // An owned item without a name also gives null here.
  return item ? item->Name : Text();
}

}  // namespace

Ref<BuildingData> FindLampBuilding(const UserInfo& info) {
  return FindNamed(info.ListBuilding, consts::LampBuildingName);
}

Ref<BossHuntData> FindBossRuns(const UserInfo& info, std::string_view bossType) {
  return FindNamed(info.BossHunt, bossType);
}

const ThanDenConfig& LampConfig() {
  if (!ConfigManager::ThanDen) throw std::runtime_error("no lamp configuration is loaded");
  return *ConfigManager::ThanDen;
}

Ref<BossHuntConfig> BossConfig(std::string_view bossType) {
  const auto& modes = ConfigManager::BossHunts;
  // A missing table and an unknown type both end in the throw below. An entry that exists but is
  // null is returned, so callers have to test the answer.
  if (modes) {
    const auto it = modes->find(bossType);
    if (it != modes->end()) return it->second;
  }
  throw std::runtime_error("no boss configuration for boss type '" + std::string(bossType) + "'");
}

std::string BossLevelName(std::string_view bossType, std::string_view bossName) {
  std::string name(bossType);
  name += consts::BossLevelSeparator;
  name += bossName;
  return name;
}

std::string ModeName(BattleMod mode) { return engine::EnumName(mode); }

bool IsBossModeName(std::string_view mode) {
  return std::find(BossHuntData::BossType.begin(), BossHuntData::BossType.end(), mode) != BossHuntData::BossType.end();
}

void FillPlayerSide(BattleData& battle, const UserInfo& info, const BuildingData& lamp,
                    const ThanDenConfig& lampConfig) {
  const Ref<EquipmentData>& equipment = info.Equipment;
  battle.hero = equipment && !IsNullOrEmpty(equipment->Hero) ? equipment->Hero : std::string(consts::StartingHeroName);
  // The slot holds an item id, while the battle takes the item's name. Unlike a weapon slot, a hat
  // the player does not own gives "" and not null.
  const RowView<ItemData> hat = equipment ? FindItem(info, TextOf(equipment->Mu)) : nullptr;
  battle.hgear = hat && hat->Name ? *hat->Name : std::string();

  auto weapons = NewList<Text>();
  // Stands in for each slot when the player has no equipment row, so vuKhi still gets four
  // entries, all "", in slot order.
  const Text none;
  for (const Text* slot : {equipment ? &equipment->Vk1 : &none, equipment ? &equipment->Vk2 : &none,
                           equipment ? &equipment->Vk3 : &none, equipment ? &equipment->Vk4 : &none})
    weapons->push_back(WeaponName(info, *slot));
  battle.vuKhi = weapons;

  // The two weapon chests, each rolled on its own: a rarity, then a weapon
  // of that rarity.
  const int32_t lampLevel = std::min(lampConfig.MaxLevel(), lamp.GetCurrentLevel(TimeUtils::UtcNow()));
  auto chests = NewList<Text>();
  for (int i = 0; i < 2; ++i) {
    const Rarity rarity = RandomUtils::RollLampRarity(lampConfig, lampLevel);
    chests->push_back(RandomUtils::ItemName(rarity, EquipSlot::VuKhi, ConfigManager::ItemDefs));
  }
  battle.ruongVuKhi = chests;

  // Only mods enters the battle record; merged is just the call's second output.
  std::vector<StatMod> mods;
  std::vector<StatMod> merged;
  UserInfoUtils::GetStatModColection(info, mods, merged);
  battle.chiSoNguoiChoi = NewList(UnitStatUtils::ToWrappers(mods));

  auto pets = NewMap<std::string, int32_t>();
  // Slots and pets are read from their tables by GID, not from info, so a change made only in info
  // is not seen here. Empty slots and names without a pet are left out, and a name in two slots
  // gives one entry, so the map may hold fewer than four.
  if (const Ref<PetEquipData> slots = PetEquipUI::Get(info.GID)) {
    for (const Text* slot : {&slots->Pet1, &slots->Pet2, &slots->Pet3, &slots->Pet4}) {
      if (IsNullOrEmpty(*slot)) continue;
      if (const Ref<PetData> pet = PetUI::FindByName(info.GID, **slot)) pets->insert_or_assign(**slot, pet->Level);
    }
  }
  battle.pets = pets;
}

ListRef<Ref<WaveData>> BattleWaves(const ListRef<Ref<WaveData>>& waves) {
  if (!waves) return nullptr;
  auto own = NewList<Ref<WaveData>>();
  own->reserve(waves->size());
  // A null wave stays as a null entry, which keeps the positions of the waves after it.
  for (const Ref<WaveData>& wave : *waves) own->push_back(wave ? New<WaveData>(*wave) : nullptr);
  return own;
}

// With a scale of 150000 and a battle ATK scale of 20000, ATK gets ADD 150000 x 20000 / 100000 =
// 30000 and HP gets MUL 150000.
ListRef<Ref<StatModWrapper>> MonsterMods(int64_t scale) {
  const StatMod mods[] = {
      {StatKind::ATK, ModKind::ADD, checked::MulDiv(scale, ConfigManager::GetBattleAtkScale(), 100000)},
      {StatKind::HP, ModKind::MUL, scale},
  };
  return NewList(UnitStatUtils::ToWrappers(mods));
}

void AddToAdChest(int64_t gid, const CardReward& reward) {
  const Ref<RewardAdsChest> chest = RewardAdsChestUI::Get(gid);
  if (chest && chest->Rewards) {
    chest->Rewards->MergeReward(reward);
    RewardAdsChestUI::SetRewards(gid, chest->Rewards);
  } else {
    // The first reward goes in as a copy, so later merges into the chest leave the battle's own
    // reward as it was.
    RewardAdsChestUI::SetRewards(gid, New<CardReward>(reward));
  }
}

// Undoes AddToAdChest for one battle. Without a chest or a bag there is nothing to take back, and
// the extra reward is still paid by the caller.
void TakeFromAdChest(int64_t gid, const CardReward& reward) {
  const Ref<RewardAdsChest> chest = RewardAdsChestUI::Get(gid);
  if (!chest || !chest->Rewards) return;
  chest->Rewards->ThuHoiReward(reward);
  RewardAdsChestUI::SetRewards(gid, chest->Rewards);
}

void PayBattleReward(const Ref<UserInfo>& info, const CardReward& reward, std::string_view source,
                     std::string_view label) {
  // A separate object, so setting its Source does not touch the battle's reward.
  GeneralReward general(reward);
  general.Source = std::string(source);
  RewardPayout::GrantReward(info, general, label, false, 0);
}

int32_t CurrentChapter(const UserInfo& info) {
  const int32_t chapter = info.Progress ? info.Progress->Chap : 0;
  // Only negative values become 1: -1 gives 1, while 0 stays 0, as does a player without Progress.
  return chapter < 0 ? 1 : chapter;
}

int32_t CurrentLevel(const UserInfo& info) { return info.Progress ? info.Progress->Level : 0; }

// Checks nothing itself. The caller must have made sure that the counter to be lowered is at least
// 1 and, for a gem payment, that info.Gamer is set and holds the cost.
void SpendBossRun(UserInfo& info, const Ref<BossHuntData>& runs, bool freeRun, bool paidInGems, int32_t cost,
                  std::string_view bossType) {
  if (freeRun) {
    runs->freeNumToday -= 1;
  } else {
    if (paidInGems) {
      const std::string reason = std::string(consts::BossEntryReasonPrefix) + std::string(bossType);
      // Gems go first: if this throws, no run has been counted or stored yet.
      GamerUI::SpendGem(info.GID, cost, reason, *info.Gamer);
    }
    // A run paid in gems uses up an ad run too: with 0 free and 3 ad runs, it leaves 2 ad runs and
    // one more play.
    runs->adNumToday -= 1;
  }
  runs->playCount += 1;
  BossHuntUI::Update(runs);
}

Ref<BattleData> OpenBossBattle(const Ref<UserInfo>& info, BattleMod mode, int32_t levelIdx,
                               const LevelConfig& level, const BossHuntConfig& config, const BuildingData& lamp,
                               const ThanDenConfig& lampConfig, std::optional<QuestType> playQuest,
                               int32_t playCount) {
  const Ref<BattleData> battle = BossBattleUI::New(info->GID);
  battle->map = level.mapEnv;
  battle->ChapID = info->Progress ? info->Progress->Chap : 0;
  battle->LvlIdx = levelIdx;
  // Status 0 marks the battle as open; FindBossBattleToFinish accepts no other value.
  battle->Status = 0;
  battle->bTime = level.playTime;
  FillPlayerSide(*battle, *info, lamp, lampConfig);
  battle->luotHS = 0;
  battle->chiSoQuai = MonsterMods(config.GetScaleStat(levelIdx));
  battle->waves = BattleWaves(level.waves);
  // Callers get the record that Create answers, not the one built above.
  const Ref<BattleData> stored = BossBattleUI::Create(info->GID, mode, battle);

  if (!info->Quest) info->Quest = QuestUI::Get(info->GID);
  if (playQuest && info->Quest && ConfigManager::Quests &&
      ConfigManager::Quests->GetQuestType(info->Quest->questIdx) == *playQuest) {
    // The progress is set to the play count, not raised by one: a playCount of 4 gives 4, whatever
    // stood there before. SpendBossRun must therefore have counted this run already.
    info->Quest->progress = playCount;
    QuestProgress::UpdateQuestProgress(info, *playQuest, playCount);
  }
  return stored;
}

// Callers must look at refusal before anything else, since the other fields may still be null when
// it is set.
BossBattleToFinish FindBossBattleToFinish(const FinishBattleRequest& request, bool worldBoss) {
  BossBattleToFinish found;
  // A finish with Status 0 would leave the battle open, so it could be finished and paid again.
  if (IsNullOrEmpty(request.BattleID) || request.Status == 0) {
    found.refusal = InvalidRequest(request.lang);
    return found;
  }
  found.info = UserInfoLoader::GetUserInfo(request.GID, UserInfo::BATTLE_PROPS, TextOf(request.lang));
  found.battle = BossBattleUI::Get(*request.BattleID);
  // The last test compares two truths: a TheGioi battle with worldBoss false gives true != false
  // and is refused, and so is any other mode with worldBoss true.
  if (!found.battle || found.battle->GID != request.GID || (found.battle->Mod == BattleMod::TheGioi) != worldBoss) {
    found.refusal = InvalidRequest(request.lang);
    return found;
  }
  // Keeps a battle from paying its reward twice, since each accepted finish stores a status other
  // than 0.
  if (found.battle->Status != 0) {
    found.refusal = LocalisedRefusal(ERROR_CODE::DISPLAY_MESSAGE, consts::MsgAlreadyFinished, request.lang);
    return found;
  }
  found.bossName = ModeName(found.battle->Mod);
  // Throws for a mode that is not configured at all; only an empty entry reaches the refusal
  // below.
  found.config = BossConfig(found.bossName);
  if (!found.config) found.refusal = InvalidRequest(request.lang);
  return found;
}

Ref<UserInfo> AfterBattleUpdate(const Ref<BattleData>& battle, const Ref<UserInfo>& userInfo) {
  if (!battle || !userInfo || !battle->tk) return userInfo;
  const engine::OrderedMap<std::string, int64_t>& tk = *battle->tk;
  const int64_t gid = userInfo->GID;

  if (const auto kills = tk.find(consts::KillCountKey); kills != tk.end() && kills->second >= 0) {
    if (!userInfo->Quest) userInfo->Quest = QuestUI::Get(gid);
    if (userInfo->Quest && ConfigManager::Quests &&
        ConfigManager::Quests->GetQuestType(userInfo->Quest->questIdx) == QuestType::ZomKilled) {
      // Kills add up over battles, unlike the play count in OpenBossBattle: a progress of 40 and
      // 12 kills give 52.
      userInfo->Quest->progress = checked::Add(userInfo->Quest->progress, kills->second);
      QuestProgress::UpdateQuestProgress(userInfo, QuestType::ZomKilled, userInfo->Quest->progress);
    }
  }

  if (!userInfo->ZomDex) userInfo->ZomDex = ZomDexUI::GetData(gid);
  if (!userInfo->ZomDex) return userInfo;
  const Ref<ZomDexConfig>& known = ConfigManager::ZomDex;
  // Answers the part of the key before the suffix, or an empty view when the suffix is absent or
  // is the whole key. For a suffix "_x", "A_x" gives "A" and "_x" gives nothing. The view points
  // into the key, so it is copied before it goes to the index.
  auto codeBefore = [](std::string_view key, std::string_view suffix) -> std::string_view {
    if (key.size() <= suffix.size() || key.substr(key.size() - suffix.size()) != suffix) return {};
    return key.substr(0, key.size() - suffix.size());
  };
  bool changed = false;
  for (const auto& [key, value] : tk) {
    int32_t status = 0;
    // The killed suffix is tried first, and the seen suffix only when it does not fit. The key
    // alone decides the status; its value is not read.
    std::string_view code = codeBefore(key, consts::ZombieKilledSuffix);
    if (!code.empty()) {
      status = ZomDexData::kStatusCanClaim;
    } else if (code = codeBefore(key, consts::ZombieSeenSuffix); !code.empty()) {
      status = 1;
    }
    if (status == 0 || !known || !known->HasZombie(code)) continue;
    // The update must stand left of the ||. The other way round, the first change would skip the
    // update for all later zombies.
    changed = userInfo->ZomDex->UpdateZomStatus(std::string(code), status) || changed;
  }
  if (changed) userInfo->ZomDex = ZomDexUI::Save(userInfo->ZomDex);
  return userInfo;
}

std::vector<std::string> SortKeysByValue(const engine::OrderedMap<std::string, int64_t>& scores) {
  std::vector<std::pair<std::string, int64_t>> entries;
  entries.reserve(scores.size());
  for (const auto& [key, score] : scores) entries.emplace_back(key, score);
  // The comparison has to stay strict, as the sort requires; with the stable sort, a:5, b:9, c:5
  // comes out as b, a, c.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (auto& entry : entries) keys.push_back(std::move(entry.first));
  return keys;
}

}  // namespace battle_rules
