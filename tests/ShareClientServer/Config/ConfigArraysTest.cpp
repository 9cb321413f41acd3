/*
 * Pins three ways of indexing a configured list through ConfigArrays, then the level limit
 * ThanDenConfig derives from its tables. The first test runs one index through the three getters
 * side by side, so their differences at zero, at the end and below zero show in one row. The
 * second builds records by hand and reads MaxLevel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/Config/HomeConfigs.h"

namespace {

TEST(ConfigArraysTest, PerLevelAndClampedIndexing) {
  const ListRef<int64_t> three = NewList<int64_t>({10, 20, 30});
  const ListRef<int64_t> empty = NewList<int64_t>();
  const ListRef<int64_t> none;
  constexpr int64_t kNo = -99;
  struct Case {
    const char* what;
    const ListRef<int64_t>* list;
    int64_t index;
    int64_t perLevel, clamped, at;
  } cases[] = {
      {"level/index 0", &three, 0, kNo, 10, 10},
      {"first level", &three, 1, 10, 20, 20},
      {"last entry", &three, 3, 30, 30, kNo},
      {"past the end", &three, 4, 30, 30, kNo},
      {"far past the end", &three, INT64_MAX, 30, 30, kNo},
      {"negative", &three, -1, kNo, kNo, kNo},
      {"most negative", &three, INT64_MIN, kNo, kNo, kNo},
      {"empty list", &empty, 1, kNo, kNo, kNo},
      {"null list", &none, 1, kNo, kNo, kNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Levels count from 1, so level 3 is entry 2 (30) and level 4 clamps to it; level 0 has no
    // entry. Subtracting 1 from INT64_MIN would overflow, so the range has to be checked first.
    EXPECT_EQ(ConfigArrays::PerLevelOr(*c.list, c.index, kNo), c.perLevel);
    EXPECT_EQ(ConfigArrays::ClampedOr(*c.list, c.index, kNo), c.clamped);
    EXPECT_EQ(ConfigArrays::AtOr(*c.list, c.index, kNo), c.at);
  }
}

TEST(ConfigArraysTest, LampMaxLevelIsTheShorterPriceTable) {
  // A level needs both an experience and a coin entry: 3 and 2 entries give 2, and a null table
  // gives 0.
  struct Case {
    ListRef<int32_t> exp;
    ListRef<int64_t> coins;
    int32_t maxLevel;
  } cases[] = {
      {NewList<int32_t>({1, 2, 3}), NewList<int64_t>({1, 2}), 2},
      {NewList<int32_t>({1}), NewList<int64_t>({1, 2}), 1},
      {nullptr, NewList<int64_t>({1, 2}), 0},
      {NewList<int32_t>({1, 2}), nullptr, 0},
  };
  for (const auto& c : cases) {
    ThanDenConfig lamp;
    lamp.ExpByLevel = c.exp;
    lamp.CoinPerExpByLevel = c.coins;
    lamp.SecondUpgradeByLevel = NewList<int32_t>({1, 2, 3, 4});  // not part of the rule
    EXPECT_EQ(lamp.MaxLevel(), c.maxLevel);
  }
}

}  // namespace
