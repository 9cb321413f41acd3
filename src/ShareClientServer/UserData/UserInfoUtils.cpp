/*
 * Turns a player's saved state and the configuration tables into flat lists of stat modifiers, and
 * those lists into power ratings. GetStatModColection drives the AddStat methods, merges what they
 * append and folds the HP, DEF and ATK buffs into their ADD values; the rating methods then look
 * values up by stat and modifier kind. That folding has to come first, because the attack, defence
 * and health ratings read the ADD values of their own stat and ignore its BUFF. The other methods
 * answer smaller questions about materials, locks, offers and the tutorial from the same data, and
 * the player is not changed by them.
 */
#include "ShareClientServer/UserData/UserInfoUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/JsonEnum.h"
#include "Engine/Log.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// a / b truncating toward zero; 0 when b is 0 (held at the 64-bit limits).
int64_t Div(int64_t a, int64_t b) { return b == 0 ? 0 : checked::Saturate(static_cast<__int128>(a) / b); }

// A shift right by one bit (rounds toward minus infinity).
int64_t Half(int64_t v) { return v >> 1; }

// The sum of the values of one stat and modifier kind.
int64_t Sum(std::span<const StatMod> mods, StatKind stat, ModKind mod) {
  // Duplicates add up and a stat that is absent gives 0, so the ratings need no special case for a
  // missing modifier.
  int64_t sum = 0;
  for (const StatMod& m : mods) {
    if (m.Stat == stat && m.Mod == mod) sum = checked::Add(sum, m.Val);
  }
  return sum;
}

int64_t SumBuff(std::span<const StatMod> mods, StatKind stat) { return Sum(mods, stat, ModKind::BUFF); }

// The configuration of a pet name; null without one.
const PetConfig* PetConfigOf(const Text& name) {
  // The pointer returned is borrowed from the configuration table, which keeps ownership. An entry
  // that holds no object gives null, just like a missing one.
  const auto& pets = ConfigManager::Pets;
  if (!pets || !name) return nullptr;
  const auto it = pets->find(std::string_view(*name));
  return it == pets->end() ? nullptr : it->second.get();
}

// Looks a hero up by name without taking ownership; null when the table is not loaded, the name is
// unknown or its entry is empty. Callers have to test the result.
const HeroConfig* HeroConfigOf(std::string_view name) {
  const auto& heroes = ConfigManager::Heroes;
  if (!heroes) return nullptr;
  const auto it = heroes->find(name);
  return it == heroes->end() ? nullptr : it->second.get();
}

// The pets' buff of each kind, over every pet that has a configuration (the
// pets looked up once for all kinds).
template <std::size_t N>
std::array<int64_t, N> PetBuffSums(const UserInfo& uInfo, const std::array<StatKind, N>& kinds) {
  // ListPets is dereferenced below without a test, so callers must check it first. Without the
  // rarity table every sum stays 0.
  const auto& rarity = ConfigManager::PetRarity;
  std::array<int64_t, N> sums{};
  if (!rarity) return sums;
  for (const auto& pet : *uInfo.ListPets) {
    if (!pet || !PetConfigOf(pet->Name)) continue;
    // The rarity table is keyed by the enum's name, not its number, so renaming a Rarity value
    // would break the lookup.
    const std::string rarityName = engine::EnumName(static_cast<Rarity>(pet->Rarity));
    for (std::size_t i = 0; i < N; ++i)
      sums[i] = checked::Add(sums[i], rarity->GetBuffStat(rarityName, kinds[i], pet->Level));
  }
  return sums;
}

// a + a x buff / 100000.
int64_t WithBuff(int64_t a, int64_t buff) { return checked::Add(a, checked::MulDiv(a, buff, 100000)); }

// The sum of the first `steps` values of a title's steps.
int64_t StepSum(const ListRef<int64_t>& values, std::size_t steps) {
  // steps must not exceed the length of the list, as nothing here checks the index. Values 10, 20,
  // 30 with 2 steps give 30.
  int64_t sum = 0;
  for (std::size_t i = 0; i < steps; ++i) sum = checked::Add(sum, (*values)[i]);
  return sum;
}

