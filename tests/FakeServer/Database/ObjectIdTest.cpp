// Row ids and player numbers: their shape, uniqueness under a frozen clock,
// the 64-bit wrap-around of player numbers and the injectable random source.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/ObjectId.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

using engine::DateTime;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Freezes the clock at a time later than any earlier test's, so that ids
// made before do not push this test's ticks; seeds the random source.
class ObjectIdTest : public ::testing::Test {
 protected:
  ObjectIdTest() : clock_(NextStart()) { ObjectId::Seed(12345); }
  ~ObjectIdTest() override { ObjectId::SetGenerator({}); }

  static DateTime NextStart() {
    static int test = 0;
    return DateTime(2035, 1, 1).AddDays(30.0 * test++);  // a test moves its clock on by a few days at most
  }

  struct Parts {
    int64_t ticks = -1;
    std::string suffix;
  };
  static Parts Split(const std::string& id) {
    const std::size_t sep = id.find(consts::ObjectIdSeparator);
    EXPECT_NE(sep, std::string::npos) << id;
    if (sep == std::string::npos) return {};
    return {std::stoll(id.substr(0, sep)), id.substr(sep + consts::ObjectIdSeparator.size())};
  }
  static bool IsLowerHex4(const std::string& s) {
    if (s.size() != 4) return false;
    for (char c : s) {
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
  }

  TimeUtils::FrozenClock clock_;
};

TEST_F(ObjectIdTest, IdIsTicksSeparatorAndFourHexDigits) {
  const std::string id = ObjectId::NewId();
  const Parts parts = Split(id);
  EXPECT_EQ(parts.ticks, clock_.Now().Ticks()) << id;
  EXPECT_TRUE(IsLowerHex4(parts.suffix)) << id;
  EXPECT_EQ(ObjectId::IdFromTicks(638712345678901234, "00af"), "638712345678901234" + std::string(consts::ObjectIdSeparator) + "00af");

  ObjectId::ScopedGenerator fixed([] { return uint64_t{0x1234'5678'9abc'def0}; });
  clock_.Advance(engine::TimeSpan::FromSeconds(1));
  EXPECT_EQ(Split(ObjectId::NewId()).suffix, "def0") << "the random part comes from the installed source";
}

TEST_F(ObjectIdTest, HundredThousandIdsInOneTickNeverRepeat) {
  constexpr int kCount = 100'000;
  std::unordered_set<std::string> seen;
  seen.reserve(kCount);
  int64_t last = -1;
  for (int i = 0; i < kCount; ++i) {
    const std::string id = ObjectId::NewId();
    ASSERT_TRUE(seen.insert(id).second) << "repeated id " << id << " after " << i;
    const Parts parts = Split(id);
    ASSERT_GT(parts.ticks, last) << id;
    ASSERT_TRUE(IsLowerHex4(parts.suffix)) << id;
    last = parts.ticks;
  }
  EXPECT_EQ(last, clock_.Now().Ticks() + kCount - 1) << "a burst runs one tick per id ahead";
  // The random part is spread: 100k draws of 16 bits hit most values.
  std::unordered_set<std::string> suffixes;
  for (const auto& id : seen) suffixes.insert(Split(id).suffix);
  EXPECT_GT(suffixes.size(), 50'000u);
}

TEST_F(ObjectIdTest, UniqueWhenTheClockGoesBackAndAcrossThreads) {
  std::unordered_set<std::string> seen;
  const std::string first = ObjectId::NewId();
  seen.insert(first);
  clock_.Set(clock_.Now().AddDays(-400));
  const std::string later = ObjectId::NewId();
  EXPECT_TRUE(seen.insert(later).second);
  EXPECT_EQ(Split(later).ticks, Split(first).ticks + 1);
  EXPECT_GT(ObjectId::NewGid(), 0);

  constexpr int kThreads = 4, kEach = 5'000;
  std::vector<std::vector<std::string>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kEach; ++i) made[t].push_back(ObjectId::NewId());
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& ids : made) {
    for (const auto& id : ids) ASSERT_TRUE(seen.insert(id).second) << id;
  }
}

TEST_F(ObjectIdTest, GidWrapsInSixtyFourBitsAndIsAlwaysPositive) {
  // t with t * 1000 == 2^63 (mod 2^64): the wrapped value is INT64_MIN.
  constexpr int64_t kToMin = 0x1000000000000000;
  // t with t * 1000 == -8 (mod 2^64): t * 1000 + 8 wraps to 0.
  constexpr int64_t kToMinus8 = 0x353F7CED916872B;
  const int64_t now = 638712345678901234;  // 2025
  struct Case {
    const char* name;
    int64_t ticks;
    int32_t draw;
    int64_t expected;
  } cases[] = {
      {"present day wraps negative", now, 999, 6'923'696'900'933'071'561},
      {"present day, another draw", now, 0, 6'923'696'900'933'072'560},
      {"small ticks", 5, 7, 5007},
      {"zero answers one", 0, 0, 1},
      {"wrap to zero answers one", kToMinus8, 8, 1},
      {"wrap to INT64_MIN answers INT64_MAX", kToMin, 0, kMax},
      {"just past INT64_MIN", kToMin, 1, kMax},
      {"largest ticks", kMax, 999, 1},  // kMax * 1000 == -1000 (mod 2^64)
      {"INT64_MIN ticks", kMin, 999, 999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ObjectId::GidFromTicks(c.ticks, c.draw), c.expected) << c.name;
  }
}

TEST_F(ObjectIdTest, NewGidIsTheRuleOfTheClockAndTheDraw) {
  ObjectId::ScopedGenerator fixed([] { return uint64_t{1'234'567}; });
  const int64_t ticks = clock_.Now().Ticks();
  EXPECT_EQ(ObjectId::NewGid(), ObjectId::GidFromTicks(ticks, 567));
  // The next one in the same tick moves one tick on: a different number.
  EXPECT_EQ(ObjectId::NewGid(), ObjectId::GidFromTicks(ticks + 1, 567));
}

TEST_F(ObjectIdTest, SeededSourceRepeatsItsDraws) {
  auto suffixes = [this] {
    ObjectId::Seed(99);
    clock_.Advance(engine::TimeSpan::FromDays(1));
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) out.push_back(Split(ObjectId::NewId()).suffix);
    out.push_back(std::to_string(ObjectId::NewGid() - ObjectId::GidFromTicks(clock_.Now().Ticks() + 5, 0)));
    return out;
  };
  const auto a = suffixes();
  const auto b = suffixes();
  EXPECT_EQ(a, b);
}

}  // namespace
