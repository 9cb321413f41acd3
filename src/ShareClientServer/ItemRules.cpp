/*
 * Computes item stats, prices, idle rates and random picks from the tables held by ConfigManager,
 * which it reads afresh at each call and does not change. Raw JSON tables are walked with Member,
 * ArrayOf and ElementOr0, while typed configuration objects are tested for null before use. The
 * helpers at the top hold the index clamping and overflow rules, so the public methods mostly
 * combine their results, as GetItemMainStats does with base value, type weights and stat weights.
 * No state is kept between calls; until the tables are loaded, the results are zeros, empty names
 * or nothing.
 */
#include "ShareClientServer/ItemRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Json.h"
#include "Engine/JsonEnum.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// One root for each source document: a path must start from the document its value was read from,
// or an error would name the wrong one.
const engine::JsonPath kItemStatsRoot(nullptr, consts::AssetItemStats);
const engine::JsonPath kSettingsRoot(nullptr, consts::AssetGeneralSettings);

// Accepts null and passes it on, so lookups can be nested without a check at each level.
const boost::json::value* Member(const boost::json::value* v, std::string_view key) {
  const boost::json::object* o = v ? v->if_object() : nullptr;
  return o ? o->if_contains(key) : nullptr;
}

const boost::json::array* ArrayOf(const boost::json::value* v) { return v ? v->if_array() : nullptr; }

// Element i of an array as a 64-bit integer; 0 when it is missing or null.
int64_t ElementOr0(const boost::json::array& array, std::size_t i, const engine::JsonPath& arrayPath) {
  // The bounds test comes first because array[i] may be touched only for an existing element.
  if (i >= array.size() || array[i].is_null()) return 0;
  int64_t out = 0;
  engine::json::Read(array[i], out, engine::JsonPath(&arrayPath, i));
  return out;
}

// An array of the general settings, or null when it is missing or not an array.
const boost::json::array* SettingsArray(std::string_view key) {
  return ArrayOf(Member(&ConfigManager::GeneralSettings, key));
}

// Entry min(level, length) - 1 of a settings array; 0 for level <= 0 or
// without the array.
int64_t SettingsPerLevel(std::string_view key, int32_t level) {
  const boost::json::array* array = SettingsArray(key);
  if (!array || array->empty() || level <= 0) return 0;
  // Levels count from 1. With [10, 20, 30], level 2 gives 20 and level 9 gives 30. Level 0 has to
  // be turned away above, since 0 - 1 would wrap as an unsigned number.
  const std::size_t i = std::min(static_cast<std::size_t>(level), array->size()) - 1;
  return ElementOr0(*array, i, engine::JsonPath(&kSettingsRoot, key));
}

// Entry min(index, length - 1) of a settings array; 0 for index < 0 or
// without the array.
int64_t SettingsClamped(std::string_view key, int32_t index) {
  const boost::json::array* array = SettingsArray(key);
  if (!array || array->empty() || index < 0) return 0;
  // Here the index counts from 0, unlike in SettingsPerLevel: with [10, 20, 30], index 0 gives 10,
  // and index 2 and above give 30.
  const std::size_t i = std::min(static_cast<std::size_t>(index), array->size() - 1);
  return ElementOr0(*array, i, engine::JsonPath(&kSettingsRoot, key));
}

int32_t To32(int64_t v) {
  // Clamping before the cast keeps the sign and order of large values: 3000000000 becomes
  // 2147483647 rather than a negative number.
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// W(kind) x (base x weight / 100) / 1000.
int64_t MainStatValue(StatKind kind, int64_t base, int64_t weight) {
  // The two truncating divisions must stay separate. Base 33 with weight 50 gives a share of 16,
  // and a stat weight of 2000 makes that 32; a single division at the end would give 33.
  const int64_t share = checked::MulDiv(base, weight, 100);
  return checked::MulDiv(ItemRules::GetStatWeight(kind), share, 1000);
}

// a x b x c / divisor in 128 bits, held at the 64-bit limits.
int64_t MulMulDiv(int64_t a, int64_t b, int64_t c, int64_t divisor) {
  // Two 64-bit factors always fit in 128 bits, so only the multiplication by c can overflow. The
  // divisor must not be 0.
  const __int128 ab = static_cast<__int128>(a) * b;
  __int128 abc = 0;
  if (__builtin_mul_overflow(ab, static_cast<__int128>(c), &abc)) {
    // On overflow neither ab nor c is 0, so the signs alone decide which limit applies. The limit
    // is the right answer, not an estimate: a product beyond 128 bits stays beyond 64 bits after
    // division by any 64-bit divisor.
    const bool negative = (ab < 0) != (c < 0);
    return negative == (divisor < 0) ? checked::kMax : checked::kMin;
  }
  return checked::Saturate(abc / divisor);
}

// NaN fails the first comparison. Infinity has to be excluded as well, because it would make a sum
// of weights infinite.
bool IsPositiveWeight(float w) { return w > 0.0f && std::isfinite(w); }

}  // namespace

