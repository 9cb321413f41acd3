// Stat modifier records: level values, wrappers and their JSON forms,
// enumeration names used as configuration keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UnitStatSystem/UnitStat.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"

namespace {

// Pins how stat modifiers are read from level tables, written as JSON and carried by wrappers. A
// level table yields one value per level, which becomes a modifier of the table's stat and kind,
// and lists of such modifiers are copied into wrappers and back. Enumerations take two forms: map
// keys are written as names and record fields as numbers, while a field can be read from either.
// The tests share no state and may run in any order.
TEST(StatLevelConfigTest, ValueAtClampsToTheLastLevel) {
  StatLevelConfig three{StatKind::HP, ModKind::MUL, NewList<int64_t>({10, 20, 30})};
  // Levels count from 1, so level 2 reads the second entry, 20. Level 0 and below give 0 and not
  // the first entry, and levels past the end stay on 30, even INT32_MAX.
  struct Case {
    int32_t level;
    int64_t expected;
  } cases[] = {{-1, 0}, {0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 30}, {99, 30}, {INT32_MAX, 30}};
  for (const auto& c : cases) EXPECT_EQ(three.ValueAt(c.level), c.expected) << c.level;

  // An absent list and a list without entries both give 0; clamping to the last entry must not
  // index a list that has none.
  EXPECT_EQ(StatLevelConfig{}.ValueAt(1), 0) << "no values";
  EXPECT_EQ((StatLevelConfig{StatKind::HP, ModKind::ADD, NewList<int64_t>()}).ValueAt(1), 0) << "empty values";

  EXPECT_EQ(StatMod::FromLevelConfig(three, 2), (StatMod{StatKind::HP, ModKind::MUL, 20}));
  EXPECT_EQ(StatMod::FromLevelConfig(three, 0), (StatMod{StatKind::HP, ModKind::MUL, 0}));
}

TEST(StatLevelConfigTest, ReadsNamesOrNumbers) {
  // The second value is the largest signed 64-bit number. A reader that went through a double
  // would round it and lose the exact value.
  const auto byName = engine::FromJson<StatLevelConfig>(R"({"Stat":"CRIT_DMG","Mod":"BUFF","Val":[1,9223372036854775807]})");
  EXPECT_EQ(byName.Stat, StatKind::CRIT_DMG);
  EXPECT_EQ(byName.Mod, ModKind::BUFF);
  EXPECT_EQ(byName.ValueAt(2), INT64_MAX);
  const auto byNumber = engine::FromJson<StatLevelConfig>(R"({"Stat":17,"Mod":1,"Val":null})");
  EXPECT_EQ(byNumber.Stat, StatKind::MOV_SPD);
  EXPECT_EQ(byNumber.ValueAt(1), 0);
  // The fields go out as numbers, and a null list stays null instead of turning into an empty one.
  EXPECT_EQ(engine::ToJson(byNumber), R"({"Stat":17,"Mod":1,"Val":null})");
}

TEST(StatKindTest, NamesAsConfigurationKeys) {
  // A number without a name, such as 3 or 27, is written as its digits and parsed back from them,
  // so a key with such a kind survives the round trip.
  struct Case {
    StatKind kind;
    const char* name;
  } cases[] = {{StatKind::ATK, "ATK"},       {StatKind::DEF, "DEF"},         {static_cast<StatKind>(3), "3"},
               {StatKind::ATK_SPD, "ATK_SPD"}, {StatKind::GIAM_PET_CD, "GIAM_PET_CD"}, {StatKind::INTERVAL, "INTERVAL"},
               {static_cast<StatKind>(27), "27"}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::EnumName(c.kind), c.name);
    EXPECT_EQ(engine::ParseEnum<StatKind>(c.name), c.kind);
  }
  // Records write stats as numbers, so shifting an enumerator would change the meaning of JSON
  // already stored.
  EXPECT_EQ(static_cast<int>(StatKind::INTERVAL), 26);
  EXPECT_EQ(engine::EnumName(ModKind::MUL), "MUL");
  EXPECT_EQ(engine::EnumName(DamageKind::Elemental), "Elemental");

  engine::OrderedMap<StatKind, int64_t> byKind{{StatKind::HP, 1}, {static_cast<StatKind>(3), 2}, {StatKind::MOV_SPD, 3}};
  const std::string json = engine::ToJson(byKind);
  EXPECT_EQ(json, R"({"HP":1,"3":2,"MOV_SPD":3})");
  EXPECT_EQ((engine::FromJson<engine::OrderedMap<StatKind, int64_t>>(json)), byKind);
}

