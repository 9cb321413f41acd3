/*
 * Checks the item, price, idle reward, pet slot, name and lucky-draw rules against small
 * configurations written as JSON in the tests. The rules read static ConfigManager tables, so the
 * fixture fills the common ones before a test and single tests replace or null a table to reach
 * its edge cases. Randomness comes in through the RandomSource argument: ScriptedRandom answers
 * with prepared values and records the requests, so a test can check both the result and which
 * draws were asked for.
 */
#include "ShareClientServer/ItemRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Json.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// Results that would pass the int64 range are expected to stop at this value.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Answers the draws it is given, in order, and records what it was asked.
class ScriptedRandom : public RandomSource {
 public:
  // There is one queue for each kind of draw, so a test fixes the order within a kind but not the
  // order between kinds.
  std::deque<int32_t> picks;
  std::deque<int64_t> longs;
  std::deque<int32_t> indices;
  std::deque<float> floats;

  // These lists hold the arguments of the calls in call order. An empty list proves that a rule
  // returned without drawing.
  std::vector<std::vector<float>> pickWeights;
  std::vector<std::pair<int64_t, int64_t>> longRanges;
  std::vector<int32_t> indexBounds;
  std::vector<std::pair<float, float>> floatRanges;

  int32_t WeightedPick(std::span<const float> weights) override {
    // The span only views the caller's weights, so they are copied; the rule may change or free
    // its list before the test looks at it.
    pickWeights.emplace_back(weights.begin(), weights.end());
    return Next(picks);
  }
  int64_t RandomLong(int64_t a, int64_t b) override {
    longRanges.emplace_back(a, b);
    return Next(longs);
  }
  int32_t RandomIndex(int32_t n) override {
    indexBounds.push_back(n);
    return Next(indices);
  }
  float RangeInclusive(float min, float max) override {
    floatRanges.emplace_back(min, max);
    return Next(floats);
  }

 private:
  template <class T>
  static T Next(std::deque<T>& script) {
    // front() on an empty deque is undefined behaviour, so a missing answer is reported as a test
    // failure and zero is returned. ADD_FAILURE does not stop the test, which lets the later
    // checks show what the rule did with the extra draw.
    if (script.empty()) {
      ADD_FAILURE() << "a draw that the script does not hold";
      return T{};
    }
    const T v = script.front();
    script.pop_front();
    return v;
  }
};

class ItemRulesTest : public ::testing::Test {
 protected:
  ItemRulesTest() {
    // The arrays differ in length, and one is null, on purpose: levels past the end, weights that
    // are missing and types without an array can then be tested on one table.
    ConfigManager::ItemStatTable = engine::ParseJsonTree(R"({
      "BaseValues": {"Common": [100, 200, 300], "Uncommon": [199], "Rare": [1000]},
      "TypeWeights": {"VuKhi": [10, 10, 10], "Giap": [0, 5, 5], "Mu": [1, 2, 3], "Tay": [50], "Chan": null},
      "StatWeights": [2000, 10000, 5000, 0, 7]})");
    // Document order matters: REGEN comes before CRIT.
    ConfigManager::ThanDen = engine::FromJson<Ref<ThanDenConfig>>(R"({
      "numStatsByRarity": {"Common": 0, "Rare": 3, "Epic": 1},
      "RateStatsByType": {"REGEN": [0, 0, 10], "EVASION": [1, 1, 0], "3": [9, 9, 9], "BOGUS": [1, 1, 1],
                          "CRIT": [0, 0, 5], "DMG_ON_BOSS": [1], "PET_DMG": null},
      "MinStatByType": {"CRIT": [0, 0, 1000], "REGEN": [0, 0, 10], "EVASION": null},
      "MaxStatByType": {"CRIT": [0, 0, 3000], "REGEN": [0, 0, 20]}})");
    // The two percent arrays are indexed by quality from 0 and the two base arrays by level from
    // 1. Their lengths differ, so a test can run past one array while still inside another.
    ConfigManager::GeneralSettings = engine::ParseJsonTree(R"({
      "ItemSellBasePrice": [100, 200, 300], "ItemSellPricePercent": [10, 20, 30, 40, 50],
      "ItemSellExpBase": [7, 8], "ItemSellExpPercent": [100, 150]})");
  }

  // As a member it is constructed before the constructor body assigns the tables, and destroyed
  // with the fixture after the test.
  ConfigManager::ScopedState state_;
};

// ---- Item stats ------------------------------------------------------------------------