// ---- Item stats -------------------------------------------------------------------

int64_t ItemRules::GetItemBaseValue(Rarity rarity, int32_t level) {
  const std::string rarityName = engine::EnumName(rarity);
  const boost::json::value* bases = Member(&ConfigManager::ItemStatTable, consts::ItemStatBaseValuesKey);
  const boost::json::array* values = ArrayOf(Member(bases, rarityName));
  if (!values || values->empty()) return 0;
  // Raising the level to 1 means that level 0 or below gets the first value, where
  // SettingsPerLevel gives 0. It also keeps the - 1 below from wrapping.
  const std::size_t n = static_cast<std::size_t>(std::max(level, 1));
  const engine::JsonPath basesPath(&kItemStatsRoot, consts::ItemStatBaseValuesKey);
  return ElementOr0(*values, std::min(n, values->size()) - 1, engine::JsonPath(&basesPath, rarityName));
}

ItemRules::TypeWeights ItemRules::GetItemTypeWeights(EquipSlot type) {
  const std::string typeName = engine::EnumName(type);
  const boost::json::value* all = Member(&ConfigManager::ItemStatTable, consts::ItemStatTypeWeightsKey);
  const boost::json::array* weights = ArrayOf(Member(all, typeName));
  if (!weights) return {};
  const engine::JsonPath allPath(&kItemStatsRoot, consts::ItemStatTypeWeightsKey);
  const engine::JsonPath path(&allPath, typeName);
  // The position in the array decides the stat, so the order ATK, HP, DEF is part of the table's
  // format.
  return {ElementOr0(*weights, 0, path), ElementOr0(*weights, 1, path), ElementOr0(*weights, 2, path)};
}

int64_t ItemRules::GetStatWeight(StatKind kind) {
  const int32_t number = static_cast<int32_t>(kind);
  const boost::json::array* weights = ArrayOf(Member(&ConfigManager::ItemStatTable, consts::ItemStatStatWeightsKey));
  // The enum's number is the array index, so renumbering StatKind would pair stats with the wrong
  // weights. A negative number is refused before the unsigned cast.
  if (!weights || number < 0) return 0;
  return ElementOr0(*weights, static_cast<std::size_t>(number),
                    engine::JsonPath(&kItemStatsRoot, consts::ItemStatStatWeightsKey));
}

// With weights ATK 20, HP 70, DEF 10 the first stat is HP; roll 30 makes the second ATK and roll
// 80 makes it DEF. If the type has no weights, all three tie at 0 and ATK comes first, so two
// stats are still returned, both with value 0.
std::array<StatMod, 2> ItemRules::GetItemMainStats(EquipSlot type, Rarity rarity, int32_t level, int32_t roll) {
  const int64_t base = GetItemBaseValue(rarity, level);
  const TypeWeights w = GetItemTypeWeights(type);
  StatKind first = StatKind::DEF;
  if (w.atk >= w.hp && w.atk >= w.def) {
    first = StatKind::ATK;
  } else if (w.hp >= w.atk && w.hp >= w.def) {
    first = StatKind::HP;
  }
  // The roll is not checked: any number below 50, negative ones included, counts as early.
  const bool early = roll < 50;
  StatKind second = StatKind::ATK;
  switch (first) {
    case StatKind::ATK:
      second = early ? StatKind::HP : StatKind::DEF;
      break;
    case StatKind::HP:
      second = early ? StatKind::ATK : StatKind::DEF;
      break;
    default:
      second = early ? StatKind::ATK : StatKind::HP;
      break;
  }
  // Whatever is neither ATK nor HP reads the DEF weight, which holds because the choices above
  // produce only these three kinds.
  const auto weightOf = [&w](StatKind kind) {
    return kind == StatKind::ATK ? w.atk : kind == StatKind::HP ? w.hp : w.def;
  };
  return {StatMod{first, ModKind::ADD, MainStatValue(first, base, weightOf(first))},
          StatMod{second, ModKind::ADD, MainStatValue(second, base, weightOf(second))}};
}

int32_t ItemRules::GetStatCountByRarity(std::string_view rarityName) {
  const auto& lamp = ConfigManager::ThanDen;
  if (!lamp || !lamp->numStatsByRarity) return 0;
  const auto it = lamp->numStatsByRarity->find(rarityName);
  return it == lamp->numStatsByRarity->end() ? 0 : it->second;
}