// A double truncated toward zero to 64 bits: held at the limits when beyond
// them, the smallest value when it is not a number or infinite.
int64_t TruncateToInt64(double v) {
  // Infinities and NaN go first because NaN would fail both comparisons below and reach the cast,
  // which is undefined for it. The upper limit is tested with >= since that literal rounds to 2^63
  // as a double, already one past the largest 64-bit value.
  if (!std::isfinite(v)) return checked::kMin;
  if (v >= 9223372036854775807.0) return checked::kMax;
  if (v <= -9223372036854775808.0) return checked::kMin;
  return static_cast<int64_t>(v);
}

// A BUFF sum cut to its stat cap; a negative cap is none.
int64_t Capped(int64_t value, StatKind kind) {
  // With a cap of 60000, a value of 75000 becomes 60000 and 40000 stays; a cap of 0 is a real cap
  // and removes any positive value.
  const int64_t cap = ConfigManager::GetStatCap(kind);
  return cap >= 0 ? std::min(value, cap) : value;
}

}  // namespace

int64_t UserInfoUtils::GetMaterialQuantity(const UserInfo& uInfo, std::string_view name) {
  if (!uInfo.ListMaterials) return 0;
  for (const auto& m : *uInfo.ListMaterials) {
    // The search ends at the first match, so quantities of duplicate entries are not added
    // together.
    if (m && m->Name && *m->Name == name) return m->Num;
  }
  return 0;
}

Ref<BattleData> UserInfoUtils::GetTutBattle(const UserInfo& uInfo, engine::DateTime start) {
  Ref<LevelConfig> level = ConfigManager::GetLevelConfig(consts::TutorialLevelName);
  if (!level) {
    engine::Log::Warning("UserInfoUtils: no tutorial level '" + std::string(consts::TutorialLevelName) +
                         "'; the tutorial battle has no waves");
    // An empty level keeps the reads of levelStat, mapEnv, playTime and waves below valid.
    level = New<LevelConfig>();
  }
  std::vector<StatMod> mods;
  std::vector<StatMod> tmp;
  GetStatModColection(uInfo, mods, tmp);
  // The attack value is scaled here into a plain ADD: a battle scale of 500 with levelStat 120000
  // gives 500 x 120000 / 100000 = 600. HP instead passes levelStat on unchanged as a multiplier.
  const StatMod monsters[] = {
      {StatKind::ATK, ModKind::ADD, checked::MulDiv(ConfigManager::GetBattleAtkScale(), level->levelStat, 100000)},
      {StatKind::HP, ModKind::MUL, level->levelStat},
  };
  const Text weapon = std::string(consts::TutorialWeaponName);

  auto battle = New<BattleData>();
  battle->ID = std::string(consts::TutorialBattleId);
  battle->GID = uInfo.GID;
  battle->map = level->mapEnv;
  battle->Mod = BattleMod::Normal;
  battle->ChapID = 0;
  battle->LvlIdx = 0;
  battle->STime = start;
  battle->Status = 0;
  battle->bTime = level->playTime;
  battle->hero = std::string(consts::StartingHeroName);
  battle->chiSoNguoiChoi = NewList(UnitStatUtils::ToWrappers(mods));
  battle->vuKhi = NewList<Text>({weapon});
  battle->ruongVuKhi = NewList<Text>({weapon, weapon});
  battle->luotHS = 0;
  battle->chiSoQuai = NewList(UnitStatUtils::ToWrappers(monsters));
  battle->waves = level->waves;
  return battle;
}

// ---- The stat-modifier collection ------------------------------------------------------

