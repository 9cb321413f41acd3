/*
 * Checks that raising an event calls its listeners in the order they were added, even when one
 * removes itself or adds another during the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "Battle/UnitEvent.h"

namespace {

TEST(UnitEventTest, ListenersRunInOrderAndMayChangeTheListWhileRaised) {
  UnitEvent<int> event;
  std::string heard;
  // Declared before its listener, whose lambda reads the id by reference when raised, after Add
  // has returned it.
  int second = 0;
  const int first = event.Add([&](int v) { heard += "a" + std::to_string(v); });
  second = event.Add([&](int v) {
    heard += "b" + std::to_string(v);
    event.Remove(second);                                           // itself
    event.Add([&](int w) { heard += "c" + std::to_string(w); });  // hears the next raise
  });
  event.Add([&](int v) { heard += "d" + std::to_string(v); });
  event.Raise(1);
  EXPECT_EQ(heard, "a1b1d1");
  heard.clear();
  event.Raise(2);
  EXPECT_EQ(heard, "a2d2c2");
  EXPECT_TRUE(event.Remove(first));
  EXPECT_FALSE(event.Remove(first)) << "one registration, removed once";
  // The d listener and a single c remain.
  EXPECT_EQ(event.size(), 2u);
}

}  // namespace