ItemRules::StatRange ItemRules::GetStatRange(Rarity rarity, std::string_view statName) {
  const auto& lamp = ConfigManager::ThanDen;
  if (!lamp) return {};
  // Both tables go through the same lookup but independently, so a stat listed only in the minimum
  // table gets a maximum of 0.
  const auto entryOf = [&](const MapRef<std::string, ListRef<int64_t>>& table) -> int64_t {
    if (!table) return 0;
    const auto it = table->find(statName);
    if (it == table->end()) return 0;
    return ConfigArrays::AtOr<int64_t>(it->second, static_cast<int32_t>(rarity), 0);
  };
  return {entryOf(lamp->MinStatByType), entryOf(lamp->MaxStatByType)};
}

std::vector<StatMod> ItemRules::RollItemStats(Rarity rarity, int64_t baseValue, RandomSource& random) {
  std::vector<StatMod> out;
  const std::string rarityName = engine::EnumName(rarity);
  const int32_t n = GetStatCountByRarity(rarityName);
  const auto& lamp = ConfigManager::ThanDen;
  if (n <= 0 || !lamp || !lamp->RateStatsByType) return out;

  // The name is a view of the key in the lamp's rate table, so candidates must not outlive that
  // table or a change to it.
  struct Candidate {
    StatKind kind;
    std::string_view name;
    float rate;
  };
  std::vector<Candidate> candidates;
  const engine::EnumNameTable* statNames = engine::EnumNames<StatKind>();
  for (const auto& [name, rates] : *lamp->RateStatsByType) {
    const float* rate = ConfigArrays::At(rates, static_cast<int32_t>(rarity));
    // Stats without a usable rate are dropped here, so WeightedPick later sees only positive,
    // finite weights.
    if (!rate || !IsPositiveWeight(*rate)) continue;
    const auto value = statNames->ValueOf(name);  // a value name; a bare number is no stat name
    if (!value) continue;
    candidates.push_back({static_cast<StatKind>(*value), name, *rate});
  }

  std::vector<float> weights;
  for (int32_t draw = 0; draw < n && !candidates.empty(); ++draw) {
    weights.clear();
    // The weights are rebuilt for each draw so that index i still means candidates[i] after an
    // erase. Removing a stat also shifts the odds: with rates 50, 30 and 20, once the first is
    // taken the others stand at 60% and 40%.
    for (const Candidate& c : candidates) weights.push_back(c.rate);
    const int32_t pick = random.WeightedPick(weights);
    // An index outside the list ends the rolling, and the item keeps the stats drawn so far,
    // possibly fewer than n.
    if (pick < 0 || static_cast<std::size_t>(pick) >= candidates.size()) break;
    // Taken as a copy because the erase below moves the later elements, and chosen is still read
    // after it.
    const Candidate chosen = candidates[static_cast<std::size_t>(pick)];
    const StatRange range = GetStatRange(rarity, chosen.name);
    // RandomLong leaves out its upper end, so 1 is added to make the maximum reachable: a range of
    // 3 to 7 draws from (3, 8). checked::Add keeps a maximum at the 64-bit limit from overflowing.
    int64_t value = random.RandomLong(range.min, checked::Add(range.max, 1));
    ModKind mod = ModKind::BUFF;
    if (chosen.kind == StatKind::REGEN) {
      // A rolled 5 with base value 2000 and HP weight 1000 becomes 5 x 2000 x 1000 / 100000 = 100.
      // The three factors are multiplied before the one division, so small rolls are not truncated
      // early.
      value = MulMulDiv(value, baseValue, GetStatWeight(StatKind::HP), 100000);
      mod = ModKind::ADD;
    }
    candidates.erase(candidates.begin() + pick);
    out.push_back(StatMod{chosen.kind, mod, value});
  }
  return out;
}

// ---- Prices and sale EXP ------------------------------------------------------------

int64_t ItemRules::GetItemSellPrice(int32_t quality, int32_t level) {
  // A base price of 200 at 150 percent sells for 300. The level counts from 1 and the quality from
  // 0, so the two arguments are not interchangeable.
  return checked::MulDiv(GetItemBasePrice(level), GetItemPricePercent(quality), 100);
}

int64_t ItemRules::GetItemBasePrice(int32_t level) { return SettingsPerLevel(consts::SetItemSellBasePrice, level); }

int64_t ItemRules::GetItemPricePercent(int32_t quality) {
  return SettingsClamped(consts::SetItemSellPricePercent, quality);
}

