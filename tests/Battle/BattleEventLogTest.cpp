#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Battle/BattleEventLog.h"
#include "Engine/Runtime.h"

namespace {

// FNV-1a, one byte at a time, over the bytes of each field (low byte first)
// in the record's order: what the log's hash is defined as.
struct PlainHash {
  uint64_t value = 1469598103934665603ull;
  void Add(uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      value ^= (bits >> (8 * i)) & 0xFF;
      value *= 1099511628211ull;
    }
  }
  void Add(int32_t frame, const BattleEvent& e) {
    Add(static_cast<uint32_t>(frame), 4);
    Add(static_cast<uint8_t>(e.kind), 1);
    Add(static_cast<uint32_t>(e.unit), 4);
    Add(static_cast<uint32_t>(e.team), 4);
    Add(static_cast<uint64_t>(e.a), 8);
    Add(static_cast<uint64_t>(e.b), 8);
    Add(std::bit_cast<uint32_t>(e.x), 4);
    Add(std::bit_cast<uint32_t>(e.y), 4);
  }
};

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

TEST(BattleEventLogTest, TheHashIsByteWiseFnv1aOverEveryField) {
  // Records with every field zero, every byte set, zero runs at the start,
  // the middle and the end, negative numbers and odd floats.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BattleEvent records[] = {
      {0, BattleEventKind::StateChanged, 0, 0, 0, 0, 0.f, 0.f},
      {0, BattleEventKind::Hit, 1234, 1, 7, 1, 0.f, 0.f},
      {0, BattleEventKind::DamageNumber, 1234, 1, 7, 0, 12.5f, -3.25f},
      {0, BattleEventKind::PetHidden, -1, -2, INT64_MIN, -1, -0.f, nan},
      {0, BattleEventKind::Died, 0x01010101, 0x7F7F7F7F, 0x0101010101010101, 0x00FF00FF00FF00FF, 1e-40f, 3e38f},
      {0, BattleEventKind::UnitSpawned, 0, 0, 0, 0, 0.f, 1.f},
      {0, BattleEventKind::StateChanged, 0, 0, 0, 256, 0.f, 0.f},
  };
  // At frame 0 (no runtime: the frame's bytes are zero) and at frames whose
  // low byte is zero or not.
  BattleEventLog early;
  PlainHash expectEarly;
  for (const BattleEvent& e : records) {
    early.Publish(e);
    expectEarly.Add(0, e);
  }
  EXPECT_EQ(early.hash(), expectEarly.value);

  engine::Runtime runtime;
  BattleEventLog log;
  PlainHash expect;
  for (int32_t frame : {1, 256, 0x12345}) {
    while (log.frame() < frame) runtime.Step(1.0 / 60);
    ASSERT_EQ(log.frame(), frame);
    for (const BattleEvent& e : records) {
      log.Publish(e);
      expect.Add(frame, e);
    }
  }
  EXPECT_EQ(log.hash(), expect.value);
}

}  // namespace
