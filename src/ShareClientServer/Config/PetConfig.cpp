/*
 * Answers pet stat, power, card-cost and buff queries from tables that may be null. Stat lookups
 * by kind go through FirstOfKind, and LevelsReachable prices each step with GetCardsForLevel.
 */
#include "ShareClientServer/Config/PetConfig.h"

#include "Engine/Json.h"
#include "ShareClientServer/Config/ConfigArrays.h"

ENGINE_JSON_DEFINE(PetConfig, rarity, stats, chienLucStats)
ENGINE_JSON_DEFINE(PetRarityConfig, cardRequires, buffStats, slotUnlockChapter, slotUnlockLevel)
ENGINE_JSON_DEFINE(GachaConfig, ExpByLevel, rates, ticketCosts, cardNums)

namespace {

// The result points into the list, so it must not outlive it; a later entry of the same kind is
// ignored.
const StatLevelConfig* FirstOfKind(const ListRef<StatLevelConfig>& list, StatKind kind) {
  if (!list) return nullptr;
  for (const StatLevelConfig& entry : *list) {
    if (entry.Stat == kind) return &entry;
  }
  return nullptr;
}

}  // namespace

float PetConfig::GetStatValue(StatKind kind, int32_t level) const {
  const StatLevelConfig* entry = FirstOfKind(stats, kind);
  // A stored 1500 comes out as 1.5, whereas GetPower and GetBuffStat return the stored scale.
  return entry ? static_cast<float>(entry->ValueAt(level)) / 1000.0f : 0.0f;
}

std::string PetConfig::CooldownFault() const {
  const StatLevelConfig* entry = FirstOfKind(stats, StatKind::COOLDOWN);
  if (!entry || !entry->Val || entry->Val->empty()) return "no COOLDOWN";
  // Entry i belongs to level i + 1, so values 5000, 0 report level 2.
  for (std::size_t i = 0; i < entry->Val->size(); ++i)
    if ((*entry->Val)[i] <= 0) return "COOLDOWN " + std::to_string((*entry->Val)[i]) + " at level " + std::to_string(i + 1);
  return "";
}

int64_t PetConfig::GetPower(int32_t level) const {
  if (!chienLucStats || chienLucStats->empty()) return 0;
  return chienLucStats->front().ValueAt(level);
}

int64_t PetRarityConfig::GetCardsForLevel(std::string_view rarityName, int32_t level) const {
  if (level < 0 || !cardRequires) return kNoCardTable;
  auto it = cardRequires->find(rarityName);
  if (it == cardRequires->end() || !it->second) return kNoCardTable;
  const int64_t* cards = ConfigArrays::At(it->second, level);
  // Both special results are negative, so a caller must test the sign before using the result as a
  // cost.
  return cards ? *cards : kPastLastLevel;
}

int32_t PetRarityConfig::LevelsReachable(std::string_view rarityName, int32_t level, int64_t cards,
                                         int64_t& used) const {
  used = 0;
  if (!cardRequires) return level;
  auto it = cardRequires->find(rarityName);
  if (it == cardRequires->end() || !it->second) return level;
  // The cast before subtracting makes an empty table give -1 instead of a huge unsigned number.
  const int64_t last = static_cast<int64_t>(it->second->size()) - 1;
  // With table 0, 2, 5, 10, level 0 and 8 cards, the steps cost 2 and 5; the 1 card left cannot
  // pay 10, so it returns 2 with used at 7.
  while (level < last) {
    const int64_t need = GetCardsForLevel(rarityName, level + 1);
    if (need <= 0 || cards < need) break;
    cards -= need;
    used += need;
    ++level;
  }
  return level;
}

int64_t PetRarityConfig::GetBuffStat(std::string_view key, StatKind kind, int32_t level) const {
  if (!buffStats) return 0;
  auto it = buffStats->find(key);
  if (it == buffStats->end()) return 0;
  const StatLevelConfig* entry = FirstOfKind(it->second, kind);
  return entry ? entry->ValueAt(level) : 0;
}
