/*
 * Checks the lookups of pet, hero and pet rarity configs parsed from inline JSON. The per-level
 * lists of stats, power and buffs count levels from 1 and hold their last value beyond the end,
 * whereas the card table is indexed by the level itself and reports its end with a negative code.
 * The climb through the levels relies on those card costs, so its cases belong together with the
 * single cost lookups.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "Engine/Json.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/PetConfig.h"

namespace {

TEST(PetConfigTest, PowerAndStatsReadTheFirstMatchingEntry) {
  // Each list repeats a kind with a different value, 9000 and 100, so a lookup that took the last
  // match or added them up would be noticed.
  const auto pet = engine::FromJson<PetConfig>(
      R"({"stats":[{"Stat":18,"Val":[1500,2500]},{"Stat":18,"Val":[9000]},{"Stat":6,"Val":[]}],)"
      R"("chienLucStats":[{"Stat":0,"Val":[7,8,9]},{"Stat":0,"Val":[100]}]})");
  // Stat values are stored in thousandths: 1500 reads as 1.5. Level 9 takes the last value, 2500,
  // and level 0 gives zero.
  struct Case {
    StatKind kind;
    int32_t level;
    float value;
  } stats[] = {{StatKind::PET_DMG, 1, 1.5f}, {StatKind::PET_DMG, 2, 2.5f}, {StatKind::PET_DMG, 9, 2.5f},
               {StatKind::PET_DMG, 0, 0.0f}, {StatKind::CRIT, 1, 0.0f},    {StatKind::ATK, 1, 0.0f}};
  for (const auto& c : stats) {
    EXPECT_FLOAT_EQ(pet.GetStatValue(c.kind, c.level), c.value)
        << engine::EnumName(c.kind) << " level " << c.level;
  }
  // Power is not scaled like the stats: level 2 reads the plain 8, and level 5 holds the last
  // value, 9.
  EXPECT_EQ(pet.GetPower(2), 8);
  EXPECT_EQ(pet.GetPower(5), 9);
  EXPECT_EQ(pet.GetPower(0), 0);
  EXPECT_EQ(PetConfig{}.GetPower(1), 0);
  EXPECT_EQ(engine::FromJson<PetConfig>(R"({"chienLucStats":[]})").GetPower(1), 0);
  EXPECT_FLOAT_EQ(PetConfig{}.GetStatValue(StatKind::PET_DMG, 1), 0.0f);
}

TEST(PetConfigTest, HeroBasePowerIsTheFirstEntryAtLevelOne) {
  // The entries have no Stat key, so the position alone decides: 40 is the first value of the
  // first entry.
  struct Case {
    const char* json;
    int64_t power;
  } cases[] = {
      {R"({"chienLucStats":[{"Val":[40,50]},{"Val":[1000]}]})", 40},
      {R"({"chienLucStats":[{"Val":[]}]})", 0},
      {R"({"chienLucStats":[]})", 0},
      {R"({})", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FromJson<HeroConfig>(c.json).GetBasePower(), c.power) << c.json;
}

class PetRarityTest : public ::testing::Test {
 protected:
  // Rare: level 1 costs 0 (the starting level), 2 costs 2, 3 costs 5, 4 costs 0.
  PetRarityConfig rarity = engine::FromJson<PetRarityConfig>(
      R"({"cardRequires":{"Rare":[0,0,2,5],"Epic":[0,3,-1,4],"Common":null},)"
      R"("buffStats":{"Fire":[{"Stat":22,"Mod":2,"Val":[100,200]},{"Stat":22,"Val":[7]}],"Ice":null}})");
};

TEST_F(PetRarityTest, CardsForLevel) {
  // The two negative answers differ: -2 means the level is at or past the end of an existing
  // table, -1 that the level is negative or the rarity has no table.
  struct Case {
    const char* rarity;
    int32_t level;
    int64_t cards;
  } cases[] = {
      {"Rare", 0, 0},    {"Rare", 2, 2},     {"Rare", 3, 5},
      {"Rare", 4, -2},   // at the table's length
      {"Rare", INT32_MAX, -2},
      {"Rare", -1, -1},  {"Common", 1, -1},  // null table
      {"Mythic", 1, -1},                     // rarity without a table
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rarity.GetCardsForLevel(c.rarity, c.level), c.cards) << c.rarity << " level " << c.level;
  }
  EXPECT_EQ(PetRarityConfig{}.GetCardsForLevel("Rare", 1), -1);
}

TEST_F(PetRarityTest, LevelsReachableSpendsCardsStepByStep) {
  // Each step pays the full cost of the next level. Rare from level 1 with 7 cards pays 2 and then
  // 5 and reaches 3; with 6 it stops at level 2, and the 4 cards left are not counted as used.
  struct Case {
    const char* rarity;
    int32_t level;
    int64_t cards;
    int32_t reached;
    int64_t used;
  } cases[] = {
      {"Rare", 1, 0, 1, 0},
      {"Rare", 1, 1, 1, 0},    // not enough for level 2
      {"Rare", 1, 2, 2, 2},
      {"Rare", 1, 6, 2, 2},    // level 3 needs 5 more
      {"Rare", 1, 7, 3, 7},    // the last level of the table
      {"Rare", 1, 1000, 3, 7},
      {"Rare", 3, 1000, 3, 0},  // already at the last level
      {"Rare", 0, 2, 0, 0},     // level 1 costs 0: no step
      {"Epic", 0, 100, 1, 3},   // a negative cost stops the climb
      {"Common", 1, 100, 1, 0},
      {"Mythic", 2, 100, 2, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows that the count is written even when no level is gained.
    int64_t used = -1;
    EXPECT_EQ(rarity.LevelsReachable(c.rarity, c.level, c.cards, used), c.reached)
        << c.rarity << " from " << c.level << " with " << c.cards;
    EXPECT_EQ(used, c.used) << c.rarity << " from " << c.level << " with " << c.cards;
  }
}

TEST_F(PetRarityTest, BuffStatOfKeyAndKind) {
  // The first matching entry answers here too, so the 7 of the second one never appears. Amounts
  // stay whole numbers without the scaling of pet stats.
  EXPECT_EQ(rarity.GetBuffStat("Fire", StatKind::BUFF_DMG, 1), 100);
  EXPECT_EQ(rarity.GetBuffStat("Fire", StatKind::BUFF_DMG, 5), 200);
  EXPECT_EQ(rarity.GetBuffStat("Fire", StatKind::BUFF_DMG, 0), 0);
  EXPECT_EQ(rarity.GetBuffStat("Fire", StatKind::ATK, 1), 0);
  EXPECT_EQ(rarity.GetBuffStat("Ice", StatKind::BUFF_DMG, 1), 0);
  EXPECT_EQ(rarity.GetBuffStat("Wind", StatKind::BUFF_DMG, 1), 0);
  EXPECT_EQ(PetRarityConfig{}.GetBuffStat("Fire", StatKind::BUFF_DMG, 1), 0);
}

}  // namespace
