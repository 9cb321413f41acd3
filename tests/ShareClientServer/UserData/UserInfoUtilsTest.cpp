/*
 * Checks the rules that combine a player's UserInfo with the ConfigManager tables: stat modifiers,
 * combat power, feature locks, booster offers, materials and the tutorial battle. For each test
 * the fixture fills the static tables with small JSON samples and prepares a player; the test adds
 * items, pets, heroes or a title and calls UserInfoUtils. The expected numbers are worked out from
 * those samples, so changing one table value can shift results in several tests. Percentages are
 * integers where 100000 means 100 %, and fractions are mostly cut off along the way.
 */
#include "ShareClientServer/UserData/UserInfoUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Json.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using Mods = std::vector<StatMod>;

// These three shorten the expected lists. An ADD value is a plain amount, while a BUFF of 50000
// raises the amount by 50 %.
constexpr StatMod Add(StatKind kind, int64_t v) { return {kind, ModKind::ADD, v}; }
constexpr StatMod Buff(StatKind kind, int64_t v) { return {kind, ModKind::BUFF, v}; }
constexpr StatMod Mul(StatKind kind, int64_t v) { return {kind, ModKind::MUL, v}; }

Ref<ItemData> Item(const char* id, std::initializer_list<StatMod> stats) {
  auto item = New<ItemData>();
  item->ID = id;
  item->Stats = NewList<Ref<StatModWrapper>>();
  for (const StatMod& s : stats) item->Stats->push_back(New<StatModWrapper>(s));
  return item;
}

Ref<PetData> Pet(const char* name, int32_t level, Rarity rarity) {
  auto pet = New<PetData>();
  pet->Name = name;
  pet->Level = level;
  // The record stores the rarity as a plain number, whereas the buff table in the fixture is keyed
  // by its name, such as "Rare".
  pet->Rarity = static_cast<int32_t>(rarity);
  return pet;
}

Ref<HeroData> Hero(const char* name, int32_t level) {
  auto hero = New<HeroData>();
  hero->Name = name;
  hero->Level = level;
  return hero;
}

Ref<ProgressData> Progress(int32_t chap, int32_t level) {
  auto progress = New<ProgressData>();
  progress->Chap = chap;
  progress->Level = level;
  return progress;
}