void UserInfoUtils::GetStatModColection(const UserInfo& uInfo, std::vector<StatMod>& mods,
                                        std::vector<StatMod>& tmpStats) {
  if (!uInfo.Equipment) return;
  const EquipmentData& equipment = *uInfo.Equipment;
  if (const auto& game = ConfigManager::Game; game && game->ChiSoBanDau) {
    tmpStats.insert(tmpStats.end(), game->ChiSoBanDau->begin(), game->ChiSoBanDau->end());
  }
  for (const Text* slot : {&equipment.Vk1, &equipment.Vk2, &equipment.Vk3, &equipment.Vk4, &equipment.Mu,
                           &equipment.Giap, &equipment.Tay, &equipment.Chan}) {
    AddStatFromItem(uInfo, TextOf(*slot), tmpStats);
  }
  AddStatFromPets(uInfo, tmpStats);
  AddStatSoHuuHeroes(uInfo, tmpStats);
  AddStatDanhHieuDauBep(uInfo, tmpStats);

  // mods serves as the merge target, is copied back to tmpStats and then emptied, so that the
  // final list can be built from merged values without raw entries left in it.
  UnitStatUtils::MergeMods(tmpStats, mods);
  tmpStats = mods;
  mods.clear();

  const int64_t hpAdd = Sum(tmpStats, StatKind::HP, ModKind::ADD);
  const int64_t defAdd = Sum(tmpStats, StatKind::DEF, ModKind::ADD);
  const int64_t atkAdd = Sum(tmpStats, StatKind::ATK, ModKind::ADD);
  const int64_t hpBuff = SumBuff(tmpStats, StatKind::HP);
  const int64_t defBuff = SumBuff(tmpStats, StatKind::DEF);
  const int64_t atkBuff = SumBuff(tmpStats, StatKind::ATK);
  // The buff is folded into the ADD value here: ADD 1000 with BUFF 20000 becomes 1000 + 1000 x
  // 20000 / 100000 = 1200. These three entries are written even when they are 0.
  mods.push_back({StatKind::HP, ModKind::ADD, WithBuff(hpAdd, hpBuff)});
  mods.push_back({StatKind::DEF, ModKind::ADD, WithBuff(defAdd, defBuff)});
  mods.push_back({StatKind::ATK, ModKind::ADD, WithBuff(atkAdd, atkBuff)});
  for (const StatMod& m : tmpStats) {
    // Kinds numbered below 3 are held back because their totals were written above. Copying their
    // BUFF entries too would make GetChienLucBase apply the same buff a second time. The test
    // depends on the numeric order of StatKind, so reordering that enum changes which modifiers
    // survive.
    if (static_cast<int32_t>(m.Stat) >= 3) mods.push_back(m);
  }
}

void UserInfoUtils::AddStatFromItem(const UserInfo& uInfo, std::string_view itemId, std::vector<StatMod>& stats) {
  if (itemId.empty() || !uInfo.ListItems) return;
  for (const auto& item : *uInfo.ListItems) {
    if (!item || !item->ID || *item->ID != itemId) continue;
    if (item->Stats) {
      for (const auto& wrapper : *item->Stats) {
        if (wrapper) stats.push_back(wrapper->ToStatMod());
      }
    }
    // An id counts once: the first match ends the search even when that item has no stats.
    return;
  }
}

void UserInfoUtils::AddStatFromPets(const UserInfo& uInfo, std::vector<StatMod>& stats) {
  if (!uInfo.PetEquipment || !uInfo.ListPets) return;
  // PetBuffSums returns its sums in the order of this array, and the loop below pairs them by
  // index.
  constexpr std::array<StatKind, 3> kinds{StatKind::ATK, StatKind::HP, StatKind::DEF};
  const std::array<int64_t, 3> sums = PetBuffSums(uInfo, kinds);
  for (std::size_t i = 0; i < kinds.size(); ++i) stats.push_back({kinds[i], ModKind::BUFF, sums[i]});
}

void UserInfoUtils::AddStatSoHuuHeroes(const UserInfo& uInfo, std::vector<StatMod>& stats) {
  if (!uInfo.ListHeroes) return;
  for (const auto& hero : *uInfo.ListHeroes) {
    if (!hero) continue;
    // Every owned hero counts here, not just the one in use; GetStatChienLucFromHero covers the
    // latter.
    const HeroConfig* config = HeroConfigOf(TextOf(hero->Name));
    if (!config || !config->statSoHuu) continue;
    for (const StatLevelConfig& entry : *config->statSoHuu) {
      const int64_t v = entry.ValueAt(hero->Level);
      if (v > 0) stats.push_back({entry.Stat, entry.Mod, v});
    }
  }
}