TEST_F(ItemRulesTest, BaseValuesByLevel) {
  // Level 1 reads the first entry, and levels outside the array take the nearest end: with three
  // entries, level 99 reads the third and level -5 the first. A rarity without an array gives 0.
  struct Case {
    Rarity rarity;
    int32_t level;
    int64_t value;
  } cases[] = {
      {Rarity::Common, 1, 100}, {Rarity::Common, 3, 300}, {Rarity::Common, 99, 300},
      {Rarity::Common, 0, 100}, {Rarity::Common, -5, 100},  // level 1 at least
      {Rarity::Rare, 5, 1000},  {Rarity::Epic, 1, 0},       // no array for the rarity
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemRules::GetItemBaseValue(c.rarity, c.level), c.value) << engine::EnumName(c.rarity) << c.level;
  }
  // The result has three weights whatever the array holds: [50] is filled up with zeros, and a
  // null array gives three zeros.
  EXPECT_EQ(ItemRules::GetItemTypeWeights(EquipSlot::Tay), (ItemRules::TypeWeights{50, 0, 0}));
  EXPECT_EQ(ItemRules::GetItemTypeWeights(EquipSlot::Chan), ItemRules::TypeWeights{});
  EXPECT_EQ(ItemRules::GetStatWeight(StatKind::ATK_SPD), 7);
  EXPECT_EQ(ItemRules::GetStatWeight(StatKind::INTERVAL), 0);  // beyond the array
}

TEST_F(ItemRulesTest, MainStatsByTypeWeightsAndRoll) {
  // The heaviest type weight picks the first stat, and on a tie the earlier of ATK, HP, DEF wins.
  // The roll picks between the other two, the earlier one below 50 and the later one from 50 up.
  // Each value is base x type weight / 100, cut to an integer, then times the stat weight / 1000.
  // For Mu at level 9 the base is 300, so DEF is 300 x 3 / 100 = 9 and 5000 x 9 / 1000 = 45.
  struct Case {
    EquipSlot type;
    Rarity rarity;
    int32_t level;
    int32_t roll;
    StatMod first;
    StatMod second;
  } cases[] = {
      // Equal weights: ATK first. Base 200: ATK 2000 x 20 / 1000, HP 10000 x 20 / 1000, DEF 5000 x 20 / 1000.
      {EquipSlot::VuKhi, Rarity::Common, 2, 49, {StatKind::ATK, ModKind::ADD, 40}, {StatKind::HP, ModKind::ADD, 200}},
      {EquipSlot::VuKhi, Rarity::Common, 2, 50, {StatKind::ATK, ModKind::ADD, 40}, {StatKind::DEF, ModKind::ADD, 100}},
      // (0, 5, 5): HP first; the second stat of weight 0 is worth 0.
      {EquipSlot::Giap, Rarity::Common, 1, 0, {StatKind::HP, ModKind::ADD, 50}, {StatKind::ATK, ModKind::ADD, 0}},
      {EquipSlot::Giap, Rarity::Common, 1, 99, {StatKind::HP, ModKind::ADD, 50}, {StatKind::DEF, ModKind::ADD, 25}},
      // (1, 2, 3): DEF first.
      {EquipSlot::Mu, Rarity::Common, 9, 10, {StatKind::DEF, ModKind::ADD, 45}, {StatKind::ATK, ModKind::ADD, 6}},
      {EquipSlot::Mu, Rarity::Common, 9, 50, {StatKind::DEF, ModKind::ADD, 45}, {StatKind::HP, ModKind::ADD, 60}},
      // 199 x 10 / 100 is 19 before the stat weight applies: 2000 x 19 / 1000 = 38, not 39.
      {EquipSlot::VuKhi, Rarity::Uncommon, 1, 0, {StatKind::ATK, ModKind::ADD, 38}, {StatKind::HP, ModKind::ADD, 190}},
      // No weights at all: ATK first, nothing is worth anything.
      {EquipSlot::Chan, Rarity::Rare, 1, 70, {StatKind::ATK, ModKind::ADD, 0}, {StatKind::DEF, ModKind::ADD, 0}},
  };
  for (const auto& c : cases) {
    const auto stats = ItemRules::GetItemMainStats(c.type, c.rarity, c.level, c.roll);
    EXPECT_EQ(stats[0], c.first) << engine::EnumName(c.type) << " roll " << c.roll;
    EXPECT_EQ(stats[1], c.second) << engine::EnumName(c.type) << " roll " << c.roll;
  }
}

