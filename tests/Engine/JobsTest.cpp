/*
 * Checks that the parallel loop gives results independent of the worker count, visits each index
 * exactly once and keeps short loops on the calling thread. The main test runs one seeded
 * simulation with one worker and with eight, then compares the raw bytes. The worker count is
 * global to the jobs module, so each user sets it first and calls SetWorkers(0) when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Engine/Jobs/Jobs.h"
#include "Engine/Math.h"
#include "Engine/Rng.h"

namespace {

using namespace engine;

// Holds nothing but floats, so there are no padding bytes to upset the memcmp below.
struct Mover {
  glm::vec2 position, heading, target;
  float radius;
};

// 1,000 movers steered towards their targets and pushed apart, 200 frames:
// each job reads the last frame's snapshot and writes only its own slot.
std::vector<Mover> Simulate(int workers) {
  jobs::SetWorkers(workers);
  // The fixed seed gives each run the same starting movers.
  Rng rng(2024, 9);
  std::vector<Mover> movers(1000);
  for (auto& m : movers) {
    m.position = {rng.Range(0.f, 40.f), rng.Range(0.f, 40.f)};
    m.heading = {1, 0};
    m.target = {rng.Range(0.f, 40.f), rng.Range(0.f, 40.f)};
    m.radius = rng.Range(0.3f, 0.8f);
  }
  std::vector<Mover> next = movers;
  const float dt = 1.f / 60;
  for (int frame = 0; frame < 200; ++frame) {
    jobs::ParallelFor(static_cast<int>(movers.size()), 64, [&](int i) {
      const Mover& m = movers[static_cast<size_t>(i)];
      glm::vec2 to = m.target - m.position;
      const float d = std::sqrt(to.x * to.x + to.y * to.y);
      Mover out = m;
      if (d > 1e-5f) {
        out.heading = math::RotateTowards(m.heading, to / d, 2.f * dt, 1.f);
        glm::vec2 push(0.f);
        for (size_t k = 0; k < movers.size(); ++k) {
          if (k == static_cast<size_t>(i)) continue;
          const glm::vec2 w = m.position - movers[k].position;
          const float e = std::sqrt(w.x * w.x + w.y * w.y);
          // The lower bound avoids dividing by a near-zero distance. The push grows with the
          // overlap.
          if (e > 0.01f && e < m.radius + movers[k].radius) push += w * ((m.radius + movers[k].radius - e) / e);
        }
        out.position = m.position + out.heading * (3.f * dt) + push * 0.5f;
      }
      next[static_cast<size_t>(i)] = out;
    });
    // Swapping after the loop has finished turns the new frame into the next snapshot without
    // copying.
    movers.swap(next);
  }
  jobs::SetWorkers(0);
  return movers;
}

TEST(JobsTest, OneWorkerAndEightGiveTheSameBits) {
  const std::vector<Mover> one = Simulate(1);
  const std::vector<Mover> eight = Simulate(8);
  ASSERT_EQ(one.size(), eight.size());
  EXPECT_EQ(std::memcmp(one.data(), eight.data(), one.size() * sizeof(Mover)), 0);
  EXPECT_NE(one[0].position, glm::vec2(0.f));
}

TEST(JobsTest, EveryIndexRunsOnceAndSmallLoopsStayOnTheCallingThread) {
  jobs::SetWorkers(4);
  EXPECT_EQ(jobs::workers(), 4);
  for (int n : {0, 1, 255, 256, 10000}) {
    std::vector<int> hits(static_cast<size_t>(n), 0);
    // The plain increment is enough because no two jobs share an element.
    jobs::ParallelFor(n, 16, [&](int i) { ++hits[static_cast<size_t>(i)]; });
    for (int h : hits) ASSERT_EQ(h, 1) << "n " << n;
  }
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false;
  jobs::ParallelFor(jobs::kSerialBelow - 1, 1, [&](int) { elsewhere = elsewhere || std::this_thread::get_id() != caller; });
  EXPECT_FALSE(elsewhere);
  jobs::SetWorkers(0);
}

}  // namespace
