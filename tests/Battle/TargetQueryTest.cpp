// The nearest and random target queries answer through the collision grid
// exactly what a scan of the registry answers.

#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"
#include "Battle/LayersMan.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Rng.h"

namespace {

class TargetQueryTest : public BattleFixture {
 protected:
  // The rule itself: strictly inside the radius, the nearest, ties to the
  // earlier registered (over the units' positions, taken once).
  DonViChienDau* Scan(glm::vec2 point, float radius) const {
    DonViChienDau* best = nullptr;
    float bestD = radius * radius;
    for (const auto& [unit, position] : placed) {
      if (!unit->IsAlive() || unit->IsHidden) continue;
      const glm::vec2 d = position - point;
      const float dist = d.x * d.x + d.y * d.y;
      if (dist < bestD) {
        bestD = dist;
        best = unit;
      }
    }
    return best;
  }
  std::vector<std::pair<DonViChienDau*, glm::vec2>> placed;  // registration order
};

TEST_F(TargetQueryTest, TheGridFindsWhatTheScanFinds) {
  struct Case {
    uint64_t seed;
    int count;
    float area;       // units on a square of this half-size
    bool grid;        // integer coordinates: many ties
    float boxOffset;  // hit boxes this far above their unit
  } cases[] = {{1, 40, 10, false, 0}, {2, 300, 20, false, 0.6f}, {3, 300, 8, true, 0},
               {4, 1000, 30, true, 1.2f}, {5, 10000, 100, false, 0.3f}};
  for (const Case& c : cases) {
    Fresh();
    StartDefault();
    FirstMove();
    engine::Rng rng(c.seed);
    beforeActivation = [&](DonViChienDau& unit) {
      static_cast<engine::BoxCollider2D*>(unit.HitBox.get())->offset = {0, c.boxOffset};
    };
    for (int i = 0; i < c.count; ++i) {
      glm::vec2 p(rng.Range(-c.area, c.area), rng.Range(-c.area, c.area));
      if (c.grid) p = glm::round(p);
      DonViChienDau* unit = MakeMonster(p);
      if (i % 7 == 3) manager->HideUnit(*unit);
      if (i % 11 == 5) unit->CurrentHP = 0;
    }
    placed.clear();
    for (DonViChienDau* unit : manager->Units()) placed.emplace_back(unit, unit->Position());
    Step();
    int found = 0;
    const int queries = 300;
    for (int q = 0; q < queries; ++q) {
      const glm::vec2 point(rng.Range(-c.area, c.area), rng.Range(-c.area, c.area));
      const float radius = q % 10 == 0 ? 1.f : rng.Range(0.5f, 12.f);
      DonViChienDau* expected = Scan(point, radius);
      found += expected ? 1 : 0;
      ASSERT_EQ(manager->FindNearestEnemy(point, radius), expected) << "seed " << c.seed << " query " << q;
    }
    EXPECT_GT(found, queries / 10) << "the queries find something";
  }
}

TEST_F(TargetQueryTest, RandomTargetsComeFromTheSameCandidatesInRegistrationOrder) {
  StartDefault();
  FirstMove();
  std::vector<DonViChienDau*> near;
  for (int i = 0; i < 64; ++i) {
    DonViChienDau* unit = MakeMonster({static_cast<float>(i % 8) * 3.f, static_cast<float>(i / 8) * 3.f});
    if (unit->Position().x < 7 && unit->Position().y < 7) near.push_back(unit);
  }
  Step();
  std::vector<int> seen(near.size(), 0);
  for (int i = 0; i < 900; ++i) {
    DonViChienDau* r = manager->FindRandomEnemy({3, 3}, 5.f);
    const auto it = std::find(near.begin(), near.end(), r);
    ASSERT_NE(it, near.end());
    ++seen[static_cast<std::size_t>(it - near.begin())];
  }
  for (int n : seen) EXPECT_GT(n, 50) << "every candidate is drawn";
}

}  // namespace