// Stat weights ATK 1000, HP 5000, DEF 2000; starting stats; two pets, a hero
// and two chef titles; feature unlocks and stat caps.
class UserInfoUtilsTest : public ::testing::Test {
 protected:
  UserInfoUtilsTest() {
    ConfigManager::ItemStatTable = engine::ParseJsonTree(R"({"StatWeights": [1000, 5000, 2000]})");
    // An unlock value is chapter times 100 plus level, so 205 is chapter 2, level 5. The booster
    // ids are deliberately not in alphabetical order, since their order here decides which offer
    // wins.
    ConfigManager::GeneralSettings = engine::ParseJsonTree(R"({
      "FeatureUnlock": {"Vuon": 205, "Booster": 206},
      "StatCaps": {"EVASION": 20000, "BLOCK_DMG": -1, "BLOCK_DMG_BOSS": 0},
      "BoosterOfferIds": ["boost_b", "boost_a", "boost_c"]})");
    // Stat 0 appears twice, as an amount of 1000 and as a buff of 50000, so even a player who owns
    // nothing exercises the buff step.
    ConfigManager::Game = engine::FromJson<Ref<GameConfig>>(R"({"ChiSoBanDau": [
      {"Stat": 0, "Mod": 0, "Val": 1000}, {"Stat": 1, "Mod": 0, "Val": 5000}, {"Stat": 2, "Mod": 0, "Val": 200},
      {"Stat": 6, "Mod": 2, "Val": 5000}, {"Stat": 0, "Mod": 2, "Val": 50000}, {"Stat": 9, "Mod": 2, "Val": 300}]})");
    // The values are per level starting at 1: Pet_A at level 2 is worth 20. Pet_B has a single
    // value, which also serves for its level 3.
    ConfigManager::Pets = engine::FromJson<MapRef<std::string, Ref<PetConfig>>>(R"({
      "Pet_A": {"rarity": 2, "chienLucStats": [{"Val": [10, 20]}]},
      "Pet_B": {"rarity": 3, "chienLucStats": [{"Val": [1000]}]}})");
    // The HP row of "Rare" has one value for a pet of level 2, so it shows that a level beyond the
    // row uses the last value.
    ConfigManager::PetRarity = engine::FromJson<Ref<PetRarityConfig>>(R"({"buffStats": {
      "Rare": [{"Stat": 0, "Mod": 2, "Val": [100, 200]}, {"Stat": 1, "Mod": 2, "Val": [50]}],
      "Epic": [{"Stat": 2, "Mod": 2, "Val": [7, 8, 9]}]}})");
    ConfigManager::Heroes = engine::FromJson<MapRef<std::string, Ref<HeroConfig>>>(R"({"HeroMeoMun": {
      "statSoHuu": [{"Stat": 0, "Mod": 0, "Val": [10, 20]}, {"Stat": 6, "Mod": 2, "Val": [0, 0]}],
      "chienLucStats": [{"Val": [300, 400]}]}})");
    // Each number in the first three rows is the gain of one step, and the steps add up: three
    // steps of "Cong" in the first title give 1 + 2 + 3 = 6. "Tong" is granted once the title's
    // steps are complete.
    ConfigManager::ChefTitles = engine::FromJson<ListRef<Ref<DanhHieuDauBepConfig>>>(R"([
      {"Cong": [1, 2, 3], "Thu": [10], "Mau": [100, 200], "Tong": [{"Stat": 6, "Mod": 2, "Val": 7}]},
      {"Cong": [5], "Thu": [6], "Mau": [7], "Tong": [{"Stat": 9, "Mod": 2, "Val": 9}]}])");
    info.GID = 77;
    info.Equipment = New<EquipmentData>();
  }

  // Pet_A (level 2, in slot 1), Pet_B (level 3, in no slot), Pet_C (no configuration).
  void GivePets() {
    // Pet_C is a Rare pet of level 1 but has no entry in the pet table. If it counted, the ATK
    // buff would be 300 instead of the 200 expected below.
    info.ListPets = NewList<Ref<PetData>>(
        {Pet("Pet_A", 2, Rarity::Rare), Pet("Pet_B", 3, Rarity::Epic), Pet("Pet_C", 1, Rarity::Rare)});
    info.PetEquipment = New<PetEquipData>();
    info.PetEquipment->Pet1 = "Pet_A";
  }
  // The step arguments are counts of steps taken, in the order attack, defence, health; idx is the
  // position of the title in the list, from 0.
  void GiveTitle(int32_t idx, int32_t atk, int32_t def, int32_t hp) {
    info.DanhHieu = New<DanhHieuData>();
    info.DanhHieu->DanhHieuIdx = idx;
    info.DanhHieu->CurATKIdx = atk;
    info.DanhHieu->CurDEFIdx = def;
    info.DanhHieu->CurHPIdx = hp;
  }
  // The third argument is a working list the tests do not look at; the result is what ends up in
  // mods.
  Mods Collect() const {
    Mods mods;
    Mods tmp;
    UserInfoUtils::GetStatModColection(info, mods, tmp);
    return mods;
  }

  // As a member it is constructed before the constructor body replaces the tables and destroyed
  // with the fixture, so the changes to the configuration fall within its lifetime.
  ConfigManager::ScopedState state_;
  UserInfo info;
};

// ---- The stat-modifier collection ------------------------------------------------------

TEST_F(UserInfoUtilsTest, PlayerWithNothingGetsTheStartingStats) {
  // ATK: 1000 raised by its 50 % buff; the other kinds follow in merged order.
  EXPECT_EQ(Collect(), (Mods{Add(StatKind::HP, 5000), Add(StatKind::DEF, 200), Add(StatKind::ATK, 1500),
                             Buff(StatKind::EVASION, 300), Buff(StatKind::CRIT, 5000)}));
  // The starting stats depend on the equipment record too: without it the collection is empty
  // rather than reduced to the defaults.
  info.Equipment = nullptr;
  EXPECT_TRUE(Collect().empty());
}

