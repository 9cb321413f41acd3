/*
 * Pins the random generator to fixed results and checks the bounds of what it draws. Raw 32-bit
 * output is compared with known words and a named stream with exact numbers, so a change in how a
 * seed, a name or a draw becomes a result shows up as a failure. Each Rng carries its own state: a
 * draw moves only that generator, and the order of calls decides the values.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "Engine/Random.h"
#include "Engine/Rng.h"

namespace {

using engine::Random;
using engine::Rng;

TEST(RngTest, MatchesTheReferenceGeneratorBitForBit) {
  // The PCG32 reference demo: seed 42 on sequence 54.
  Rng rng(42, 54);
  const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  std::vector<uint32_t> got;
  for (size_t i = 0; i < expected.size(); ++i) got.push_back(rng.NextU32());
  EXPECT_EQ(got, expected);
}

TEST(RngTest, NamedStreamsGiveFixedSequencesOfTheirOwn) {
  // These numbers are what a battle seed produces; a change here changes
  // every recorded battle.
  Rng waves = Random::Stream(7, "waves");
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(waves.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{6, 93, 0, 33, 69}));
  // The floats and the point go on from where the five integers left the stream, so the number and
  // order of draws above must stay as they are.
  EXPECT_FLOAT_EQ(waves.Range(-1.f, 1.f), -0.40980345f);
  EXPECT_FLOAT_EQ(waves.Range(-1.f, 1.f), -0.127046943f);
  EXPECT_FLOAT_EQ(waves.Range(-1.f, 1.f), 0.184501052f);
  const glm::vec2 p = waves.InsideUnitCircle();
  EXPECT_FLOAT_EQ(p.x, 0.176603913f);
  EXPECT_FLOAT_EQ(p.y, 0.916852713f);

  // Drawing from other streams of the same seed leaves this one as it was.
  Rng again = Random::Stream(7, "waves");
  Rng drops = Random::Stream(7, "drops");
  Rng presentation = Random::Presentation();
  for (int i = 0; i < 1000; ++i) {
    drops.NextU32();
    presentation.NextU32();
  }
  EXPECT_EQ(again.Range(0, 100), 6);

  // Other names or seeds give other sequences.
  auto first8 = [](Rng r) {
    std::vector<uint32_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(r.NextU32());
    return v;
  };
  const auto base = first8(Random::Stream(7, "waves"));
  EXPECT_NE(first8(Random::Stream(7, "drops")), base);
  EXPECT_NE(first8(Random::Stream(8, "waves")), base);
  EXPECT_NE(first8(Random::Stream(7, "wave")), base);
}

TEST(RngTest, SavedStateContinuesTheSameSequence) {
  Rng rng = Random::Stream(99, "battle");
  for (int i = 0; i < 17; ++i) rng.NextU32();
  const Rng::State saved = rng.state();
  std::vector<uint32_t> after;
  for (int i = 0; i < 5; ++i) after.push_back(rng.NextU32());
  Rng restored;
  restored.setState(saved);
  for (uint32_t v : after) EXPECT_EQ(restored.NextU32(), v);

  // An even increment is no stream: refused, the state kept.
  const Rng::State before = restored.state();
  // 4 is the even increment. The refusal has to come before any field is written, or the
  // comparison below would find 123 in the state.
  EXPECT_THROW(restored.setState({123, 4}), std::invalid_argument);
  EXPECT_EQ(restored.state(), before);
}

TEST(RngTest, DistributionsStayInTheirRanges) {
  Rng rng(1, 2);
  struct Case {
    int lo, hi;
  } cases[] = {{0, 1}, {0, 7}, {-3, 4}, {-2147483647 - 1, 2147483647}, {5, 5}, {9, 2}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.Range(c.lo, c.hi);
      if (c.hi <= c.lo) {
        ASSERT_EQ(v, c.lo) << "an empty range answers its minimum";
      } else {
        ASSERT_GE(v, c.lo);
        ASSERT_LT(v, c.hi);
      }
      seen.insert(v);
    }
    // Widened before subtracting, as the full int range would overflow. Spans of 1 and 7 qualify,
    // and 2000 draws are ample to meet all seven values.
    if (c.hi > c.lo && static_cast<int64_t>(c.hi) - c.lo <= 7) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo)) << "every value of a small range comes up";
    }
  }
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float f = rng.Range(2.f, 3.f);
    ASSERT_GE(f, 2.f);
    // A float range may reach its upper bound, while the integer one stops short of it.
    ASSERT_LE(f, 3.f);
    lo = std::min(lo, rng.value());
    hi = std::max(hi, rng.value());
    const glm::vec2 p = rng.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
    const glm::vec3 q = rng.InsideUnitSphere();
    ASSERT_LE(q.x * q.x + q.y * q.y + q.z * q.z, 1.f);
    const double d = rng.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // With 20000 draws the chance of none falling below 0.001 is about 2 in a billion, and the fixed
  // seed makes the outcome repeat.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(rng.Range(4.f, 4.f), 4.f);
  EXPECT_EQ(rng.Below(0), 0u);
}

}  // namespace
