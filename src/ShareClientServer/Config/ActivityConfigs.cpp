/*
 * Maps the activity configurations from JSON and answers lookups on them that tolerate absent
 * lists and indexes out of range. Quest getters fall back to a fixed value outside the list, while
 * the boss-hunt and grown-up getters clamp the index to the list and fall back when there is
 * nothing to clamp to. The lookups leave the records unchanged, but some results share reward
 * records with the configuration.
 */
#include "ShareClientServer/Config/ActivityConfigs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/GameConstants.h"

ENGINE_JSON_DEFINE(QuestConfig, questType, param1, param2, gold, gem, veThanDen, ticketPet)
ENGINE_JSON_DEFINE(BayNgayConfig, rewards)
ENGINE_JSON_DEFINE(ListName, names)
ENGINE_JSON_DEFINE(BossHuntConfig, freeNum, adNum, levelName, levelNameTheoCapThanDen, scaleStats, bossType, rewards,
                   rewardPlay)
ENGINE_JSON_DEFINE(GrownUpConfig, des, target, param, bossName, rewards, expandDays)
ENGINE_JSON_DEFINE(WorldBossConfig, Duration, MaxPlayer, LockJoinMinutes, LockPlayMinutes, LevelGroup, CheatCount,
                   MinScore, MaxScore, PoolAvatar)
ENGINE_JSON_DEFINE(PlayerName, _id, name, used)
ENGINE_JSON_DEFINE(UserCheatName, ListCheatName)
ENGINE_JSON_DEFINE(ZomDexConfig, mobReward, bossReward, zomCodeNames, realCodename)

namespace {

Text DefaultLevelName() { return std::string(consts::DefaultLevelName); }

}  // namespace

// ---- QuestConfig ------------------------------------------------------------

QuestType QuestConfig::GetQuestType(int32_t i) const { return ConfigArrays::AtOr(questType, i, QuestType::None); }
// The fallback is -1 for the two parameters and 0 for the amounts below, so a missing parameter
// can be told from a parameter of 0, while a missing amount gives nothing.
int64_t QuestConfig::GetParam1(int32_t i) const { return ConfigArrays::AtOr<int64_t>(param1, i, -1); }
int64_t QuestConfig::GetParam2(int32_t i) const { return ConfigArrays::AtOr<int64_t>(param2, i, -1); }
int64_t QuestConfig::GetGold(int32_t i) const { return ConfigArrays::AtOr<int64_t>(gold, i, 0); }
int64_t QuestConfig::GetGem(int32_t i) const { return ConfigArrays::AtOr<int64_t>(gem, i, 0); }
int64_t QuestConfig::GetLampTickets(int32_t i) const { return ConfigArrays::AtOr<int64_t>(veThanDen, i, 0); }
int64_t QuestConfig::GetPetTickets(int32_t i) const { return ConfigArrays::AtOr<int64_t>(ticketPet, i, 0); }

// Finds the index of the chapter quest at (chapter, level), or else of the last one before it; -1
// when there is none. With chapter quests (1,5), (1,10) and (2,5) at indexes 0, 3 and 4, asking
// for (1,7) gives 0, (3,1) gives 4 and (1,2) gives -1.
int32_t QuestConfig::FindChapterQuest(int64_t chapter, int64_t level) const {
  // The three arrays are read side by side, so the shortest sets the limit. The dereferences below
  // rely on SizeOf giving 0 for an absent array.
  const std::size_t n = std::min({ConfigArrays::SizeOf(questType), ConfigArrays::SizeOf(param1),
                                  ConfigArrays::SizeOf(param2)});
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < n; ++i) {
    if ((*questType)[i] != QuestType::Chapter) continue;
    // Indexes into the full quest list are kept, because other quest types may lie between chapter
    // quests and the answer must index the full list.
    found.push_back(i);
    if ((*param1)[i] == chapter && (*param2)[i] == level) return static_cast<int32_t>(i);
  }
  if (found.empty()) return -1;

  const auto after = [&](std::size_t q) {  // quest q lies after (chapter, level)
    return (*param1)[q] > chapter || ((*param1)[q] == chapter && (*param2)[q] > level);
  };
  const std::size_t first = found.front();
  // A position before the first chapter quest has no earlier quest to fall back on.
  if (chapter < (*param1)[first] || (chapter == (*param1)[first] && level < (*param2)[first])) return -1;
  // Starts at 1 because the first quest was settled above. Stopping at the first later quest
  // relies on chapter quests being listed in ascending order of chapter, then level.
  for (std::size_t k = 1; k < found.size(); ++k) {
    if (after(found[k])) return static_cast<int32_t>(found[k - 1]);
  }
  // No listed quest lies after the position, so the last one holds, however far the position is
  // beyond it.
  return static_cast<int32_t>(found.back());
}

// ---- BayNgayConfig ----------------------------------------------------------