TEST_F(UserInfoUtilsTest, CollectionSumsEverySource) {
  // The 99999 ATK of item3 would stand out in the total if items outside the equipment were
  // counted.
  info.ListItems = NewList<Ref<ItemData>>({
      Item("item1", {Add(StatKind::ATK, 500), Mul(StatKind::HP, 3000), Buff(StatKind::CRIT, 1000)}),
      Item("item2", {Add(StatKind::DEF, 50)}),
      Item("item3", {Add(StatKind::ATK, 99999)}),  // in no slot
  });
  info.Equipment->Vk1 = "item1";
  // A slot naming an item the player does not own adds nothing and does not stop the slots after
  // it.
  info.Equipment->Vk2 = "no_such_item";
  info.Equipment->Mu = "item2";
  GivePets();                                                                 // ATK +200, HP +50, DEF +9 buffs
  info.ListHeroes = NewList<Ref<HeroData>>({Hero("HeroMeoMun", 2), Hero("Nobody", 5)});  // ATK +20
  // Fractions are cut off: 1523 x 0.502 is 764.5, so ATK gains 764 and reaches 2287, and 5100 x
  // 0.0005 is 2.55, so HP gains 2.
  GiveTitle(0, 2, 0, 1);                                                      // ATK +3, HP +100

  // ATK 1000 + 500 + 20 + 3 = 1523 raised by 50200 / 100000; HP 5100 by 50;
  // DEF 250 by 9 (nothing); the MUL of HP is dropped.
  EXPECT_EQ(Collect(), (Mods{Add(StatKind::HP, 5102), Add(StatKind::DEF, 250), Add(StatKind::ATK, 2287),
                             Buff(StatKind::CRIT, 6000), Buff(StatKind::EVASION, 300)}));
}

TEST_F(UserInfoUtilsTest, PetBuffsCountEveryPetPowerOnlySlottedOnes) {
  GivePets();
  Mods stats;
  UserInfoUtils::AddStatFromPets(info, stats);
  // The DEF buff of 9 comes from Pet_B, which sits in no slot: owning a pet is enough for its
  // buff.
  EXPECT_EQ(stats, (Mods{Buff(StatKind::ATK, 200), Buff(StatKind::HP, 50), Buff(StatKind::DEF, 9)}));
  EXPECT_EQ(UserInfoUtils::GetBuffStatPercentFromPet(info, StatKind::DEF), 9);
  EXPECT_EQ(UserInfoUtils::GetBuffStatPercentFromPet(info, StatKind::CRIT), 0);
  EXPECT_EQ(UserInfoUtils::GetStatChienLucFromPet(info), 20);
  // Slotting Pet_B adds its power of 1000 to the 20 of Pet_A, while the buffs above needed no
  // slot.
  info.PetEquipment->Pet3 = "Pet_B";
  EXPECT_EQ(UserInfoUtils::GetStatChienLucFromPet(info), 20 + 1000);

  // An empty pet list still yields the three buff kinds, with the value 0. Callers that count
  // entries must not take them for real bonuses.
  info.ListPets = NewList<Ref<PetData>>();
  stats.clear();
  UserInfoUtils::AddStatFromPets(info, stats);
  EXPECT_EQ(stats, (Mods{Buff(StatKind::ATK, 0), Buff(StatKind::HP, 0), Buff(StatKind::DEF, 0)}));

  // Brings the pets back, so that the missing PetEquipment alone explains the empty results. Here
  // nothing is added at all, not even zero entries.
  GivePets();
  info.PetEquipment = nullptr;
  stats.clear();
  UserInfoUtils::AddStatFromPets(info, stats);
  EXPECT_TRUE(stats.empty());
  EXPECT_EQ(UserInfoUtils::GetBuffStatPercentFromPet(info, StatKind::ATK), 0);
  EXPECT_EQ(UserInfoUtils::GetStatChienLucFromPet(info), 0);
}

