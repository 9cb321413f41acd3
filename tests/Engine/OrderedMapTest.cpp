/*
 * Checks that OrderedMap iterates in insertion order while lookups by key stay correct through
 * edits, erases, copies, moves and a JSON round trip. Most order checks flatten the map into a key
 * list and compare it with a literal one; the large integer map is walked directly instead. Each
 * test builds its own maps, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Json.h"
#include "Engine/OrderedMap.h"

namespace {

using engine::OrderedMap;
using Map = OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& m) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  return keys;
}

using Keys_ = std::vector<std::string>;

TEST(OrderedMap, KeepsInsertionOrderThroughEditsAndErase) {
  Map m;
  m["c"] = 1;
  m["a"] = 2;
  m.insert_or_assign("b", 3);
  m["a"] = 20;                 // existing key: value changes, position stays
  m.insert_or_assign("c", 10);
  // The key exists, so 99 is dropped and "b" still holds 3 below.
  EXPECT_FALSE(m.try_emplace("b", 99).second);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Keys(m), (Keys_{"c", "a", "b"}));
  EXPECT_EQ(m.at("a"), 20);
  EXPECT_EQ(m.at("b"), 3);

  EXPECT_EQ(m.erase("c"), 1u);
  EXPECT_EQ(m.erase("missing"), 0u);
  m["c"] = 5;  // re-inserted keys go to the end
  EXPECT_EQ(Keys(m), (Keys_{"a", "b", "c"}));
  EXPECT_EQ(m.size(), 3u);

  // operator[] of a new key inserts a default at the end.
  EXPECT_EQ(m["z"], 0);
  EXPECT_EQ(m.back().first, "z");
}

TEST(OrderedMap, LookupStaysRightAfterErasingFromTheMiddle) {
  OrderedMap<int, int> m;
  for (int i = 0; i < 1000; ++i) m[i * 7] = i;
  // Drops i = 0, 3, ..., 999: 334 entries go and 666 stay, with gaps throughout the sequence.
  for (int i = 0; i < 1000; i += 3) m.erase(i * 7);
  for (int i = 0; i < 1000; ++i) {
    auto it = m.find(i * 7);
    if (i % 3 == 0) {
      EXPECT_EQ(it, m.end());
    } else {
      // ASSERT rather than EXPECT, since the next lines dereference the iterator.
      ASSERT_NE(it, m.end());
      EXPECT_EQ(it->first, i * 7);
      EXPECT_EQ(it->second, i);
    }
  }
  // Order of the rest is unchanged.
  int previous = -1;
  for (const auto& [k, v] : m) {
    // Values went in ascending, so strictly rising values prove the survivors kept their order.
    EXPECT_GT(v, previous);
    previous = v;
  }
  // erase(iterator) answers the entry that followed.
  auto next = m.erase(m.find(7));
  // Key 7 is i = 1; i = 2 was not a multiple of 3, so 14 follows it.
  EXPECT_EQ(next->first, 14);
}

TEST(OrderedMap, LookupByStringViewAndMissingKeys) {
  Map m{{"ATK", 1}, {"HP", 2}};
  constexpr std::string_view hp = "HP";
  // A string_view does not convert implicitly to std::string, so this compiles only if lookup
  // accepts other key types.
  EXPECT_TRUE(m.contains(hp));
  EXPECT_FALSE(m.contains("DEF"));
  EXPECT_EQ(m.find(hp)->second, 2);
  EXPECT_EQ(m.find("nope"), m.end());
  EXPECT_EQ(m.count("ATK"), 1u);
  EXPECT_THROW((void)m.at("DEF"), std::out_of_range);
  const Map& cm = m;
  EXPECT_EQ(cm.at(hp), 2);
}

TEST(OrderedMap, CopiesAreIndependentAndEqualityFollowsOrder) {
  Map a{{"x", 1}, {"y", 2}};
  Map b = a;
  b["x"] = 5;
  b.erase("y");
  EXPECT_EQ(a.at("x"), 1);
  EXPECT_TRUE(a.contains("y"));
  EXPECT_EQ(b.find("y"), b.end());

  EXPECT_EQ(a, (Map{{"x", 1}, {"y", 2}}));
  EXPECT_NE(a, (Map{{"y", 2}, {"x", 1}}));  // same entries, other order
  EXPECT_NE(a, (Map{{"x", 1}}));

  Map moved = std::move(a);
  EXPECT_EQ(moved.at("y"), 2);
  moved["w"] = 3;
  EXPECT_EQ(Keys(moved), (Keys_{"x", "y", "w"}));
  a = moved;  // assigning to a moved-from map works
  EXPECT_EQ(a, moved);
  a.clear();
  EXPECT_TRUE(a.empty());
  EXPECT_FALSE(a.contains("x"));
}

TEST(OrderedMap, JsonKeepsOrderAcrossEraseAndReinsert) {
  Map m{{"b", 1}, {"a", 2}, {"c", 3}};
  m.erase("b");
  m["b"] = 4;
  const std::string text = engine::ToJson(m);
  // Erasing "b" leaves a, c; setting it again appends it with 4.
  EXPECT_EQ(text, R"({"a":2,"c":3,"b":4})");
  const auto back = engine::FromJson<Map>(text);
  // Equality depends on order, so this also fails if parsing reorders the keys.
  EXPECT_EQ(back, m);
  EXPECT_EQ(Keys(back), (Keys_{"a", "c", "b"}));
}

}  // namespace