TEST_F(ItemRulesTest, ExtraStatsDrawDistinctKindsInDocumentOrder) {
  ScriptedRandom random;
  // A drawn stat leaves the candidate list, so index 0 means a different stat the second time.
  random.picks = {0, 0};       // REGEN (the first candidate), then CRIT (the only one left)
  random.longs = {15, 2500};
  const auto stats = ItemRules::RollItemStats(Rarity::Rare, 1000, random);

  // Three stats asked for, two candidates: EVASION has no rate at Rare, "3" and
  // BOGUS are no stat names, DMG_ON_BOSS has no entry for Rare, PET_DMG no array.
  const std::vector<StatMod> expected = {
      {StatKind::REGEN, ModKind::ADD, 15 * 1000 * 10000 / 100000},  // value x base x HP weight / 100000
      {StatKind::CRIT, ModKind::BUFF, 2500},
  };
  EXPECT_EQ(stats, expected);
  EXPECT_EQ(random.pickWeights, (std::vector<std::vector<float>>{{10.0f, 5.0f}, {5.0f}}));
  // The upper bound passed is one more than the configured maximum: 10 to 20 is asked for as (10,
  // 21), and 1000 to 3000 as (1000, 3001).
  EXPECT_EQ(random.longRanges, (std::vector<std::pair<int64_t, int64_t>>{{10, 21}, {1000, 3001}}));
}

TEST_F(ItemRulesTest, ExtraStatsWithoutCountOrCandidatesDrawNothing) {
  // Common has a count of 0 and Mythic has no count. Epic asks for one stat, but the rate arrays
  // end at Rare, so there is no candidate to draw.
  for (const Rarity rarity : {Rarity::Common, Rarity::Epic, Rarity::Mythic}) {
    ScriptedRandom random;
    EXPECT_TRUE(ItemRules::RollItemStats(rarity, 1000, random).empty()) << engine::EnumName(rarity);
    EXPECT_TRUE(random.pickWeights.empty());
  }
  ConfigManager::ThanDen = nullptr;
  ScriptedRandom random;
  EXPECT_TRUE(ItemRules::RollItemStats(Rarity::Rare, 1000, random).empty());
}

TEST_F(ItemRulesTest, RegenOfAHugeBaseIsHeldAtTheLimit) {
  ScriptedRandom random;
  random.picks = {0, 0};
  // REGEN is 15 x base x 10000 / 100000, or 1.5 times the base. With the base at the int64 maximum
  // that no longer fits and must neither wrap around nor turn negative.
  random.longs = {15, 1000};
  const auto stats = ItemRules::RollItemStats(Rarity::Rare, kMax64, random);
  // This must be an ASSERT, since the next line indexes the vector.
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].Val, kMax64);
}