TEST_F(UserInfoUtilsTest, OwnedHeroesAndTheHeroInUse) {
  // The hero without configuration and the null entry must both be passed over.
  info.ListHeroes = NewList<Ref<HeroData>>({Hero("HeroMeoMun", 2), Hero("Nobody", 5), nullptr});
  Mods stats;
  UserInfoUtils::AddStatSoHuuHeroes(info, stats);
  EXPECT_EQ(stats, (Mods{Add(StatKind::ATK, 20)}));  // the zero CRIT value is left out

  // The equipment has named its default hero since the fixture was built, and the rating is the
  // first value of that hero's table.
  EXPECT_EQ(UserInfoUtils::GetStatChienLucFromHero(info), 300);
  for (const char* hero : {"", "Nobody"}) {
    info.Equipment->Hero = hero;
    EXPECT_EQ(UserInfoUtils::GetStatChienLucFromHero(info), 0) << hero;
  }
  info.Equipment = nullptr;
  EXPECT_EQ(UserInfoUtils::GetStatChienLucFromHero(info), 0);
}

TEST_F(UserInfoUtilsTest, ChefTitleBonuses) {
  const Mods allOfTitle0 = {Buff(StatKind::CRIT, 7), Add(StatKind::ATK, 6), Add(StatKind::DEF, 10),
                            Add(StatKind::HP, 300)};
  struct Case {
    const char* name;
    // The title position and the three step counts, in the order GiveTitle takes them.
    int32_t idx, atk, def, hp;
    Mods expected;
  } cases[] = {
      {"some steps", 0, 2, 0, 1, {Add(StatKind::ATK, 3), Add(StatKind::HP, 100)}},
      {"every step: the title's own first", 0, 3, 1, 2, allOfTitle0},
      {"steps beyond the title are capped", 0, 99, 99, 99, allOfTitle0},
      {"a title beyond the list is the last", 5, 1, 1, 1,
       {Buff(StatKind::EVASION, 9), Add(StatKind::ATK, 5), Add(StatKind::DEF, 6), Add(StatKind::HP, 7)}},
      {"a negative title index has no title", -1, 3, 1, 2, {}},
      {"negative steps buy nothing", 0, -1, 1, 2, {Add(StatKind::DEF, 10), Add(StatKind::HP, 300)}},
  };
  for (const auto& c : cases) {
    // Replaces the whole title record, so no step count is left over from the case before.
    GiveTitle(c.idx, c.atk, c.def, c.hp);
    Mods stats;
    UserInfoUtils::AddStatDanhHieuDauBep(info, stats);
    EXPECT_EQ(stats, c.expected) << c.name;
  }
  // With no titles there is no last one to fall back to, so an empty and a missing table must both
  // give nothing.
  for (const char* titles : {"[]", "null"}) {
    ConfigManager::ChefTitles = engine::FromJson<ListRef<Ref<DanhHieuDauBepConfig>>>(titles);
    GiveTitle(0, 1, 1, 1);
    Mods stats;
    UserInfoUtils::AddStatDanhHieuDauBep(info, stats);
    EXPECT_TRUE(stats.empty()) << titles;
  }
}

// ---- Combat power --------------------------------------------------------------------------

TEST_F(UserInfoUtilsTest, BaseAndTotalPower) {
  // ATK (1000 + 50 %) x 1000 / 1000 + DEF 400 x 1000 / 2000 + HP 5000 x 1000 / 5000.
  const Mods mods = {Add(StatKind::ATK, 1000), Buff(StatKind::ATK, 50000), Add(StatKind::HP, 5000),
                     Add(StatKind::DEF, 400), Buff(StatKind::CRIT, 6000)};
  EXPECT_EQ(UserInfoUtils::GetChienLucBase(mods), 1500 + 200 + 1000);
  // 2700 x ((300 + 0 + 1000) / 3 + 100000) / 100000.
  EXPECT_EQ(UserInfoUtils::GetChienLuc(mods, 300, 0), 2711);
  // The pet and hero values scale the base power and are not added to it, so without modifiers the
  // result stays 0.
  EXPECT_EQ(UserInfoUtils::GetChienLuc({}, 300, 50), 0);

  // The weight is a divisor, so a 0 has to be skipped; ATK's 1500 then drops out of the sum.
  ConfigManager::ItemStatTable = engine::ParseJsonTree(R"({"StatWeights": [0, 5000, 2000]})");
  EXPECT_EQ(UserInfoUtils::GetChienLucBase(mods), 200 + 1000);  // a weight of 0 rates nothing

  const int64_t max = std::numeric_limits<int64_t>::max();
  // Restores the ATK weight, because otherwise ATK would be skipped and the overflow below never
  // reached.
  ConfigManager::ItemStatTable = engine::ParseJsonTree(R"({"StatWeights": [1000, 5000, 2000]})");
  // Factors at the top of the int64_t range must stop at its maximum rather than wrap to a
  // negative power.
  EXPECT_EQ(UserInfoUtils::GetChienLuc(Mods{Add(StatKind::ATK, max), Buff(StatKind::ATK, max)}, max, max), max);
}

