/*
 * Checks a pool of vectors that threads may share: lists come back empty but with their storage,
 * the last one released first. Ownership sits in a movable handle, which returns its list through
 * Release, on destruction or when another handle is assigned over it, and a list must go back just
 * once whichever way is taken.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "pools/ListPool.h"

namespace {

// Element types of their own, so that each test starts from an empty pool.
struct Order {
  int n;
};
struct Capacity {
  int n;
};
struct Shared {
  int owner;
};

TEST(ListPoolTest, ReleasedListsComeBackEmptyLastInFirstOut) {
  auto a = ListPool<Order>::Claim();
  auto b = ListPool<Order>::Claim();
  ASSERT_NE(a.get(), b.get());
  a->push_back({1});
  b->push_back({2});
  // The addresses are read before Release, since the handles hold nothing afterwards.
  std::vector<Order>* first = a.get();
  std::vector<Order>* second = b.get();
  ListPool<Order>::Release(std::move(a));
  ListPool<Order>::Release(std::move(b));
  EXPECT_FALSE(a) << "a released handle holds nothing";
  EXPECT_EQ(ListPool<Order>::idleCount(), 2u);

  auto c = ListPool<Order>::Claim();
  auto d = ListPool<Order>::Claim();
  EXPECT_EQ(c.get(), second) << "released A, B: claimed B first";
  EXPECT_EQ(d.get(), first);
  EXPECT_TRUE(c->empty());
  EXPECT_TRUE(d->empty());
}

TEST(ListPoolTest, AListKeepsItsCapacityAndCannotBeReturnedTwice) {
  std::vector<Capacity>* list = nullptr;
  {
    auto held = ListPool<Capacity>::Claim();
    held->resize(500);
    list = held.get();
    ListPool<Capacity>::Release(std::move(held));
    ListPool<Capacity>::Release(std::move(held));  // already released: nothing
  }  // and going out of scope releases nothing more
  EXPECT_EQ(ListPool<Capacity>::idleCount(), 1u);
  auto again = ListPool<Capacity>::Claim();
  EXPECT_EQ(again.get(), list);
  EXPECT_GE(again->capacity(), 500u);
  // The only idle list is held by again, so this claim has to make a new one and leaves none idle.
  auto other = ListPool<Capacity>::Claim();
  EXPECT_NE(other.get(), again.get()) << "one list, one owner";
  {
    auto scoped = ListPool<Capacity>::Claim();
    scoped->push_back({3});
  }
  EXPECT_EQ(ListPool<Capacity>::idleCount(), 1u) << "a handle that goes out of scope returns its list";
  // Moving a handle moves the ownership; assigning over one returns its list.
  auto moved = std::move(other);
  EXPECT_FALSE(other);
  // Claim takes the one idle list, which brings the count to 0; the assignment then gives back the
  // list that moved held until now, so the count is 1 again.
  moved = ListPool<Capacity>::Claim();
  EXPECT_EQ(ListPool<Capacity>::idleCount(), 1u);
}

TEST(ListPoolTest, ThreadsClaimAndReleaseWithoutSharingAList) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  std::atomic<int> faults{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &faults] {
      for (int round = 0; round < kRounds; ++round) {
        auto list = ListPool<Shared>::Claim();
        if (!list->empty()) ++faults;
        // Filled and checked while held: another owner would change it.
        for (int k = 0; k < 4; ++k) list->push_back({t});
        // Yielding while the list is held gives other threads a chance to run, so that a list with
        // two owners would show up in the checks below.
        std::this_thread::yield();
        for (const Shared& s : *list)
          if (s.owner != t) ++faults;
        if (list->size() != 4) ++faults;
        if (round % 2)
          ListPool<Shared>::Release(std::move(list));
        // else: released by going out of scope
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(faults.load(), 0);
  // A thread holds one list at a time, so 8 threads need at most 8 lists. After the joins nothing
  // is held, so at least one is idle.
  EXPECT_LE(ListPool<Shared>::idleCount(), static_cast<size_t>(kThreads));
  EXPECT_GE(ListPool<Shared>::idleCount(), 1u);
}

}  // namespace