TEST_F(ItemRulesTest, StatRangesAndCounts) {
  // A minimum or maximum that is missing, null or too short for the rarity counts as 0. The range
  // holds the configured maximum itself, without the extra one that the draw adds.
  struct Case {
    Rarity rarity;
    const char* stat;
    ItemRules::StatRange range;
  } cases[] = {
      {Rarity::Rare, "CRIT", {1000, 3000}},
      {Rarity::Rare, "REGEN", {10, 20}},
      {Rarity::Rare, "EVASION", {0, 0}},  // null min, no max
      {Rarity::Divine, "CRIT", {0, 0}},   // arrays too short
      {Rarity::Rare, "ATK", {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemRules::GetStatRange(c.rarity, c.stat), c.range) << c.stat;
  EXPECT_EQ(ItemRules::GetStatCountByRarity("Rare"), 3);
  EXPECT_EQ(ItemRules::GetStatCountByRarity("Mythic"), 0);
}

// ---- Prices and sale EXP -------------------------------------------------------------------

TEST_F(ItemRulesTest, SellPricesAndExp) {
  // The price is base x percent / 100, so level 3 at quality 2 gives 300 x 30 / 100 = 90. The EXP
  // works the same way on its own arrays and drops the fraction: 7 x 150 / 100 is 10, not 10.5.
  struct Case {
    int32_t quality;
    int32_t level;
    int64_t basePrice;
    int64_t percent;
    int64_t price;
    int32_t exp;
  } cases[] = {
      {2, 3, 300, 30, 90, 8 * 150 / 100},
      {99, 1, 100, 50, 50, 7 * 150 / 100},  // a quality past the percents takes the last one
      {4, 10, 300, 50, 150, 12},             // a level past the base prices takes the last one
      {0, 0, 0, 10, 0, 0},                   // level 0 has no base price
      {-1, 2, 200, 0, 0, 0},                 // a negative quality has no percent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemRules::GetItemBasePrice(c.level), c.basePrice) << c.level;
    EXPECT_EQ(ItemRules::GetItemPricePercent(c.quality), c.percent) << c.quality;
    EXPECT_EQ(ItemRules::GetItemSellPrice(c.quality, c.level), c.price) << c.quality << "/" << c.level;
    EXPECT_EQ(ItemRules::GetItemSellExp(c.quality, c.level), c.exp) << c.quality << "/" << c.level;
  }
  // 200 percent of the largest int64 does not fit, so the price is held at the limit. These
  // settings also leave out the EXP arrays.
  ConfigManager::GeneralSettings = engine::ParseJsonTree(R"({"ItemSellBasePrice": [9223372036854775807],
                                                            "ItemSellPricePercent": [200]})");
  EXPECT_EQ(ItemRules::GetItemSellPrice(0, 1), kMax64);
  EXPECT_EQ(ItemRules::GetItemSellExp(0, 1), 0);  // no EXP arrays
}

// ---- Idle rates and pet slots ----------------------------------------------------------------

TEST_F(ItemRulesTest, IdleRatesByLevel) {
  // Level 1 reads the first entry and levels past the end read the last, but level 0 gives
  // nothing, unlike the item base values, which raise it to level 1.
  ConfigManager::Afk = engine::FromJson<Ref<AFKConfig>>(
      R"({"GoldPerHour": [10, 20], "TicketPerHour": [0.5, 1.5], "MatsPerHour": {"M_HatCaRot": [0.25], "M_Empty": []}})");
  EXPECT_EQ(ItemRules::GetAfkGoldPerHour(0), 0);
  EXPECT_EQ(ItemRules::GetAfkGoldPerHour(1), 10);
  EXPECT_EQ(ItemRules::GetAfkGoldPerHour(5), 20);
  EXPECT_FLOAT_EQ(ItemRules::GetAfkTicketPerHour(2), 1.5f);
  EXPECT_FLOAT_EQ(ItemRules::GetAfkMatPerHour(3, "M_HatCaRot"), 0.25f);
  EXPECT_FLOAT_EQ(ItemRules::GetAfkMatPerHour(1, "M_Empty"), 0.0f);
  EXPECT_FLOAT_EQ(ItemRules::GetAfkMatPerHour(1, "M_Other"), 0.0f);
  ConfigManager::Afk = nullptr;
  EXPECT_EQ(ItemRules::GetAfkGoldPerHour(1), 0);
}

TEST_F(ItemRulesTest, PetSlotsOpenByChapterAndLevel) {
  ConfigManager::PetRarity =
      engine::FromJson<Ref<PetRarityConfig>>(R"({"slotUnlockChapter": [0, 2, 5], "slotUnlockLevel": [0, 5]})");
  // A slot is open once the chapter is past its unlock chapter, or in that same chapter once the
  // level reaches its unlock level. Slot 1 needs chapter 2 level 5: (2, 4) is closed, (2, 5) and
  // (3, 0) are open.
  struct Case {
    int32_t slot;
    int32_t chapter;
    int32_t level;
    bool open;
  } cases[] = {
      {1, 3, 0, true},  {1, 2, 5, true},  {1, 2, 4, false}, {1, 1, 9, false},
      {0, 0, 0, true},
      {2, 6, 0, true},  {2, 5, 99, false},  // its unlock level is not configured
      {3, 9, 9, false}, {-1, 9, 9, false},  // slots without a configuration
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemRules::IsPetSlotUnlocked(c.slot, c.chapter, c.level), c.open)
        << "slot " << c.slot << " chapter " << c.chapter << " level " << c.level;
  }
  // Without the configuration even slot 0 is closed, which the table above opens at chapter 0.
  ConfigManager::PetRarity = nullptr;
  EXPECT_FALSE(ItemRules::IsPetSlotUnlocked(0, 9, 9));
}

// ---- Random names and the lucky draw -------------------------------------------------------------

TEST_F(ItemRulesTest, CheatNamesAreDrawnWithRepeats) {
  ConfigManager::CheatNames = engine::FromJson<Ref<UserCheatName>>(
      R"({"ListCheatName": [{"_id": "1", "name": "An"}, {"_id": "2", "name": "Binh"}, {"_id": "3", "name": null}]})");
  ScriptedRandom random;
  random.indices = {1, 0, 2, 1};
  EXPECT_EQ(ItemRules::RandomCheatNames(4, random), (std::vector<std::string>{"Binh", "An", "", "Binh"}));
  // The bound stays at 3 because a drawn name is not taken out of the list. The entry with a null
  // name still counts and gives an empty string.
  EXPECT_EQ(random.indexBounds, (std::vector<int32_t>{3, 3, 3, 3}));
  EXPECT_TRUE(ItemRules::RandomCheatNames(0, random).empty());
  EXPECT_TRUE(ItemRules::RandomCheatNames(-3, random).empty());
  // The size is still 4, so the calls with 0 and -3 made no draw.
  EXPECT_EQ(random.indexBounds.size(), 4u);
}