TEST_F(UserInfoUtilsTest, AdvancedTermsOneByOne) {
  // Terms differ in weight: EVASION, ATK_SPD and BLOCK_DMG count whole (7 + 4 + 2 = 13), boss and
  // unit damage count half, each rounded by itself (2 + 1 = 3). CRIT counts above 5000 and a third
  // of CRIT_DMG above 200000.
  struct Case {
    Mods mods;
    int64_t base;
    int64_t adv;
  } cases[] = {
      {{Buff(StatKind::CRIT, 5000)}, 1000, 0},
      {{Buff(StatKind::CRIT, 6000)}, 1000, 1000},
      {{Buff(StatKind::CRIT_DMG, 200000)}, 1000, 0},
      {{Buff(StatKind::CRIT_DMG, 200003)}, 1000, 1},
      {{Buff(StatKind::BLOCK_DMG_BOSS, 3)}, 1000, 1},
      {{Buff(StatKind::BLOCK_DMG_BOSS, -3)}, 1000, -2},  // half rounds toward minus infinity
      {{Buff(StatKind::DMG_ON_BOSS, 5), Buff(StatKind::DMG_ON_UNIT, 2)}, 1000, 3},
      {{Buff(StatKind::PET_DMG, 10)}, 1000, 3},
      {{Buff(StatKind::GIAM_PET_CD, 1000)}, 1000, 532},
      {{Buff(StatKind::EVASION, 7), Buff(StatKind::ATK_SPD, 4), Buff(StatKind::BLOCK_DMG, 2)}, 1000, 13},
      {{Add(StatKind::REGEN, 10)}, 1000, 13},
      {{Add(StatKind::REGEN, 10)}, 0, 0},  // no base to share
      {{Buff(StatKind::REGEN, 10), Add(StatKind::CRIT, 9000)}, 1000, 0},  // other modifier kinds
  };
  for (const auto& c : cases) {
    // The message reads the first modifier, so each case needs at least one.
    EXPECT_EQ(UserInfoUtils::GetChienLucAdv(c.mods, c.base), c.adv)
        << engine::EnumName(c.mods[0].Stat) << " " << c.mods[0].Val << " base " << c.base;
  }
}

TEST_F(UserInfoUtilsTest, AttackRatingHoldsThePetCooldownBelowAFullCut) {
  struct Case {
    Mods mods;
    // The pets' attack enters divided by 1000. In the second case 2000 is raised by 5 % to 2100
    // and then divided by the remaining half of the cooldown, giving 4200.
    int64_t petAtk;
    int64_t rating;
  } cases[] = {
      {{Add(StatKind::ATK, 100)}, 1000000, 100 * (1000 + 100) / 100},
      {{Add(StatKind::ATK, 100), Buff(StatKind::PET_DMG, 5000), Buff(StatKind::GIAM_PET_CD, 50000)}, 2000000,
       100 * (4200 + 100) / 100},
      // A cooldown cut of 100 % or more counts as 99.999 %: finite, whatever the excess.
      {{Add(StatKind::ATK, 100), Buff(StatKind::GIAM_PET_CD, 99999)}, 1000000, 100000099},
      {{Add(StatKind::ATK, 100), Buff(StatKind::GIAM_PET_CD, 100000)}, 1000000, 100000099},
      {{Add(StatKind::ATK, 100), Buff(StatKind::GIAM_PET_CD, 250000)}, 1000000, 100000099},
      // Damage and crit: ((3000 / 1000) x 100 + 10000) x ((50000 x 200000 / 100000 + 100000) / 1000) / 10000.
      {{Add(StatKind::ATK, 1000), Buff(StatKind::CRIT, 50000), Buff(StatKind::CRIT_DMG, 300000),
        Buff(StatKind::DMG_ON_BOSS, 4000), Buff(StatKind::DMG_ON_UNIT, 2000)},
       0, 1000 * 206 / 100},
  };
  for (const auto& c : cases) {
    // The last modifier's value is the message because it is what tells the cooldown cases apart.
    EXPECT_EQ(UserInfoUtils::GetChienLucATK(c.mods, c.petAtk), c.rating) << c.mods.back().Val;
  }
}

