#include <gtest/gtest.h>

#include "Battle/BattleEventLog.h"

namespace {

TEST(BattleEventLogTest, TheRingKeepsTheLastRecordsAndTheHashCoversThemAll) {
  BattleEventLog small(4), large(100);
  for (int i = 0; i < 10; ++i) {
    small.Publish(BattleEventKind::Hit, i, 1, i * 10);
    large.Publish(BattleEventKind::Hit, i, 1, i * 10);
  }
  EXPECT_EQ(small.count(), 10u);
  EXPECT_EQ(small.hash(), large.hash()) << "what is kept does not change the hash";
  const std::vector<BattleEvent> kept = small.Since(0);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept.front().unit, 6);
  EXPECT_EQ(small.Since(8).size(), 2u);
  EXPECT_EQ(large.Since(3).front().a, 30);

  BattleEventLog other(100);
  for (int i = 0; i < 10; ++i) other.Publish(BattleEventKind::Hit, i, 1, i == 7 ? 71 : i * 10);
  EXPECT_NE(other.hash(), large.hash()) << "one field differs, the hash differs";
  small.SetCapacity(8);
  EXPECT_TRUE(small.Since(0).empty()) << "a new ring forgets what it kept";
  small.Publish(BattleEventKind::Killed);
  EXPECT_EQ(small.Since(0).size(), 1u);
  // Round the new ring more than once: the last 8 records, oldest first.
  for (int i = 0; i < 20; ++i) small.Publish(BattleEventKind::Hit, i);
  const std::vector<BattleEvent> after = small.Since(0);
  ASSERT_EQ(after.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)].unit, 12 + i);
}

}  // namespace
