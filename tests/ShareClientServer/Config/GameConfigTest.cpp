/*
 * Checks two kinds of configuration lookup with tables of inputs and expected results: the
 * experience curve and the chapter rewards. The curve tests build their config in memory, while
 * the reward tests share a fixture that parses a small JSON document anew for each test. Both
 * concentrate on inputs outside the tables, where a lookup has to clamp, saturate or answer zero
 * instead of reading past the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ChapterConfig.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/GameConstants.h"

namespace {

GameConfig WithLevelExp(std::vector<int64_t> exp) {
  GameConfig game;
  game.LevelExp = NewList<int64_t>(std::move(exp));
  return game;
}

TEST(GameConfigTest, ExpToReachLevelSkipsEntryZeroAndStopsAtTheTable) {
  // Costs add up from entry 1, so level 2 needs 10 + 20 = 30. The 999 in entry 0 is there to spoil
  // the sums if that entry were ever counted.
  const GameConfig game = WithLevelExp({999, 10, 20, 30});
  struct Case {
    int32_t level;
    int64_t exp;
  } cases[] = {{INT32_MIN, 0}, {-1, 0}, {0, 0}, {1, 10}, {2, 30}, {3, 60},
               // Past the table: the entries there are, never a read beyond it.
               {4, 60}, {INT32_MAX, 60}};
  for (const auto& c : cases) EXPECT_EQ(game.ExpToReachLevel(c.level), c.exp) << "level " << c.level;

  EXPECT_EQ(GameConfig{}.ExpToReachLevel(3), 0) << "no table";
  EXPECT_EQ(WithLevelExp({5}).ExpToReachLevel(1), 0) << "only the unused entry";
  // INT64_MAX + 5 does not fit, so the total stays at INT64_MAX instead of wrapping to a negative
  // number.
  EXPECT_EQ(WithLevelExp({0, INT64_MAX, 5}).ExpToReachLevel(2), INT64_MAX) << "saturates";
}

TEST(GameConfigTest, LevelForExpIsTheFirstLevelNotYetReached) {
  // The answer is the first level whose total cost is above the experience: 29 is below the 30
  // that level 2 needs and gives 2, while exactly 30 moves on to 3.
  const GameConfig game = WithLevelExp({999, 10, 20, 30});
  struct Case {
    int64_t exp;
    int32_t level;
  } cases[] = {{INT64_MIN, 1}, {0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3},
               {60, 4},  // every level reached: the table length
               {INT64_MAX, 4}};
  for (const auto& c : cases) EXPECT_EQ(game.LevelForExp(c.exp), c.level) << "exp " << c.exp;

  EXPECT_EQ(GameConfig{}.LevelForExp(5), 0);
  EXPECT_EQ(WithLevelExp({7}).LevelForExp(0), 1);
  EXPECT_EQ(WithLevelExp({0, INT64_MAX, INT64_MAX}).LevelForExp(INT64_MAX - 1), 1);
}

// Two chapters; chapter 2's second level is a marked one.
class ChapterRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Joining the constant to the name keeps the marked level in step with the marker's text.
    const std::string marked = "L2_" + std::string(consts::ChapterRewardDoubleMarker);
    // Big holds 2^62, because doubling it gives 2^63, one more than INT64_MAX.
    const std::string json =
        R"({"Chapters":{")" + CauHinhChapters::ChapterKey(1) + R"(":{"Levels":["L1_1",null]},")" +
        CauHinhChapters::ChapterKey(2) + R"(":{"Levels":["L2_1",")" + marked + R"("]}},)" +
        R"("Rewards":{"Gold":[100,200],"Gem":[],"Exp":null,"Big":[4611686018427387904]}})";
    chapters = engine::FromJson<CauHinhChapters>(json);
  }
  CauHinhChapters chapters;
};

TEST_F(ChapterRewardTest, AmountByChapterDoubledOnMarkedLevels) {
  // Chapters count from 1 and level indexes from 0. The chapter picks the amount, then the level's
  // name decides on doubling: Gold for chapter 2 is 200, and index 1 there makes it 400.
  struct Case {
    const char* key;
    int64_t chapter;
    int32_t levelIndex;
    int64_t amount;
  } cases[] = {
      {"Gold", 1, 0, 100},
      {"Gold", 1, 1, 100},    // level without a name
      {"Gold", 2, 0, 200},
      {"Gold", 2, 1, 400},    // marked level
      {"Gold", 2, 2, 200},    // level index past the chapter's levels
      {"Gold", 2, -1, 200},   // negative level index
      {"Gold", 3, 1, 200},    // chapter past the table: last entry, no chapter config
      {"Gold", 0, 0, 0},      // no chapter 0
      {"Gold", -5, 1, 0},
      {"Gold", INT64_MIN, 0, 0},
      {"Gem", 1, 0, 0},       // empty list
      {"Exp", 1, 0, 0},       // null list
      {"Coin", 1, 0, 0},      // unknown key
      {"Big", 2, 1, INT64_MAX},  // doubling saturates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chapters.GetChapterReward(c.key, c.chapter, c.levelIndex), c.amount)
        << c.key << " chapter " << c.chapter << " level " << c.levelIndex;
  }
  EXPECT_EQ(CauHinhChapters{}.GetChapterReward("Gold", 1, 0), 0) << "no reward table";
}

TEST_F(ChapterRewardTest, ChapterKeyFindsTheChapter) {
  EXPECT_EQ(CauHinhChapters::ChapterKey(12), std::string(consts::ChapterKeyPrefix) + "12");
  ASSERT_NE(chapters.GetChapter(2), nullptr);
  EXPECT_EQ(*chapters.GetChapter(2)->Levels->at(0), "L2_1");
  EXPECT_EQ(chapters.GetChapter(3), nullptr);
  EXPECT_EQ(CauHinhChapters{}.GetChapter(1), nullptr);
}

}  // namespace
