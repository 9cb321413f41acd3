/*
 * Pins the lookup rules of the activity configurations: what an index or a name outside the data
 * gives back. A test builds a record from JSON or by hand, then runs a table of cases through its
 * getters. The rules differ by record: quest columns answer defaults past their end, while
 * boss-hunt and milestone lists clamp to the last entry. Negative indexes give defaults there, but
 * a negative calendar day counts as the first week. A default-constructed record, whose lists are
 * null, has to answer too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/GameConstants.h"

namespace {

const std::string kDefaultName(consts::DefaultLevelName);

// ---- Quests -----------------------------------------------------------------

TEST(QuestConfigTest, GettersOutsideTheirColumnGiveTheirDefaults) {
  // Columns of different lengths: quest 2 has a type but no parameters.
  const auto quests = engine::FromJson<QuestConfig>(
      R"({"questType":[1,2,5],"param1":[1,10],"param2":[3,20],"gold":[100],"gem":[0,7],)"
      R"("veThanDen":[4],"ticketPet":[0,0,9]})");
  struct Case {
    // Row 2 mixes both outcomes: its type (5) and pet tickets (9) are present, its parameters fall
    // back to -1, and its gold, gems and lamp tickets to 0.
    int32_t i;
    QuestType type;
    int64_t param1, param2, gold, gem, lamp, pet;
  } cases[] = {
      {0, QuestType::Chapter, 1, 3, 100, 0, 4, 0},
      {1, QuestType::ZomKilled, 10, 20, 0, 7, 0, 0},
      {2, QuestType::LevelPlayer, -1, -1, 0, 0, 0, 9},
      {3, QuestType::None, -1, -1, 0, 0, 0, 0},
      {-1, QuestType::None, -1, -1, 0, 0, 0, 0},
      {INT32_MIN, QuestType::None, -1, -1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("quest " + std::to_string(c.i));
    EXPECT_EQ(quests.GetQuestType(c.i), c.type);
    EXPECT_EQ(quests.GetParam1(c.i), c.param1);
    EXPECT_EQ(quests.GetParam2(c.i), c.param2);
    EXPECT_EQ(quests.GetGold(c.i), c.gold);
    EXPECT_EQ(quests.GetGem(c.i), c.gem);
    EXPECT_EQ(quests.GetLampTickets(c.i), c.lamp);
    EXPECT_EQ(quests.GetPetTickets(c.i), c.pet);
  }
  EXPECT_EQ(QuestConfig{}.GetQuestType(0), QuestType::None);
  EXPECT_EQ(QuestConfig{}.GetParam1(0), -1);
}

TEST(QuestConfigTest, FindChapterQuestGivesTheLastQuestReached) {
  // Chapter quests 1, 3, 4, 5 at (1,5), (2,0), (2,9), (9,9); quests 0 and 2
  // are of other types.
  const auto quests = engine::FromJson<QuestConfig>(
      R"({"questType":[2,1,2,1,1,1],"param1":[1,1,1,2,2,9],"param2":[5,5,0,0,9,9]})");
  // Positions compare by chapter first, then level, so (5,0) is past (2,9) although its level is
  // lower. Quest 2, of another type, sits at (1,0): were types ignored, asking for (1,4) would
  // find it instead of -1.
  struct Case {
    int64_t chapter, level;
    int32_t quest;
  } cases[] = {
      {1, 5, 1},   // exactly the first chapter quest
      {1, 4, -1},  // before the first
      {0, 9, -1},
      {1, 7, 1},   // between (1,5) and (2,0): the earlier one
      {2, 0, 3},
      {2, 3, 3},
      {2, 9, 4},
      {5, 0, 4},   // between (2,9) and (9,9)
      {9, 9, 5},
      {50, 0, 5},  // past the last: the last
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quests.FindChapterQuest(c.chapter, c.level), c.quest) << "(" << c.chapter << "," << c.level << ")";
  }
}

TEST(QuestConfigTest, FindChapterQuestWithoutChapterQuests) {
  struct Case {
    // The last row depends on the shortest column: with quest 1's missing param2 read as -1, its
    // position (1,-1) would come before (1,1) and the quest would count as reached.
    const char* json;
  } cases[] = {
      {R"({})"},
      {R"({"questType":[2,3],"param1":[1,1],"param2":[1,1]})"},
      // The only chapter quest lies beyond the shortest column.
      {R"({"questType":[2,1],"param1":[1,1],"param2":[1]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FromJson<QuestConfig>(c.json).FindChapterQuest(1, 1), -1) << c.json;
}

// ---- Login calendar -----------------------------------------------------------

BayNgayConfig CalendarOfDays(int days) {
  BayNgayConfig calendar;
  calendar.rewards = NewList<Ref<CardReward>>();
  // Marks reward d with its own day number, so a returned week shows which entries it was cut
  // from.
  for (int d = 0; d < days; ++d) calendar.rewards->push_back(New<CardReward>(CardReward{{"Day", d}}));
  return calendar;
}

// The day each entry of a week stands for, -1 for an empty reward.
std::vector<int64_t> DaysOf(const std::vector<Ref<CardReward>>& week) {
  std::vector<int64_t> days;
  // Null and empty rewards both become -1, so a test that cares about the difference has to look
  // at the entry itself.
  for (const auto& reward : week) days.push_back(reward && reward->contains("Day") ? reward->at("Day") : -1);
  return days;
}

TEST(BayNgayConfigTest, WeekOfADay) {
  const BayNgayConfig calendar = CalendarOfDays(14);
  const std::vector<int64_t> first = {0, 1, 2, 3, 4, 5, 6};
  const std::vector<int64_t> second = {7, 8, 9, 10, 11, 12, 13};
  struct Case {
    // The week is day / 7, limited to the weeks there are: 9 / 7 = 1 starts at day 7, 40 stays in
    // that second week, and negative days go to the first.
    int32_t day;
    const std::vector<int64_t>* week;
  } cases[] = {{0, &first},   {6, &first},   {7, &second},    {9, &second},
               {13, &second}, {40, &second}, {-3, &first},    {INT32_MIN, &first}};
  for (const auto& c : cases) EXPECT_EQ(DaysOf(calendar.GetWeekRewards(c.day)), *c.week) << "day " << c.day;

  // The week's entries are the configured rewards themselves.
  EXPECT_EQ(calendar.GetWeekRewards(9)[2], (*calendar.rewards)[9]);
}

TEST(BayNgayConfigTest, DaysThatTheListDoesNotReachGiveEmptyRewards) {
  engine::ScopedLogCapture log;
  const BayNgayConfig calendar = CalendarOfDays(10);  // one week and three days
  // Day 3 lies in the whole first week, so it must not log; the capture has to be checked before
  // the short week is read.
  EXPECT_EQ(DaysOf(calendar.GetWeekRewards(3)), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(log.entries().empty()) << "a whole week is no fault";

  // Ten rewards leave 7, 8 and 9 for the second week; its four other places are padded, and day
  // 100 lands in that same week.
  for (int32_t day : {7, 9, 12, 100}) {
    const auto week = calendar.GetWeekRewards(day);
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(DaysOf(week), (std::vector<int64_t>{7, 8, 9, -1, -1, -1, -1})) << "day " << day;
    for (std::size_t d = 3; d < 7; ++d) {
      // The padding has to be real empty rewards, not null, so a caller can read them without a
      // check.
      ASSERT_NE(week[d], nullptr);
      EXPECT_TRUE(week[d]->empty());
    }
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "10 rewards"));

  for (const BayNgayConfig& none : {BayNgayConfig{}, CalendarOfDays(0)}) {
    const auto week = none.GetWeekRewards(2);
    ASSERT_EQ(week.size(), 7u);
    for (const auto& reward : week) EXPECT_TRUE(reward && reward->empty());
  }
}

// ---- Boss hunt ------------------------------------------------------------------

TEST(BossHuntConfigTest, LevelNamesAndScalesClampToTheLastEntry) {
  const auto hunt = engine::FromJson<BossHuntConfig>(R"({"levelName":["A","B",null],"scaleStats":[120000,150000]})");
  struct Case {
    // Names and scales have different lengths, 3 and 2, so they clamp separately: index 2 finds
    // the null name, which is returned as it is, but the last scale, 150000.
    int32_t i;
    Text name;
    int64_t scale;
  } cases[] = {
      {0, "A", 120000}, {1, "B", 150000}, {2, std::nullopt, 150000}, {9, std::nullopt, 150000},
      {-1, kDefaultName, 100000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hunt.GetLevelName(c.i), c.name) << c.i;
    EXPECT_EQ(hunt.GetScaleStat(c.i), c.scale) << c.i;
  }
  const auto empty = engine::FromJson<BossHuntConfig>(R"({"levelName":[],"scaleStats":[]})");
  for (const BossHuntConfig& config : {empty, BossHuntConfig{}}) {
    EXPECT_EQ(config.GetLevelName(0), kDefaultName);
    EXPECT_EQ(config.GetScaleStat(0), 100000);
  }
}

TEST(BossHuntConfigTest, RandomLevelNameComesFromTheLampLevelsGroup) {
  const auto hunt = engine::FromJson<BossHuntConfig>(
      R"({"levelNameTheoCapThanDen":[{"names":["Only0"]},{"names":["P","Q"]},{"names":[]},{"names":null},null,)"
      R"({"names":["Last"]}]})");
  EXPECT_EQ(hunt.RandomLevelNameForLampLevel(0), "Only0");
  EXPECT_EQ(hunt.RandomLevelNameForLampLevel(5), "Last");
  EXPECT_EQ(hunt.RandomLevelNameForLampLevel(99), "Last") << "clamped to the last group";
  // Groups 2, 3 and 4 are an empty list, null names and a null group; like -1, they fall to the
  // default name rather than to a neighbouring group.
  for (int32_t emptyGroup : {2, 3, 4, -1}) {
    EXPECT_EQ(hunt.RandomLevelNameForLampLevel(emptyGroup), kDefaultName) << emptyGroup;
  }
  EXPECT_EQ(BossHuntConfig{}.RandomLevelNameForLampLevel(0), kDefaultName);

  std::set<std::string> seen;
  // Group 1 has two names; if both are equally likely, 200 draws miss one with a chance of 2 /
  // 2^200, so the check is stable in practice.
  for (int draw = 0; draw < 200; ++draw) seen.insert(*hunt.RandomLevelNameForLampLevel(1));
  EXPECT_EQ(seen, (std::set<std::string>{"P", "Q"}));
}

// ---- Milestone passes -------------------------------------------------------------

TEST(GrownUpConfigTest, MilestoneLookupsClampAndFallBack) {
  const auto pass = engine::FromJson<GrownUpConfig>(
      R"({"target":[5,10],"param":[],"bossName":["Z1","Z2"],)"
      R"("rewards":{"Free":[{"Gold":1},{"Gold":2}],"Vip":[],"Super":null}})");
  struct Case {
    // Index 7 clamps to the last milestone, but -1 gives 0 and the default name instead of the
    // first; param is empty, so 0 comes back throughout.
    int32_t i;
    int64_t target;
    Text boss;
  } cases[] = {{0, 5, "Z1"}, {1, 10, "Z2"}, {7, 10, "Z2"}, {-1, 0, kDefaultName}};
  for (const auto& c : cases) {
    EXPECT_EQ(pass.GetTarget(c.i), c.target) << c.i;
    EXPECT_EQ(pass.GetParam(c.i), 0) << c.i;
    EXPECT_EQ(pass.GetBossName(c.i), c.boss) << c.i;
  }
  EXPECT_EQ(GrownUpConfig{}.GetTarget(0), 0);
  EXPECT_EQ(GrownUpConfig{}.GetBossName(0), kDefaultName);

  struct RewardCase {
    const char* tier;
    int32_t i;
    int64_t gold;  // -1: no reward
  } rewards[] = {
      {"Free", 0, 1}, {"Free", 1, 2}, {"Free", 5, 2}, {"Free", -1, -1},
      {"Vip", 0, -1},       // empty list
      {"Super", 0, -1},     // null list
      {"Platinum", 0, -1},  // a tier the pass lacks
  };
  for (const auto& c : rewards) {
    const Ref<CardReward> reward = pass.GetReward(c.tier, c.i);
    EXPECT_EQ(reward ? reward->GetGold() : -1, c.gold) << c.tier << " " << c.i;
  }
  EXPECT_EQ(GrownUpConfig{}.GetReward("Free", 0), nullptr);
}

// ---- Zombie index -------------------------------------------------------------------

TEST(ZomDexConfigTest, LookupsOfCodes) {
  const auto dex = engine::FromJson<ZomDexConfig>(
      R"({"zomCodeNames":{"Zom1":1,"Boss1":2,"Odd":3},"realCodename":{"Zom1_elite":"Zom1","Ghost":null}})");
  struct Case {
    const char* code;
    // has and hasReal look in separate maps: Zom1_elite has a real codename but is not itself a
    // zombie entry. Ghost's null value counts as present, so HasRealCodename is true while
    // GetRealCodename gives nothing.
    bool has, boss, hasReal;
    Text real;
  } cases[] = {
      {"Zom1", true, false, false, std::nullopt},     {"Boss1", true, true, false, std::nullopt},
      {"Odd", true, false, false, std::nullopt},      {"Zom1_elite", false, false, true, "Zom1"},
      {"Ghost", false, false, true, std::nullopt},    {"Nobody", false, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(dex.HasZombie(c.code), c.has);
    EXPECT_EQ(dex.IsBoss(c.code), c.boss);
    EXPECT_EQ(dex.HasRealCodename(c.code), c.hasReal);
    EXPECT_EQ(dex.GetRealCodename(c.code), c.real);
  }
  const ZomDexConfig none;
  EXPECT_FALSE(none.HasZombie("Zom1"));
  EXPECT_FALSE(none.IsBoss("Boss1"));
  EXPECT_FALSE(none.HasRealCodename("Zom1_elite"));
  EXPECT_EQ(none.GetRealCodename("Zom1_elite"), std::nullopt);
}

}  // namespace