TEST_F(UserInfoUtilsTest, DefenceAndHealthRatingsWithCaps) {
  const Mods def = {Add(StatKind::DEF, 100), Add(StatKind::REGEN, 1000)};
  EXPECT_EQ(UserInfoUtils::GetChienLucDEF(def, 0), (500 + 60) * 100000 / 500000);
  // The pets' share is added to a base of 100000, so 100000 doubles the factor and the rating goes
  // from 112 to 224.
  EXPECT_EQ(UserInfoUtils::GetChienLucDEF(def, 100000), (500 + 60) * 200000 / 500000);

  struct Case {
    const char* name;
    // One modifier next to a fixed HP of 1000. With an effective value of 0 the rating is 200; an
    // evasion of 50000 cut to 20000 gives 240.
    StatMod stat;
    int64_t petHp;
    int64_t rating;
  } cases[] = {
      {"evasion cut to its cap", Buff(StatKind::EVASION, 50000), 0, 1000 * 120000 / 500000},
      {"evasion below its cap", Buff(StatKind::EVASION, 10000), 0, 1000 * 110000 / 500000},
      {"a cap of -1 is no cap", Buff(StatKind::BLOCK_DMG, 50000), 0, 1000 * 150000 / 500000},
      {"a cap of 0", Buff(StatKind::BLOCK_DMG_BOSS, 50000), 0, 1000 * 100000 / 500000},
      {"no cap configured", Buff(StatKind::BLOCK_DMG_UNIT, 50001), 0, 1000 * 125000 / 500000},
      {"the pets' share", Add(StatKind::CRIT, 0), 100000, 1000 * 200000 / 500000},
  };
  // BLOCK_DMG_UNIT counts half, rounded down: 50001 adds 25000 and the rating becomes 250. The
  // case for the pets' share carries a CRIT of 0 just to fill the field.
  for (const auto& c : cases) {
    EXPECT_EQ(UserInfoUtils::GetChienLucHP(Mods{Add(StatKind::HP, 1000), c.stat}, c.petHp), c.rating) << c.name;
  }
}

// ---- Other rules ----------------------------------------------------------------------------

TEST_F(UserInfoUtilsTest, FeatureLocksByProgress) {
  struct Case {
    int32_t chap, level;
    const char* feature;
    bool locked;
  } cases[] = {
      {2, 5, "Vuon", false},     // 205 of 205
      {2, 5, "Booster", true},   // 205 of 206
      {2, 6, "Booster", false},
      {0, 0, "Unknown", false},  // never locked
  };
  for (const auto& c : cases) {
    info.Progress = Progress(c.chap, c.level);
    EXPECT_EQ(UserInfoUtils::IsLockingTinhNang(info, c.feature), c.locked) << c.feature << " " << c.chap << c.level;
  }
  // Missing progress and a missing player both count as locked, but a feature without an unlock
  // value stays open even then.
  info.Progress = nullptr;
  EXPECT_TRUE(UserInfoUtils::IsLockingTinhNang(info, "Vuon"));
  EXPECT_TRUE(UserInfoUtils::IsLockingTinhNang(nullptr, "Vuon"));
  EXPECT_FALSE(UserInfoUtils::IsLockingTinhNang(nullptr, "Unknown"));
}