void UserInfoUtils::AddStatDanhHieuDauBep(const UserInfo& uInfo, std::vector<StatMod>& stats) {
  if (!uInfo.DanhHieu) return;
  const DanhHieuData& owned = *uInfo.DanhHieu;
  // The result points at a table slot that may itself be empty, hence the two tests before it is
  // dereferenced twice.
  const Ref<DanhHieuDauBepConfig>* slot = ConfigArrays::Clamped(ConfigManager::ChefTitles, owned.DanhHieuIdx);
  if (!slot || !*slot) return;
  const DanhHieuDauBepConfig& title = **slot;
  const std::size_t atkLength = ConfigArrays::SizeOf(title.Cong);
  const std::size_t defLength = ConfigArrays::SizeOf(title.Thu);
  const std::size_t hpLength = ConfigArrays::SizeOf(title.Mau);
  // Steps bought, held at the number of steps; a negative count buys none.
  const auto capped = [](int32_t steps, std::size_t length) {
    // The sign is tested before the cast, since a negative count would turn into a huge unsigned
    // number and be cut to the full length. With 5 steps, 7 bought gives 5 and -1 gives 0.
    return steps <= 0 ? std::size_t{0} : std::min(static_cast<std::size_t>(steps), length);
  };
  const std::size_t atk = capped(owned.CurATKIdx, atkLength);
  const std::size_t def = capped(owned.CurDEFIdx, defLength);
  const std::size_t hp = capped(owned.CurHPIdx, hpLength);
  // The raw counts are tested as well as the capped ones: a count of -1 is capped to 0, which
  // would equal the length of an empty step list and pass for complete.
  const bool complete = owned.CurATKIdx >= 0 && owned.CurDEFIdx >= 0 && owned.CurHPIdx >= 0 &&
                        atk == atkLength && def == defLength && hp == hpLength;
  if (complete && title.Tong) stats.insert(stats.end(), title.Tong->begin(), title.Tong->end());
  if (atk > 0) stats.push_back({StatKind::ATK, ModKind::ADD, StepSum(title.Cong, atk)});
  if (def > 0) stats.push_back({StatKind::DEF, ModKind::ADD, StepSum(title.Thu, def)});
  if (hp > 0) stats.push_back({StatKind::HP, ModKind::ADD, StepSum(title.Mau, hp)});
}

// ---- Hero and pet power ---------------------------------------------------------------

int64_t UserInfoUtils::GetStatChienLucFromHero(const UserInfo& uInfo) {
  if (!uInfo.Equipment || IsNullOrEmpty(uInfo.Equipment->Hero)) return 0;
  const HeroConfig* config = HeroConfigOf(*uInfo.Equipment->Hero);
  return config ? config->GetBasePower() : 0;
}

int64_t UserInfoUtils::GetStatChienLucFromPet(const UserInfo& uInfo) {
  if (!uInfo.PetEquipment || !uInfo.ListPets) return 0;
  int64_t sum = 0;
  for (const auto& pet : *uInfo.ListPets) {
    if (!pet) continue;
    const PetConfig* config = PetConfigOf(pet->Name);
    // Unlike the pet buffs, which count every configured pet, power counts a pet only when it is
    // equipped.
    if (config && uInfo.PetEquipment->IsEquiped(pet->Name)) sum = checked::Add(sum, config->GetPower(pet->Level));
  }
  return sum;
}

int64_t UserInfoUtils::GetBuffStatPercentFromPet(const UserInfo& uInfo, StatKind kind) {
  if (!uInfo.PetEquipment || !uInfo.ListPets) return 0;
  return PetBuffSums(uInfo, std::array<StatKind, 1>{kind})[0];
}

// ---- Combat power -------------------------------------------------------------------------

int64_t UserInfoUtils::GetChienLucBase(std::span<const StatMod> mods) {
  const auto rating = [&mods](StatKind kind) {
    // The factor 1000 is applied before the division to keep precision. ADD 1000 with BUFF 20000
    // and a weight of 500 gives 1200 x 1000 / 500 = 2400. On a list from GetStatModColection the
    // buff is already folded in, so WithBuff adds nothing more.
    const int64_t r = checked::Mul(WithBuff(Sum(mods, kind, ModKind::ADD), SumBuff(mods, kind)), 1000);
    return Div(r, ItemRules::GetStatWeight(kind));
  };
  const int64_t atk = rating(StatKind::ATK);
  const int64_t def = rating(StatKind::DEF);
  const int64_t hp = rating(StatKind::HP);
  return checked::Add(checked::Add(atk, def), hp);
}