TEST(StatModTest, IsBonus) {
  // In these cases a flat ADD on ATK, HP or DEF is no bonus, while ADD on another stat, or MUL and
  // BUFF on the same stats, is one.
  struct Case {
    StatKind stat;
    ModKind mod;
    bool bonus;
  } cases[] = {{StatKind::ATK, ModKind::ADD, false},  {StatKind::HP, ModKind::ADD, false},
               {StatKind::DEF, ModKind::ADD, false},  {static_cast<StatKind>(3), ModKind::ADD, true},
               {StatKind::CRIT, ModKind::ADD, true},  {StatKind::ATK, ModKind::MUL, true},
               {StatKind::HP, ModKind::BUFF, true}};
  for (const auto& c : cases) {
    EXPECT_EQ((StatMod{c.stat, c.mod, 1}).IsBonus(), c.bonus) << engine::EnumName(c.stat) << engine::EnumName(c.mod);
  }
}

TEST(StatModWrapperTest, CopiesBetweenArraysAsFarAsTheTargetReaches) {
  const std::vector<StatMod> mods = {{StatKind::ATK, ModKind::ADD, 1},
                                     {StatKind::HP, ModKind::MUL, 2},
                                     {StatKind::CRIT, ModKind::BUFF, 3}};
  const auto wrappers = UnitStatUtils::ToWrappers(mods);
  ASSERT_EQ(wrappers.size(), 3u);
  for (std::size_t i = 0; i < mods.size(); ++i) EXPECT_EQ(wrappers[i]->ToStatMod(), mods[i]);

  struct Case {
    std::size_t targetSize;
    // The smaller of the two lengths: a target of 2 drops the third modifier, a target of 5 takes
    // 3 and keeps its last two elements.
    std::size_t written;
  } cases[] = {{0, 0}, {2, 2}, {3, 3}, {5, 3}};
  for (const auto& c : cases) {
    // No source modifier equals the marker, so a write past the reported count would show.
    const StatMod marker{StatKind::INTERVAL, ModKind::BUFF, -1};
    std::vector<StatMod> target(c.targetSize, marker);
    EXPECT_EQ(StatModWrapper::CopyToArray(target, wrappers), c.written);
    for (std::size_t i = 0; i < target.size(); ++i) EXPECT_EQ(target[i], i < c.written ? mods[i] : marker);

    // The other direction starts from null slots: the filled ones get a wrapper, the rest must
    // remain null.
    std::vector<Ref<StatModWrapper>> slots(c.targetSize);
    EXPECT_EQ(StatModWrapper::FillFrom(slots, mods), c.written);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i < c.written) {
        ASSERT_TRUE(slots[i]);
        EXPECT_EQ(slots[i]->ToStatMod(), mods[i]);
      } else {
        EXPECT_FALSE(slots[i]);
      }
    }
  }

  // The target starts with a value of 5, so skipping the null wrapper instead of writing a default
  // would be noticed.
  std::vector<StatMod> one(1, StatMod{StatKind::HP, ModKind::MUL, 5});
  const std::vector<Ref<StatModWrapper>> withNull = {nullptr};
  StatModWrapper::CopyToArray(one, withNull);
  EXPECT_EQ(one[0], StatMod{}) << "a null wrapper writes a default modifier";
}

TEST(StatModWrapperTest, JsonForm) {
  // The value lies outside the 32-bit range, so narrowing it on the way would change it.
  const StatModWrapper w(StatMod{StatKind::DMG_ON_BOSS, ModKind::MUL, -5'000'000'000});
  EXPECT_EQ(engine::ToJson(w), R"({"Stat":10,"Mod":1,"Val":-5000000000})");
  EXPECT_EQ(engine::FromJson<StatModWrapper>(engine::ToJson(w)), w);

  UnitStat stat;
  stat.HP = INT64_MAX;
  stat.MOV_SPD = 3.5f;
  const std::string json = engine::ToJson(stat);
  // Integer fields print without a fraction and float fields with one, so a zero DEF is 0 but a
  // zero CRIT is 0.0.
  EXPECT_EQ(json, R"({"HP":9223372036854775807,"DEF":0,"MOV_SPD":3.5,"ATK":0,"CRIT":0.0,"CRIT_DMG":0.0,"KNOCK_BACK_RES":0.0})");
  EXPECT_EQ(engine::FromJson<UnitStat>(json), stat);
}

}  // namespace