int32_t ItemRules::GetItemSellExp(int32_t quality, int32_t level) {
  // Both factors are 32-bit, so widening one first means the product cannot overflow. Base 15 at
  // 130 percent gives 1950 / 100 = 19, the fraction being dropped.
  return To32(static_cast<int64_t>(GetItemSellExpBase(level)) * GetItemSellExpPercent(quality) / 100);
}

int32_t ItemRules::GetItemSellExpBase(int32_t level) { return To32(SettingsPerLevel(consts::SetItemSellExpBase, level)); }

int32_t ItemRules::GetItemSellExpPercent(int32_t quality) {
  return To32(SettingsClamped(consts::SetItemSellExpPercent, quality));
}

// ---- Idle rates ---------------------------------------------------------------------

int64_t ItemRules::GetAfkGoldPerHour(int32_t level) {
  const auto& afk = ConfigManager::Afk;
  return afk ? ConfigArrays::PerLevelOr<int64_t>(afk->GoldPerHour, level, 0) : 0;
}

float ItemRules::GetAfkTicketPerHour(int32_t level) {
  const auto& afk = ConfigManager::Afk;
  return afk ? ConfigArrays::PerLevelOr<float>(afk->TicketPerHour, level, 0.0f) : 0.0f;
}

float ItemRules::GetAfkMatPerHour(int32_t level, std::string_view material) {
  const auto& afk = ConfigManager::Afk;
  if (!afk || !afk->MatsPerHour) return 0.0f;
  const auto it = afk->MatsPerHour->find(material);
  // A material not in the table is treated as one that yields nothing, so a misspelled name is not
  // reported.
  return it == afk->MatsPerHour->end() ? 0.0f : ConfigArrays::PerLevelOr<float>(it->second, level, 0.0f);
}

// ---- Other rules ----------------------------------------------------------------------

bool ItemRules::IsPetSlotUnlocked(int32_t slot, int32_t chapter, int32_t level) {
  const auto& pets = ConfigManager::PetRarity;
  if (!pets) return false;
  const int32_t* unlockChapter = ConfigArrays::At(pets->slotUnlockChapter, slot);
  if (!unlockChapter) return false;
  // With unlock chapter 3 and unlock level 5, chapter 4 opens the slot at any level, chapter 3
  // opens it from level 5 on, and chapter 2 never does.
  if (*unlockChapter < chapter) return true;
  if (*unlockChapter != chapter) return false;
  const int32_t* unlockLevel = ConfigArrays::At(pets->slotUnlockLevel, slot);
  // A slot with an unlock chapter but no unlock level stays closed throughout that chapter and
  // opens in the next.
  return unlockLevel && level >= *unlockLevel;
}

std::vector<std::string> ItemRules::RandomCheatNames(int32_t n, RandomSource& random) {
  std::vector<std::string> out;
  // Must precede the reserve, where a negative n would be cast to an enormous size.
  if (n <= 0) return out;
  out.reserve(static_cast<std::size_t>(n));
  const auto& cheats = ConfigManager::CheatNames;
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // function.
  const auto& list = cheats ? cheats->ListCheatName : nullptr;
  const std::size_t size = list ? list->size() : 0;
  if (size == 0) {
    out.resize(static_cast<std::size_t>(n));  // no names to draw from: nameless rivals
    return out;
  }
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(size, std::numeric_limits<int32_t>::max()));
  for (int32_t i = 0; i < n; ++i) {
    const int32_t index = random.RandomIndex(count);
    // A null entry or an index outside the list gives an empty name instead of being skipped, so
    // the result still holds exactly n names.
    const auto& entry = index >= 0 && index < count ? (*list)[static_cast<std::size_t>(index)] : nullptr;
    out.emplace_back(entry ? TextOf(entry->name) : std::string_view());
  }
  return out;
}

Text ItemRules::PickWeightedKey(RandomSource& random) {
  const auto& table = ConfigManager::WeightTable;
  if (!table) return std::nullopt;
  float total = 0.0f;
  // Points at a key inside the table, which must therefore stay unchanged until the return.
  const std::string* last = nullptr;
  for (const auto& [key, weight] : *table) {
    // Both loops must skip the same weights and add in the same order, so that the running float
    // sum ends on exactly the total the draw was made from.
    if (!IsPositiveWeight(weight)) continue;
    total += weight;
    last = &key;
  }
  if (!last) return std::nullopt;
  const float r = random.RangeInclusive(0.0f, total);
  float running = 0.0f;
  for (const auto& [key, weight] : *table) {
    if (!IsPositiveWeight(weight)) continue;
    running += weight;
    // With weights A 1, B 0 and C 3 the total is 4: a draw of 0.5 picks A, while 1.0 is not below
    // A's sum of 1 and goes on to C. B is never picked.
    if (r < running) return key;
  }
  return *last;  // r is the total itself
}