int64_t UserInfoUtils::GetChienLucAdv(std::span<const StatMod> mods, int64_t base) {
  const int64_t s4 = SumBuff(mods, StatKind::ATK_SPD);
  const int64_t s6 = SumBuff(mods, StatKind::CRIT);
  const int64_t s7 = SumBuff(mods, StatKind::CRIT_DMG);
  const int64_t s9 = SumBuff(mods, StatKind::EVASION);
  const int64_t s10 = SumBuff(mods, StatKind::DMG_ON_BOSS);
  const int64_t s11 = SumBuff(mods, StatKind::DMG_ON_UNIT);
  const int64_t s12 = SumBuff(mods, StatKind::BLOCK_DMG);
  const int64_t s13 = SumBuff(mods, StatKind::BLOCK_DMG_BOSS);
  const int64_t s14 = SumBuff(mods, StatKind::BLOCK_DMG_UNIT);
  // Regeneration is read as a flat ADD amount, while the other values here are BUFF shares.
  const int64_t r15 = Sum(mods, StatKind::REGEN, ModKind::ADD);
  const int64_t s18 = SumBuff(mods, StatKind::PET_DMG);
  const int64_t s19 = SumBuff(mods, StatKind::GIAM_PET_CD);

  // Each term is a share in parts of 100000. Crit counts only above 5000 and crit damage only
  // above 200000, at half: 8000 gives 3000 and 260000 gives 30000. Flat regeneration is made
  // relative to the base, so 200 on a base of 26000 gives 200 x 1300 / 26000 = 10; a base of 0
  // skips that division. Half rounds down where the division by 3 truncates toward zero, which
  // differs for negative sums.
  const int64_t terms[] = {
      s12,
      Half(checked::Add(s13, s14)),
      s9,
      s18 / 3,
      checked::MulDiv(s19, 532, 1000),
      s4,
      Half(checked::Add(s10, s11)),
      s6 <= 5000 ? 0 : checked::Sub(s6, 5000),
      s7 <= 200000 ? 0 : Half(checked::Sub(s7, 200000)),
      base == 0 ? 0 : checked::MulDiv(r15, 1300, base),
  };
  int64_t sum = 0;
  for (const int64_t t : terms) sum = checked::Add(sum, t);
  return sum;
}

int64_t UserInfoUtils::GetChienLuc(std::span<const StatMod> mods, int64_t heroCL, int64_t petCL) {
  const int64_t base = GetChienLucBase(mods);
  // The advanced part must get the same base that is multiplied below. With base 2000 and parts
  // totalling 30000, the result is 2000 x (10000 + 100000) / 100000 = 2200.
  const int64_t parts = checked::Add(checked::Add(heroCL, petCL), GetChienLucAdv(mods, base));
  return checked::MulDiv(base, checked::Add(parts / 3, 100000), 100000);
}

int64_t UserInfoUtils::GetChienLucATK(std::span<const StatMod> mods, int64_t petAtk) {
  const int64_t a = Sum(mods, StatKind::ATK, ModKind::ADD);
  const int64_t c = SumBuff(mods, StatKind::CRIT);
  const int64_t cd = SumBuff(mods, StatKind::CRIT_DMG);
  const int64_t db = SumBuff(mods, StatKind::DMG_ON_BOSS);
  const int64_t du = SumBuff(mods, StatKind::DMG_ON_UNIT);
  const int64_t pd = SumBuff(mods, StatKind::PET_DMG);
  // A cooldown cut of 100 % or more would leave no time between pet attacks.
  const int64_t pc = std::min(SumBuff(mods, StatKind::GIAM_PET_CD), kPetCooldownLimit - 1);

  // petAtk is divided as an integer first, so less than 1000 adds nothing. With pd 50000, petAtk
  // 20000 and pc 50000 this is 1.5 x 20 / 0.5 = 60.
  const double petShare = (static_cast<double>(pd) / 1000.0 + 100.0) / 100.0 * static_cast<double>(petAtk / 1000) /
                          ((100.0 - static_cast<double>(pc) / 1000.0) / 100.0);
  const int64_t x = TruncateToInt64(petShare);

  // Boss and unit damage count half each, and the remainder below 1000 is dropped before scaling:
  // 20000 and 10000 give 15 x 100 + 10000 = 11500.
  const int64_t damage = checked::Add(checked::Mul(checked::Add(db / 2, du / 2) / 1000, 100), 10000);
  // Crit chance weighs the crit damage beyond 100000: c 50000 with cd 200000 gives (50000 +
  // 100000) / 1000 = 150. With damage 11500, y is then 172. Without any modifiers x is 0 and y is
  // 100, so the rating equals the plain attack.
  const int64_t crit = checked::Add(checked::MulDiv(c, checked::Sub(cd, 100000), 100000), 100000) / 1000;
  const int64_t y = checked::MulDiv(damage, crit, 10000);
  return checked::MulDiv(a, checked::Add(x, y), 100);
}

