/*
 * Checks the pity counters kept per player and name, and the arithmetic that turns a drop rate
 * into a draw threshold. The counter test needs the database component, which it makes on the
 * fixture's in-memory store; the other two run without a fixture, one to see what the calls answer
 * when no database exists. Counters are read back through Get rather than from the object Save
 * answered, so the checks see what was stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/Database/TestDatabase.h"

namespace {

TEST_F(DatabaseTest, PityCountersAreKeptPerPlayerAndName) {
  MakeDatabase();
  EXPECT_EQ(TichLuyUI::Get(1, "LampEpic"), nullptr);

  Ref<TichLuyData> saved = TichLuyUI::Save(1, "LampEpic", 3, 40, 2500);
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(saved->ID.has_value());
  EXPECT_EQ(saved->GID, 1);
  Ref<TichLuyData> found = TichLuyUI::Get(1, "LampEpic");  // right after the first save: through the index
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ID, saved->ID);
  EXPECT_EQ((std::vector<int32_t>{found->CurValue, found->MaxValue, found->Rate}), (std::vector<int32_t>{3, 40, 2500}));

  TichLuyUI::Save(1, "LampRare", 9, 10, 10000);
  TichLuyUI::Save(2, "LampEpic", 1, 2, 3);
  Ref<TichLuyData> again = TichLuyUI::Save(1, "LampEpic", 4, 40, 2500);
  EXPECT_EQ(again->ID, saved->ID) << "updated, not made twice";
  EXPECT_EQ(TichLuyUI::Get(1, "LampEpic")->CurValue, 4);
  EXPECT_EQ(TichLuyUI::Get(1, "LampRare")->CurValue, 9) << "another name is left alone";
  EXPECT_EQ(TichLuyUI::Get(2, "LampEpic")->CurValue, 1) << "another player is left alone";
  EXPECT_EQ((*FakeServerDataBase::CurrentTables())[TableId::TichLuyData].size(), 3u);

  // Answers are copies.
  TichLuyUI::Get(1, "LampEpic")->CurValue = 99;
  saved->CurValue = 99;
  EXPECT_EQ(TichLuyUI::Get(1, "LampEpic")->CurValue, 4);
}

TEST(PityCounterNoDatabaseTest, EveryOperationAnswersNothing) {
  // The database is reached through a shared static pointer, so this holds only if no earlier test
  // in the process left one alive.
  ASSERT_EQ(FakeServerDataBase::instance, nullptr);
  EXPECT_EQ(TichLuyUI::Get(1, "x"), nullptr);
  EXPECT_EQ(TichLuyUI::Save(1, "x", 1, 2, 3), nullptr);
}

TEST(PityThresholdTest, ThresholdsLieWithinTenPercentOfTheExpectedInterval) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The threshold is 100 / rate, shifted by k percent and rounded, but at least 1. Rate 2.5 with k
  // = -10 gives 40 * 0.9 = 36; rate 100 with k = -10 gives 0.9, which becomes 1.
  struct Case {
    float rate;
    int32_t k;
    int32_t threshold;
  } cases[] = {
      {10.f, -10, 9},    {10.f, 0, 10},      {10.f, 10, 11},     {2.5f, -10, 36},  {2.5f, 10, 44},
      {100.f, -10, 1},   {100.f, 10, 1},     {50.f, 5, 2},       // 2.1 rounds to 2
      {40.f, 0, 2},      // 2.5: a tie goes to the even one
      {8.f, 0, 12},      // 12.5 -> 12
      {1e-6f, 0, 100000000}, {1e-30f, 0, kMax},  // a tiny rate saturates instead of overflowing
      {std::numeric_limits<float>::denorm_min(), 10, kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TichLuyUI::ThresholdFor(c.rate, c.k), c.threshold) << c.rate << " k=" << c.k;
    std::vector<std::pair<int32_t, int32_t>> asked;
    const int32_t drawn = TichLuyUI::RollThreshold(c.rate, [&](int32_t a, int32_t b) {
      asked.emplace_back(a, b);
      return c.k;
    });
    EXPECT_EQ(drawn, c.threshold);
    // One draw is asked for, with bounds -10 and 11; the k values above stop at 10, one short of
    // the second bound.
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{-10, 11}}));
  }
  // No rate: 0, and nothing is drawn.
  for (float rate : {0.f, -5.f, std::nanf("")}) {
    // NaN compares false with every number, so a plain "rate <= 0" test would not catch it.
    int draws = 0;
    EXPECT_EQ(TichLuyUI::RollThreshold(rate, [&](int32_t, int32_t) { return ++draws; }), 0) << rate;
    EXPECT_EQ(draws, 0);
  }
}

}  // namespace