TEST_F(ItemRulesTest, CheatNamesWithoutANameListAreNamelessAndDrawNothing) {
  for (const char* json : {R"({"ListCheatName": []})", R"({"ListCheatName": null})", "null"}) {
    ConfigManager::CheatNames = engine::FromJson<Ref<UserCheatName>>(json);
    ScriptedRandom random;
    // The caller still gets as many entries as it asked for, all empty, so the size of the result
    // does not depend on the configuration.
    EXPECT_EQ(ItemRules::RandomCheatNames(3, random), std::vector<std::string>(3)) << json;
    EXPECT_TRUE(random.indexBounds.empty());
  }
}

TEST_F(ItemRulesTest, WeightedKeyByRunningSum) {
  ConfigManager::WeightTable = engine::FromJson<MapRef<std::string, float>>(R"({"Gold": 1, "Gem": 2, "Coin": 3})");
  // The weights add up in document order to 1, 3 and 6, and the first sum greater than the draw
  // decides: 1.0 is not below 1, so it goes to Gem. A draw of 6.0 is below no sum and must still
  // end at the last key.
  struct Case {
    float r;
    const char* key;
  } cases[] = {
      {0.0f, "Gold"}, {0.999f, "Gold"}, {1.0f, "Gem"}, {2.5f, "Gem"}, {3.0f, "Coin"},
      {6.0f, "Coin"},  // the draw's upper end, the total itself
  };
  for (const auto& c : cases) {
    ScriptedRandom random;
    random.floats = {c.r};
    EXPECT_EQ(ItemRules::PickWeightedKey(random), c.key) << c.r;
    EXPECT_EQ(random.floatRanges, (std::vector<std::pair<float, float>>{{0.0f, 6.0f}}));
  }
}

TEST_F(ItemRulesTest, WeightedKeyPassesOverWeightsThatAreNotPositive) {
  ConfigManager::WeightTable =
      engine::FromJson<MapRef<std::string, float>>(R"({"A": 0, "B": 2, "C": -1, "D": 0})");
  ScriptedRandom random;
  // Only B counts, so the total is 2 and this draw is its upper end. The answer must be B, not D,
  // which stands last but has no weight.
  random.floats = {2.0f};
  EXPECT_EQ(ItemRules::PickWeightedKey(random), "B");
  for (const char* json : {"{}", R"({"A": 0, "B": -2})", "null"}) {
    ConfigManager::WeightTable = engine::FromJson<MapRef<std::string, float>>(json);
    ScriptedRandom none;
    EXPECT_EQ(ItemRules::PickWeightedKey(none), std::nullopt) << json;
    // With no positive weight there is nothing to choose from, so the rule returns before it
    // draws.
    EXPECT_TRUE(none.floatRanges.empty());
  }
}

// The lucky-draw table comes with the general settings.
TEST_F(ItemRulesTest, WeightTableIsLoadedFromTheGeneralSettings) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/item_rules_test_XXXXXX";
  const fs::path root = ::mkdtemp(pattern);
  fs::path file = root / consts::ConfigFolder / consts::AssetGeneralSettings;
  // Appending with += adds to the file name itself; the / operator would make .json a separate
  // path component.
  file += ".json";
  fs::create_directories(file.parent_path());
  // The stream is a temporary, so it is closed and its text written out by the end of this
  // statement, before LoadConfigs reads the file.
  std::ofstream(file) << R"({")" << consts::SetLuckyDrawWeights << R"(": {"Gold": 1, "Gem": 3}})";
  const std::string savedRoot = engine::Resources::root();
  engine::Resources::SetRoot(root.string());

  ConfigManager::LoadConfigs();
  ScriptedRandom random;
  random.floats = {3.5f};
  const Text key = ItemRules::PickWeightedKey(random);

  // The shared root is restored and the directory removed before the checks, so the clean-up does
  // not depend on their outcome. The error_code overload reports a failed removal there instead of
  // throwing.
  engine::Resources::SetRoot(savedRoot);
  std::error_code ec;
  fs::remove_all(root, ec);
  // The total is 1 + 3 = 4, and a draw of 3.5 lies past Gold's share, which ends at 1.
  EXPECT_EQ(key, "Gem");
  EXPECT_EQ(random.floatRanges, (std::vector<std::pair<float, float>>{{0.0f, 4.0f}}));
}

}  // namespace
