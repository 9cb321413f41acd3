/*
 * Checks the random draws of RandomUtils by swapping their source for a scripted one, so a test
 * fixes the numbers drawn and also sees which draws were asked for. The tests on RandomUtilsTest
 * need no database; those on PityRollTest add counters, stored or held by the caller, that yield a
 * rarity once they are full. The number and order of draws are part of what is checked, so an
 * extra draw in RandomUtils can fail a test even where the result stays the same. The last test
 * leaves the script out and uses the seeded generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/Config/PetConfig.h"

namespace {

// Answers scripted draws (then defaults: 0.5, and the lower bound) and
// records every draw asked for: "d", or "i a b".
class ScriptedSource : public RandomUtils::Source {
 public:
  // Doubles and ints wait in separate queues, so a script fixes the order within each kind but not
  // between them; calls shows how they were mixed. Values that a call does not use stay queued for
  // the next one.
  std::deque<double> doubles;
  std::deque<int32_t> ints;
  std::vector<std::string> calls;

  double NextDouble() override {
    // Recorded before the queue is looked at, so draws answered by the default are counted too.
    calls.push_back("d");
    if (doubles.empty()) return 0.5;
    const double d = doubles.front();
    doubles.pop_front();
    return d;
  }
  // The upper bound b is exclusive. A scripted value is returned without a check against a and b,
  // so a test has to script one inside the range.
  int32_t NextInt(int32_t a, int32_t b) override {
    calls.push_back("i " + std::to_string(a) + " " + std::to_string(b));
    if (ints.empty()) return a;
    const int32_t v = ints.front();
    ints.pop_front();
    return v;
  }
};

class RandomUtilsTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
  // Has to be declared after source: members are initialised in order of declaration, and this one
  // is built from that pointer.
  RandomUtils::ScopedSource scoped{source};
};

// Maps a rarity name to its weights by lamp or gacha level, where entry 0 belongs to level 1. If a
// name is given twice, the later row wins.
MapRef<std::string, ListRef<float>> Rates(std::initializer_list<std::pair<const char*, std::vector<float>>> rows) {
  auto m = NewMap<std::string, ListRef<float>>();
  for (const auto& [name, list] : rows) (*m)[name] = NewList<float>(list);
  return m;
}

// Sets the rarity rates only. Item type weights stay unset, so RollItemType cannot be used with
// this configuration.
ThanDenConfig Lamp(std::initializer_list<std::pair<const char*, std::vector<float>>> rows) {
  ThanDenConfig c;
  c.rates = Rates(rows);
  return c;
}

constexpr float kBelowOne = 0.99999994f;  // the largest float below 1

// The draw is scaled to the sum of the weights, and the first entry whose running total exceeds
// that target is picked. For {0, 2, 0, 2} and 0.75 the target is 3 and the totals are 0, 2, 2, 4,
// so index 3 wins. The comparison has to be strict: with a draw of 0 the target is 0, and index 0
// with its total of 0 must not match.
TEST_F(RandomUtilsTest, WeightedPickWalksTheRunningTotal) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> weights;
    double r;
    int32_t picked;
  } cases[] = {
      {{1, 1, 1}, 0.0, 0},
      {{1, 1, 1}, 0.5, 1},
      {{1, 1, 1}, 0.9, 2},
      {{0, 2, 0, 2}, 0.0, 1},  // a zero weight is never picked
      {{0, 2, 0, 2}, 0.75, 3},
      {{1, 2, 0}, kBelowOne, 1},  // the top of the range: the last weight above 0
      {{-1, nan, inf, 3}, 0.1, 3},  // weights that are no positive number count as 0
      {{0, 0}, 0.3, -1},
      {{}, 0.3, -1},
  };
  for (const auto& c : cases) {
    source->calls.clear();
    source->doubles = {c.r};
    EXPECT_EQ(RandomUtils::WeightedPick(c.weights), c.picked) << "r=" << c.r;
    // Lists without a positive weight answer -1 but still use up their draw, so the draws that
    // follow do not shift with the weights.
    EXPECT_EQ(source->calls, (std::vector<std::string>{"d"})) << "one draw per pick";
  }
}

TEST_F(RandomUtilsTest, PlainDrawsKeepTheirRanges) {
  source->doubles = {0.99999999999};
  EXPECT_EQ(RandomUtils::RandomFloat(), kBelowOne) << "a double that rounds to 1 stays below 1";

  EXPECT_EQ(RandomUtils::RandomInt(5, 5), 5);
  // The one recorded call is the RandomFloat above.
  EXPECT_TRUE(source->calls.size() == 1) << "an empty range draws nothing";
  EXPECT_THROW(RandomUtils::RandomInt(5, 4), std::invalid_argument);
  // An empty range answers 0 and does not throw, so a caller with an empty list has to check the
  // size before using the index.
  EXPECT_EQ(RandomUtils::RandomIndex(0), 0);
  EXPECT_THROW(RandomUtils::RandomIndex(-1), std::invalid_argument);
  source->ints = {2};
  EXPECT_EQ(RandomUtils::RandomIndex(3), 2);
  EXPECT_EQ(source->calls.back(), "i 0 3");

  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // The bounds may come in either order and the upper one is left out. For the full range the span
  // is 2^64 - 1; half of it, rounded down, is 2^63 - 1, and kMin plus that is -1.
  struct Long {
    int64_t a, b;
    double d;
    int64_t result;
  } longs[] = {
      {10, 20, 0.5, 15},     {10, 20, 0.0, 10},         {20, 10, 0.5, 15},        {7, 7, 0.3, 7},
      {kMin, kMax, 0.5, -1},  // the range exceeds 64 bits
      {0, 10, 0.99999999999999989, 9},  // never b itself
  };
  for (const auto& c : longs) {
    source->doubles = {c.d};
    EXPECT_EQ(RandomUtils::RandomLong(c.a, c.b), c.result) << c.a << ".." << c.b;
  }
}

// The result has one slot per rarity, Common first, Rare at 2 and Epic at 3. A name that is no
// rarity is ignored, and a level below 1 or past the end of a list gives weight 0 instead of an
// error.
TEST_F(RandomUtilsTest, RateVectorsReadEntryLevelMinusOne) {
  GachaConfig gacha;
  gacha.rates = Rates({{"Common", {1, 2}}, {"Rare", {0, 5}}, {"Epic", {3}}, {"Nonsense", {9, 9}}});
  struct Case {
    int32_t level;
    RandomUtils::RateVector rates;
  } cases[] = {
      {1, {1, 0, 0, 3, 0, 0, 0, 0}},
      {2, {2, 0, 5, 0, 0, 0, 0, 0}},  // Epic's list is shorter than the level
      {3, {}},
      {0, {}},
      {-1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RandomUtils::GachaRates(gacha, c.level), c.rates) << c.level;

  // At level 2 the weights are Common 2 and Rare 5, so the target is 0.9 * 7 = 6.3, which lies
  // past Common's total of 2.
  source->doubles = {0.9};
  EXPECT_EQ(RandomUtils::RollGachaRarity(gacha, 2), Rarity::Rare);
  EXPECT_EQ(RandomUtils::RollGachaRarity(gacha, 0), RandomUtils::kNoRarity);
  EXPECT_EQ(RandomUtils::RollLampRarity(ThanDenConfig{}, 1), RandomUtils::kNoRarity) << "no table";
}

TEST_F(RandomUtilsTest, ItemTypesNeedAWeightForEveryType) {
  ThanDenConfig lamp;
  lamp.ratesByLoai = NewMap<std::string, float>();
  // Four of the five types have a weight. The gap has to throw, since treating it as 0 would hide
  // an incomplete table.
  for (const char* type : {"VuKhi", "Giap", "Mu", "Tay"}) (*lamp.ratesByLoai)[type] = 1;
  EXPECT_THROW(RandomUtils::RollItemType(lamp), std::runtime_error);
  (*lamp.ratesByLoai)["Chan"] = 1;
  source->doubles = {0.7};  // target 3.5 of 5
  // The running totals are 1, 2, 3, 4, 5, and 4 is the first above 3.5, which makes it the fourth
  // type.
  EXPECT_EQ(RandomUtils::RollItemType(lamp), EquipSlot::Tay);
  EXPECT_THROW(RandomUtils::RollItemType(ThanDenConfig{}), std::runtime_error);
}

// Each rarity gets its own trial, from the highest down, and the first one accepted ends the roll.
// Common is what remains when every trial fails and takes no draw of its own.
TEST_F(RandomUtilsTest, TrialRollFromTheTopFallsBackToCommon) {
  ThanDenConfig lamp = Lamp({{"Uncommon", {0.5f}}, {"Rare", {0.2f}}});
  // An output parameter; -1 is no valid rate, so a roll that failed to set it would show.
  float rate = -1;
  source->doubles = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
  EXPECT_EQ(RandomUtils::RollBoundedQuality(rate, 100, lamp, 1, 1), Rarity::Common);
  EXPECT_FLOAT_EQ(rate, 0.5f) << "Common comes with Uncommon's rate";
  EXPECT_EQ(source->calls.size(), 8u) << "Max down to Uncommon, one draw each";

  source->calls.clear();
  // A draw of 0.0 against a rate of 0 must fail, so acceptance needs a draw strictly below the
  // rate. The seventh draw accepts Rare, and Uncommon is not tried.
  source->doubles = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.001};  // Max..Epic have rate 0: never accepted
  EXPECT_EQ(RandomUtils::RollBoundedQuality(rate, 100, lamp, 1, 1), Rarity::Rare);
  EXPECT_FLOAT_EQ(rate, 0.2f);
  EXPECT_EQ(source->calls.size(), 7u);
}

// In these definitions the first number is the slot and the second the rarity. Sword and axe match
// slot 0 and rarity 2, and vest is passed over, so index 1 of the two matches is axe. This relies
// on the map keeping the order of insertion; sorted by name, index 1 would be sword.
TEST_F(RandomUtilsTest, NamesArePickedAmongTheMatchingDefinitionsInTheirOrder) {
  engine::OrderedMap<std::string, CauHinhTrangBi> items;
  items["sword"] = CauHinhTrangBi{0, 2};
  items["vest"] = CauHinhTrangBi{1, 2};
  items["axe"] = CauHinhTrangBi{0, 2};
  source->ints = {1};
  EXPECT_EQ(RandomUtils::ItemName(Rarity::Rare, EquipSlot::VuKhi, items), "axe");
  EXPECT_EQ(source->calls, (std::vector<std::string>{"i 0 2"}));
  source->calls.clear();
  EXPECT_EQ(RandomUtils::ItemName(Rarity::Epic, EquipSlot::VuKhi, items), "");
  EXPECT_EQ(RandomUtils::ItemName(Rarity::Rare, EquipSlot::Mu, items), "");
  EXPECT_TRUE(source->calls.empty()) << "no match, no draw";

  auto pets = NewMap<std::string, Ref<PetConfig>>();
  (*pets)["cat"] = New<PetConfig>();
  (*pets)["cat"]->rarity = 3;
  (*pets)["nobody"] = nullptr;
  // The null entry has to be skipped while the pets are searched, and a null map further down
  // answers an empty name as well.
  EXPECT_EQ(RandomUtils::PetName(Rarity::Epic, pets), "cat");
  EXPECT_EQ(RandomUtils::PetName(Rarity::Rare, pets), "");
  EXPECT_EQ(RandomUtils::PetName(Rarity::Rare, MapRef<std::string, Ref<PetConfig>>()), "");
}

class PityRollTest : public DatabaseTest {
 protected:
  void SetUp() override { MakeDatabase(); }
  // Answers nullptr as long as no counter has been stored for that player and rarity.
  Ref<TichLuyData> Counter(int64_t gid, Rarity r) { return TichLuyUI::Get(gid, RandomUtils::PityCounterKey(r)); }

  std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
  RandomUtils::ScopedSource scoped{source};
};

// A new counter draws its threshold and then a head start. At 10 percent the base is 10, and k
// moves it by k percent: 0 gives 10, 10 gives 11. The first rub adds 1 to the head start of 2,
// hence 3. Rate holds the percentage times 1000.
TEST_F(PityRollTest, ACounterStartsWithAHeadStartFillsAndRestartsAtZero) {
  EXPECT_EQ(RandomUtils::PityCounterKey(Rarity::Epic), std::string(consts::LampBuildingName) + "Epic");
  const ThanDenConfig lamp = Lamp({{"Common", {90}}, {"Rare", {10}}});  // Rare: 10 %, about every 10th rub
  source->ints = {0, 2};  // threshold k = 0 -> 10; head start 2 of [0, 3)
  EXPECT_EQ(RandomUtils::RollLampItem(1, lamp, 1), Rarity::Common);
  EXPECT_EQ(source->calls, (std::vector<std::string>{"i -10 11", "i 0 3", "d"}));
  auto c = Counter(1, Rarity::Rare);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ((std::vector<int32_t>{c->CurValue, c->MaxValue, c->Rate}), (std::vector<int32_t>{3, 10, 10000}));

  // Seven rubs bring the counter from 3 to 10. The rub that fills it still gives Common, because a
  // counter is tested before it advances; the next rub yields.
  for (int rub = 0; rub < 7; ++rub) EXPECT_EQ(RandomUtils::RollLampItem(1, lamp, 1), Rarity::Common) << rub;
  EXPECT_EQ(Counter(1, Rarity::Rare)->CurValue, 10);

  source->calls.clear();
  source->ints = {10};  // the fresh threshold: 11
  EXPECT_EQ(RandomUtils::RollLampItem(1, lamp, 1), Rarity::Rare);
  EXPECT_EQ(source->calls, (std::vector<std::string>{"i -10 11"})) << "a filled counter yields without a pick";
  c = Counter(1, Rarity::Rare);
  EXPECT_EQ((std::vector<int32_t>{c->CurValue, c->MaxValue}), (std::vector<int32_t>{0, 11})) << "no head start";
  EXPECT_EQ(Counter(1, Rarity::Epic), nullptr) << "rarities without weight have no counter";
}

// Progress is kept as a share of the threshold: 10 of 40 is a quarter, which becomes 5 of 20, and
// the rub itself adds 1.
TEST_F(PityRollTest, AChangedRateRescalesTheProgress) {
  TichLuyUI::Save(2, RandomUtils::PityCounterKey(Rarity::Rare), 10, 40, 2500);
  const ThanDenConfig lamp = Lamp({{"Common", {95}}, {"Rare", {5}}});  // 5 %: threshold 20 at k = 0
  source->ints = {0};
  EXPECT_EQ(RandomUtils::RollLampItem(2, lamp, 1), Rarity::Common);
  auto c = Counter(2, Rarity::Rare);
  EXPECT_EQ((std::vector<int32_t>{c->CurValue, c->MaxValue, c->Rate}), (std::vector<int32_t>{5 + 1, 20, 5000}));
}

// Rubs 1 and 2 fill both counters to 2 and find nothing else to pick. Rub 3 meets two full
// counters and yields the higher rarity, Epic; Rare stays full and yields on rub 4. Meanwhile Epic
// restarts at 0 and moves to 1, so a counter advances even on a rub that another one wins.
TEST_F(PityRollTest, OnlyPityWeightsAdvanceEveryCounterAndPickNothingBetween) {
  const ThanDenConfig lamp = Lamp({{"Rare", {50}}, {"Epic", {50}}});  // thresholds of 2
  std::vector<Rarity> got;
  for (int rub = 0; rub < 4; ++rub) got.push_back(RandomUtils::RollLampItem(3, lamp, 1));
  EXPECT_EQ(got, (std::vector<Rarity>{RandomUtils::kNoRarity, RandomUtils::kNoRarity, Rarity::Epic, Rarity::Rare}));
  EXPECT_EQ(Counter(3, Rarity::Epic)->CurValue, 1);
  EXPECT_EQ(Counter(3, Rarity::Rare)->CurValue, 0);

  // A level without rates touches no counter.
  source->calls.clear();
  EXPECT_EQ(RandomUtils::RollLampItem(4, lamp, 0), RandomUtils::kNoRarity);
  EXPECT_EQ(Counter(4, Rarity::Rare), nullptr);
  EXPECT_EQ(source->calls, (std::vector<std::string>{"d"}));
}

// The map is input and output at once: a missing counter is added to it, an existing one is
// changed in place, and storing them is left to the caller.
TEST_F(PityRollTest, CountersHeldByTheCallerAreAddedAndChangedButNotSaved) {
  const ThanDenConfig lamp = Lamp({{"Common", {90}}, {"Rare", {10}}});
  engine::OrderedMap<std::string, TichLuyData> held;
  source->ints = {0, 1};
  EXPECT_EQ(RandomUtils::RollLampItemWithPity(5, lamp, 1, held), Rarity::Common);
  const std::string key = RandomUtils::PityCounterKey(Rarity::Rare);
  ASSERT_TRUE(held.contains(key));
  const TichLuyData& c = held.at(key);
  EXPECT_EQ(TextOf(c.Name), key);
  EXPECT_EQ(c.GID, 5);
  EXPECT_FALSE(c.ID.has_value()) << "the caller gives the id when it saves";
  EXPECT_EQ((std::vector<int32_t>{c.CurValue, c.MaxValue, c.Rate}), (std::vector<int32_t>{2, 10, 10000}));
  EXPECT_EQ(Counter(5, Rarity::Rare), nullptr);

  // Equal to MaxValue, so the counter is full and the next roll has to yield Rare and restart it.
  held.at(key).CurValue = 10;
  EXPECT_EQ(RandomUtils::RollLampItemWithPity(5, lamp, 1, held), Rarity::Rare);
  EXPECT_EQ(held.at(key).CurValue, 0);
}

// No scripted source is installed here, so the draws come from the generator that Seed resets.
// Seeding again has to replay the whole sequence, ints and longs alike.
TEST(RandomUtilsSeedTest, TheSameSeedGivesTheSameDraws) {
  auto draws = [] {
    std::vector<int64_t> v;
    for (int i = 0; i < 4; ++i) v.push_back(RandomUtils::RandomInt(0, 1000000));
    v.push_back(RandomUtils::RandomLong(0, std::numeric_limits<int64_t>::max()));
    return v;
  };
  RandomUtils::Seed(42);
  const auto first = draws();
  RandomUtils::Seed(42);
  EXPECT_EQ(draws(), first);
  // Samples the half-open ranges: the lower bound may appear, the upper one may not.
  for (int i = 0; i < 1000; ++i) {
    const float f = RandomUtils::RandomFloat();
    ASSERT_TRUE(f >= 0.f && f < 1.f);
    const int32_t n = RandomUtils::RandomInt(-3, 4);
    ASSERT_TRUE(n >= -3 && n < 4);
  }
}

}  // namespace