TEST_F(UserInfoUtilsTest, BoosterOfferInConfiguredOrder) {
  // The frozen clock makes "expiring now" exact: with a running clock the offer's time would
  // already lie in the past when it is checked.
  const TimeUtils::FrozenClock clock(engine::DateTime(2024, 3, 1, 12, 0, 0));
  const engine::DateTime now = clock.Now();
  const auto offer = [](const char* id, int32_t stock, int32_t bought, engine::DateTime expire,
                        OfferType type = OfferType::Booster) {
    auto o = New<OfferStoreData>();
    // A null id leaves PackageName unset, which the "no package" case needs.
    if (id) o->PackageName = id;
    o->StockCount = stock;
    o->BuyCount = bought;
    o->ExpireTime = expire;
    o->Type = type;
    return o;
  };
  const auto hour = engine::TimeSpan::FromHours(1);
  // Chapter 3, level 0 is 300 and so above the 206 the booster needs; below it no offer would be
  // returned whatever the list holds.
  info.Progress = Progress(3, 0);
  // boost_a is live and first in the player's list, but boost_b comes first in the configuration
  // and still has one of two left, so it wins. boost_c has stock but ran out an hour ago.
  info.ListOffers = NewList<Ref<OfferStoreData>>({offer("boost_a", 1, 0, now + hour), offer("boost_c", 5, 0, now - hour),
                                                  offer("boost_b", 2, 1, now + hour)});
  EXPECT_EQ(UserInfoUtils::LastestBoosterOffer(info), "boost_b");

  struct Case {
    const char* name;
    // Each offer departs from a live boost_a in one respect, so a failure points at the condition
    // that was not applied.
    Ref<OfferStoreData> only;
  } dead[] = {
      {"no stock", offer("boost_a", 0, 0, now + hour)},
      {"sold out", offer("boost_a", 1, 1, now + hour)},
      {"expiring now", offer("boost_a", 1, 0, now)},
      {"not a booster", offer("boost_a", 1, 0, now + hour, OfferType::GemOffer)},
      {"no package", offer(nullptr, 1, 0, now + hour)},
      {"not configured", offer("boost_x", 1, 0, now + hour)},
  };
  for (const auto& c : dead) {
    info.ListOffers = NewList<Ref<OfferStoreData>>({c.only});
    EXPECT_EQ(UserInfoUtils::LastestBoosterOffer(info), consts::NoBoosterOffer) << c.name;
  }
  // A live offer again, so the lock alone can turn it down: chapter 2, level 5 is 205, one short
  // of 206.
  info.ListOffers = NewList<Ref<OfferStoreData>>({offer("boost_a", 1, 0, now + hour)});
  info.Progress = Progress(2, 5);  // the booster feature is still locked
  EXPECT_EQ(UserInfoUtils::LastestBoosterOffer(info), consts::NoBoosterOffer);
  // Unlocks the feature once more, which leaves the missing offer list as the reason for the
  // result.
  info.Progress = Progress(3, 0);
  info.ListOffers = nullptr;
  EXPECT_EQ(UserInfoUtils::LastestBoosterOffer(info), consts::NoBoosterOffer);
}

TEST_F(UserInfoUtilsTest, MaterialsAndTheNoAdsPass) {
  const auto material = [](std::string_view name, int32_t num) {
    auto m = New<MaterialData>();
    m->Name = std::string(name);
    m->Num = num;
    return m;
  };
  // The material list is still null at this point, which must read as owning none.
  EXPECT_FALSE(UserInfoUtils::IsNoAdToday(info));
  EXPECT_EQ(UserInfoUtils::GetMaterialQuantity(info, "M_X"), 0);
  // The pass appears with 0 and then with 5. The first entry decides, so the quantity is neither 5
  // nor the sum, and the pass is not active.
  info.ListMaterials = NewList<Ref<MaterialData>>(
      {nullptr, material(consts::NoAdsMaterialName, 0), material(consts::NoAdsMaterialName, 5), material("M_X", 3)});
  EXPECT_EQ(UserInfoUtils::GetMaterialQuantity(info, "M_X"), 3);
  EXPECT_EQ(UserInfoUtils::GetMaterialQuantity(info, consts::NoAdsMaterialName), 0);  // the first entry counts
  EXPECT_FALSE(UserInfoUtils::IsNoAdToday(info));
  info.ListMaterials = NewList<Ref<MaterialData>>({material(consts::NoAdsMaterialName, 1)});
  EXPECT_TRUE(UserInfoUtils::IsNoAdToday(info));
}

// ---- The tutorial battle ------------------------------------------------------------------------

