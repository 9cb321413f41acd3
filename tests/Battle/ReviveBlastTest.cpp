/*
 * Checks which monsters the revive blast hits, in what order and how many at most, by calling
 * ExplodeRevive directly on a started battle and reading the Hit events or the monsters' remaining
 * health.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/BattleFixture.h"

namespace {

class ReviveBlastTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
  }
};

TEST_F(ReviveBlastTest, HitsEveryMonsterInItsRadiusOncePerFrameNearestFirst) {
  // Registered out of distance order; one just outside the radius of 10.
  const float distances[] = {3, 1, 5, 2, 4};
  std::vector<DonViChienDau*> units;
  for (float d : distances) units.push_back(MakeMonster({0, d}, Stats(100000, 0)));
  DonViChienDau* outside = MakeMonster({10.45f, 0}, Stats(100000, 0));  // its hit box just outside
  manager->ExplodeRevive({0, 0});
  Step(10);
  std::vector<BattleEvent> hits = EventsOf(BattleEventKind::Hit);
  ASSERT_EQ(hits.size(), 5u);
  // Distances 3, 1, 5, 2, 4 sorted upwards give the indices 1, 3, 0, 4, 2. Registration order
  // would give 0 to 4, so the two cannot be confused.
  const int expectedOrder[] = {1, 3, 0, 4, 2};  // indices into units by distance
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].unit, units[static_cast<std::size_t>(expectedOrder[i])]->UnitID) << i;
    EXPECT_EQ(hits[i].frame, hits[0].frame + static_cast<int32_t>(i)) << "one a frame";
    EXPECT_EQ(hits[i].a, 300);
  }
  EXPECT_EQ(outside->CurrentHP, 100000);
  EXPECT_EQ(CountEvents(BattleEventKind::DamageNumber), 0) << "the blast shows no numbers";
}

TEST_F(ReviveBlastTest, AFullBufferHitsTheNearest128) {
  std::vector<std::pair<float, DonViChienDau*>> units;
  for (int i = 0; i < 200; ++i) {
    // Distances spread over the radius, registered in a scrambled order.
    const float d = 0.04f * static_cast<float>((i * 73) % 200) + 0.01f;
    units.emplace_back(d, MakeMonster({d, 0}, Stats(100000, 0)));
  }
  manager->ExplodeRevive({0, 0});
  // At one hit a frame 128 monsters need 128 frames; 250 would be enough for all 200, so a missing
  // limit would show.
  Step(250);
  std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int hit = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool wasHit = units[i].second->CurrentHP < 100000;
    hit += wasHit ? 1 : 0;
    EXPECT_EQ(wasHit, i < 128) << "the " << i << "th nearest";
  }
  EXPECT_EQ(hit, 128);
}

}  // namespace
