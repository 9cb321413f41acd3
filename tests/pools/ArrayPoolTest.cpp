/*
 * Checks a pool that rounds a wanted length up to a power of two and keeps released arrays,
 * contents included, on a separate stack for each length. A claimed array is an owning handle that
 * goes back through Release or when it leaves its scope, so the tests compare data pointers to see
 * which storage came back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pools/ArrayPool.h"

namespace {

// Element types of their own, so that each test starts from an empty pool.
struct Cell {
  int v;
};
struct Word {
  std::string text;
};

TEST(ArrayPoolTest, LengthsRoundUpToPowersOfTwo) {
  struct Case {
    long long minimum;
    size_t length;
  } cases[] = {{100, 128}, {128, 128}, {129, 256}, {0, 1}, {1, 1}, {-5, 1}, {2, 2}, {3, 4}, {1000, 1024}};
  for (const auto& c : cases) {
    auto array = ArrayPool<Cell>::Claim(c.minimum);
    EXPECT_EQ(array.size(), c.length) << "minimum " << c.minimum;
  }
  try {
    ArrayPool<Cell>::Claim((1LL << 29) + 1);
    ADD_FAILURE() << "a minimum above 2^29 is refused";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Too high minimum length");
  }
}

TEST(ArrayPoolTest, AReleasedArrayComesBackWithItsContents) {
  auto array = ArrayPool<Word>::Claim(128);
  Word* data = array.data();
  array[0].text = "kept";
  array[127].text = "last";
  ArrayPool<Word>::Release(std::move(array));
  ArrayPool<Word>::Release(std::move(array));  // already released: nothing
  // Index 7 is the stack for length 2^7 = 128. A count of 1 shows that the second Release queued
  // nothing.
  EXPECT_EQ(ArrayPool<Word>::idleCount(7), 1u);
  // 65 is the smallest minimum that still rounds up to 128; 64 stays 64 and is claimed from
  // another stack below.
  for (const long long minimum : {65LL, 100LL, 128LL}) {
    auto again = ArrayPool<Word>::Claim(minimum);
    EXPECT_EQ(again.data(), data) << "minimum " << minimum;
    EXPECT_EQ(again[0].text, "kept");
    EXPECT_EQ(again[127].text, "last");
  }  // each goes back as it leaves the scope
  auto smaller = ArrayPool<Word>::Claim(64);
  EXPECT_NE(smaller.data(), data) << "another length, another stack";
  auto held = ArrayPool<Word>::Claim(128);
  auto second = ArrayPool<Word>::Claim(128);
  EXPECT_NE(second.data(), held.data()) << "one array, one owner";
}

}  // namespace