std::vector<Ref<CardReward>> BayNgayConfig::GetWeekRewards(int32_t day) const {
  const std::size_t n = ConfigArrays::SizeOf(rewards);
  // Days count from 0; a negative day becomes 0 and one past the end becomes the last. With seven
  // days to a week and 10 rewards, day 8 gives start 7: entries 7 to 9 come from the list and the
  // other four are empty rewards. Day 30 is held at 9 and gives the same week.
  const std::size_t i = n == 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(std::max(day, 0)), n - 1);
  const std::size_t start = i / kDaysPerWeek * kDaysPerWeek;

  std::vector<Ref<CardReward>> week;
  week.reserve(kDaysPerWeek);
  bool partial = false;
  for (std::size_t d = start; d < start + kDaysPerWeek; ++d) {
    if (d < n) {
      // These are the configuration's own records, so a caller that changes one changes the
      // configuration; the fillers below are new.
      week.push_back((*rewards)[d]);
    } else {
      week.push_back(New<CardReward>());
      partial = true;
    }
  }
  if (partial) {
    engine::Log::Warning("login calendar: " + std::to_string(n) +
                         " rewards do not fill whole weeks; days past the list give nothing");
  }
  return week;
}

// ---- BossHuntConfig ---------------------------------------------------------

Text BossHuntConfig::GetLevelName(int32_t i) const {
  // The default name stands in when there is no entry to clamp to. An entry that is itself null is
  // returned as null.
  const Text* name = ConfigArrays::Clamped(levelName, i);
  return name ? *name : DefaultLevelName();
}

Text BossHuntConfig::RandomLevelNameForLampLevel(int32_t lampLevel) const {
  const Ref<ListName>* group = ConfigArrays::Clamped(levelNameTheoCapThanDen, lampLevel);
  // An absent group list, a null group and a group without names all end in the default name. Past
  // this line the list has at least one name, which the size minus one below needs.
  if (!group || !*group || !(*group)->names || (*group)->names->empty()) return DefaultLevelName();
  const auto& names = *(*group)->names;
  // A fresh generator seeded from the clock; the call counter keeps two
  // calls within one clock tick from drawing alike.
  static std::atomic<uint64_t> calls{0};
  const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // Relaxed order is enough, since each call needs just a number of its own and no other data
  // depends on the counter.
  const uint64_t n = calls.fetch_add(1, std::memory_order_relaxed);
  // A seed sequence uses 32 bits of each value, so both 64-bit numbers are passed as two halves.
  std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), static_cast<uint32_t>(n),
                     static_cast<uint32_t>(n >> 32)};
  std::mt19937_64 rng(seed);
  // Both bounds are inclusive, hence the size minus one.
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  return names[pick(rng)];
}

int64_t BossHuntConfig::GetScaleStat(int32_t i) const {
  return ConfigArrays::ClampedOr(scaleStats, i, kDefaultScaleStat);
}

// ---- GrownUpConfig ----------------------------------------------------------

int64_t GrownUpConfig::GetTarget(int32_t i) const { return ConfigArrays::ClampedOr<int64_t>(target, i, 0); }
int64_t GrownUpConfig::GetParam(int32_t i) const { return ConfigArrays::ClampedOr<int64_t>(param, i, 0); }

Text GrownUpConfig::GetBossName(int32_t i) const {
  const Text* name = ConfigArrays::Clamped(bossName, i);
  return name ? *name : DefaultLevelName();
}

// The key must match exactly, while the index is clamped to that key's list. Null means no
// rewards, an unknown key, an empty list or a null entry; otherwise the configuration's own record
// is returned.
Ref<CardReward> GrownUpConfig::GetReward(std::string_view key, int32_t i) const {
  if (!rewards) return nullptr;
  auto it = rewards->find(key);
  if (it == rewards->end()) return nullptr;
  const Ref<CardReward>* reward = ConfigArrays::Clamped(it->second, i);
  return reward ? *reward : nullptr;
}

// ---- ZomDexConfig -----------------------------------------------------------

bool ZomDexConfig::HasZombie(std::string_view code) const { return zomCodeNames && zomCodeNames->contains(code); }

// An unknown code answers false, just like a known one of another kind; HasZombie tells the two
// apart.
bool ZomDexConfig::IsBoss(std::string_view code) const {
  if (!zomCodeNames) return false;
  auto it = zomCodeNames->find(code);
  return it != zomCodeNames->end() && it->second == kBossKind;
}

bool ZomDexConfig::HasRealCodename(std::string_view unitName) const {
  return realCodename && realCodename->contains(unitName);
}

// Null can mean an unknown unit name or a name mapped to null; HasRealCodename is true in the
// second case.
Text ZomDexConfig::GetRealCodename(std::string_view unitName) const {
  if (!realCodename) return std::nullopt;
  auto it = realCodename->find(unitName);
  return it == realCodename->end() ? std::nullopt : it->second;
}