TEST_F(UserInfoUtilsTest, TutorialBattleFromItsLevel) {
  auto level = engine::FromJson<Ref<LevelConfig>>(
      R"({"levelStat": 200000, "playTime": 45, "mapEnv": "map_tut", "waves": [{"SpawnTime": 1}]})");
  // The map of levels may not exist yet, and inserting needs one. insert_or_assign also replaces a
  // tutorial level that is already there.
  if (!ConfigManager::LevelConfigs) ConfigManager::LevelConfigs = NewMap<std::string, Ref<LevelConfig>>();
  ConfigManager::LevelConfigs->insert_or_assign(std::string(consts::TutorialLevelName), level);
  const engine::DateTime start(2024, 3, 1, 8, 0, 0);

  const auto battle = UserInfoUtils::GetTutBattle(info, start);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->ID, consts::TutorialBattleId);
  EXPECT_EQ(battle->GID, 77);
  EXPECT_EQ(battle->map, "map_tut");
  EXPECT_EQ(battle->Mod, BattleMod::Normal);
  EXPECT_EQ(battle->ChapID, 0);
  EXPECT_EQ(battle->LvlIdx, 0);
  EXPECT_EQ(battle->Status, 0);
  EXPECT_EQ(battle->STime, start);
  EXPECT_EQ(battle->bTime, 45);
  EXPECT_EQ(battle->hero, consts::StartingHeroName);
  // Compares references: the battle uses the level's own wave list, so changing it through the
  // battle would change the configuration.
  EXPECT_EQ(battle->waves, level->waves);
  EXPECT_EQ(battle->reward, nullptr);
  EXPECT_EQ(battle->pets, nullptr);
  EXPECT_EQ(battle->luotHS, 0);
  const Text weapon = std::string(consts::TutorialWeaponName);
  // The weapon is in use once, while the chest holds it twice.
  EXPECT_EQ(*battle->vuKhi, std::vector<Text>{weapon});
  EXPECT_EQ(*battle->ruongVuKhi, (std::vector<Text>{weapon, weapon}));

  // Unwraps the stored modifiers into plain values, because comparing the wrappers directly would
  // compare references.
  const auto mods = [](const ListRef<Ref<StatModWrapper>>& wrappers) {
    Mods out;
    for (const auto& w : *wrappers) out.push_back(w->ToStatMod());
    return out;
  };
  // The battle scale (110 by default) of the level's stat scale.
  EXPECT_EQ(mods(battle->chiSoQuai), (Mods{Add(StatKind::ATK, 110 * 200000 / 100000), Mul(StatKind::HP, 200000)}));
  // The player enters the tutorial with the same modifiers the collection gives anywhere else.
  EXPECT_EQ(mods(battle->chiSoNguoiChoi), Collect());
}

TEST_F(UserInfoUtilsTest, TutorialBattleWithoutItsLevelUsesTheLevelDefaults) {
  namespace fs = std::filesystem;
  // Must be a writable array, since mkdtemp replaces the X characters in place and returns a
  // pointer into it.
  char pattern[] = "/tmp/user_info_utils_test_XXXXXX";
  const fs::path root = ::mkdtemp(pattern);  // no level assets at all
  // The resource root is shared by the whole process, so it is saved here and put back once the
  // battle is built.
  const std::string savedRoot = engine::Resources::root();
  engine::Resources::SetRoot(root.string());
  info.Equipment = nullptr;

  const auto battle = UserInfoUtils::GetTutBattle(info, engine::DateTime(2024, 3, 1));

  // Comes before the checks, because a failing ASSERT leaves the test at once and would keep the
  // wrong root for later tests.
  engine::Resources::SetRoot(savedRoot);
  // Removes just an empty directory, which is enough because nothing was written there.
  fs::remove(root);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->bTime, 60);
  EXPECT_EQ(battle->waves, nullptr);
  // Without equipment the player's modifiers are an empty list and not null.
  ASSERT_NE(battle->chiSoNguoiChoi, nullptr);
  EXPECT_TRUE(battle->chiSoNguoiChoi->empty());
  ASSERT_EQ(battle->chiSoQuai->size(), 2u);
  // The second entry is the HP multiplier, and the default level scale of 100000 leaves health at
  // 100 %.
  EXPECT_EQ((*battle->chiSoQuai)[1]->Val, 100000);
}

}  // namespace