int64_t UserInfoUtils::GetChienLucDEF(std::span<const StatMod> mods, int64_t petDef) {
  const int64_t def = Sum(mods, StatKind::DEF, ModKind::ADD);
  const int64_t regen = Sum(mods, StatKind::REGEN, ModKind::ADD);
  // The factor 5 on defence cancels against the divisor 500000, so defence alone comes back
  // unchanged. With def 1000, regen 5000 and petDef 20000 the rating is 5000 + 300 = 5300, and the
  // result 5300 x 120000 / 500000 = 1272.
  const int64_t rating = checked::Add(checked::Mul(def, 5), checked::MulDiv(regen, 60, 1000));
  return checked::MulDiv(rating, checked::Add(petDef, 100000), 500000);
}

int64_t UserInfoUtils::GetChienLucHP(std::span<const StatMod> mods, int64_t petHp) {
  const int64_t h = Sum(mods, StatKind::HP, ModKind::ADD);
  // Each value is capped on its own before being weighted, so an excess in one cannot make up for
  // another. GetChienLucAdv reads the same stats uncapped.
  const int64_t e = Capped(SumBuff(mods, StatKind::EVASION), StatKind::EVASION);
  const int64_t b = Capped(SumBuff(mods, StatKind::BLOCK_DMG), StatKind::BLOCK_DMG);
  const int64_t bb = Capped(SumBuff(mods, StatKind::BLOCK_DMG_BOSS), StatKind::BLOCK_DMG_BOSS);
  const int64_t bu = Capped(SumBuff(mods, StatKind::BLOCK_DMG_UNIT), StatKind::BLOCK_DMG_UNIT);
  // General block counts in full, and the boss and unit blocks half each: 10000, 6000 and 4000
  // give 30000 / 2 = 15000. With petHp 20000 and evasion 5000 the factor is 140000, so 10000 HP
  // rates 2800.
  const int64_t blocks = checked::Add(checked::Add(checked::Mul(b, 2), bb), bu) / 2;
  const int64_t factor = checked::Add(checked::Add(checked::Add(petHp, e), blocks), 100000);
  return checked::MulDiv(h, factor, 500000);
}

// ---- Other rules ----------------------------------------------------------------------------

bool UserInfoUtils::IsLockingTinhNang(const UserInfo* uInfo, std::string_view feature) {
  int64_t progress = 0;
  if (uInfo && uInfo->Progress) {
    // Chapter 2, level 15 gives 215; a feature with unlock value 215 is open from exactly there,
    // as the comparison below is strict.
    progress = static_cast<int64_t>(uInfo->Progress->Level) + 100 * static_cast<int64_t>(uInfo->Progress->Chap);
  }
  return progress < ConfigManager::GetFeatureUnlockValue(feature);
}

std::string UserInfoUtils::LastestBoosterOffer(const UserInfo& uInfo) {
  if (!uInfo.ListOffers || IsLockingTinhNang(&uInfo, consts::BoosterFeatureName)) {
    return std::string(consts::NoBoosterOffer);
  }
  // The time is read once so that all offers are judged at the same instant; one expiring exactly
  // then is no longer live.
  const engine::DateTime now = TimeUtils::UtcNow();
  // These views point into the player's own offer strings, so they hold only while uInfo is left
  // unchanged.
  std::vector<std::string_view> live;
  for (const auto& offer : *uInfo.ListOffers) {
    if (offer && offer->Type == OfferType::Booster && offer->PackageName && offer->StockCount > 0 &&
        offer->StockCount > offer->BuyCount && offer->ExpireTime > now) {
      live.push_back(*offer->PackageName);
    }
  }
  // The configured order decides which offer wins, not the order of the player's list.
  for (std::string& id : ConfigManager::GetBoosterOfferIds()) {
    if (std::find(live.begin(), live.end(), id) != live.end()) return std::move(id);
  }
  return std::string(consts::NoBoosterOffer);
}

bool UserInfoUtils::IsNoAdToday(const UserInfo& uInfo) {
  return GetMaterialQuantity(uInfo, consts::NoAdsMaterialName) > 0;
}
