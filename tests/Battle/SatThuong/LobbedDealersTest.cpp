/*
 * Checks dealers thrown in an arc to a fixed point: the grenade, the water balloon and the banana.
 * Throw gives the point and then activates, and Activate works out the flight times that the tests
 * read right away. In the air a touch does nothing; once landed, the grenade and the balloon react
 * to a touch by releasing an explosion, and the banana heals its owner. A life time can also end
 * the grenade before it lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/SatThuong/LobbedDealers.h"

namespace {

class LobbedDealersTest : public DealerFixture {
 protected:
  template <class T>
  T* Throw(const engine::TemplatePtr& tmpl, glm::vec2 from, glm::vec2 to, const SatThuongDT& record) {
    T* d = SpawnAt<T>(tmpl, from);
    // Has to come before Activate, which plans the arc from the current position to this point.
    d->SetTargetPoint(glm::vec3(to, 0.f));
    d->Activate(record);
    return d;
  }
};

TEST_F(LobbedDealersTest, TheArcPeaksAboveTheHigherEndAndLandsOnItsPointAtFullSize) {
  const engine::TemplatePtr grenade = Dealer<SatThuongLuuDanCls>("Grenade", 0, 0, [](SatThuongLuuDanCls& g) {
    g.LifeTime = 10;
  });
  struct Case {
    glm::vec2 from, to;
  } cases[] = {{{0, 0}, {6, 0}}, {{0, 0}, {-4, -5}}, {{2, -3}, {8, 2}}};
  for (const Case& c : cases) {
    auto* g = Throw<SatThuongLuuDanCls>(grenade, c.from, c.to, Record());
    // riseTime is the time of a free rise under kGravity, so the height follows from g x t x t /
    // 2. The real flight runs through the same arc in half the time, which changes the duration
    // but not the peak.
    const float apex = c.from.y + LobbedDealer::kGravity * g->riseTime * g->riseTime / 2;
    // The height is measured from the higher end: for the throw from y = -3 to y = 2 the peak must
    // lie between y = 5 and y = 7.
    EXPECT_GE(apex - std::max(c.from.y, c.to.y), 3.f - 1e-3f);
    EXPECT_LE(apex - std::max(c.from.y, c.to.y), 5.f + 1e-3f);
    EXPECT_NEAR(g->flightTime, (g->riseTime + g->fallTime) / 2, 1e-6f) << "twice as fast as a free fall";
    float highest = -1e9f;
    while (!g->Landed()) {
      Step();
      highest = std::max(highest, g->transform().position().y);
    }
    // One step past the landing, so the checks see the grenade at rest on its point.
    Step();
    EXPECT_NEAR(highest, apex, 0.01f) << "peaks at its apex";
    EXPECT_NEAR(g->transform().position().x, c.to.x, 1e-4f);
    EXPECT_NEAR(g->transform().position().y, c.to.y, 1e-4f);
    EXPECT_FLOAT_EQ(g->transform().localScale.x, 1);
    g->Deactivate();
  }
}

TEST_F(LobbedDealersTest, TheGrenadeExplodesOnALandingTouchOrAtItsLifeTimeEvenInTheAir) {
  const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", 0, 0, [](SatThuongExploseCls& e) { e.expRange = 1.5f; });
  struct Case {
    const char* name;
    float lifeTime;
    bool inTheAir;
  } cases[] = {{"lands on a monster", 10, false}, {"its life ends in the air", 0.2f, true}};
  for (const Case& c : cases) {
    Again();
    const engine::TemplatePtr grenade = Dealer<SatThuongLuuDanCls>("Grenade", 0, 0.3f, [&](SatThuongLuuDanCls& g) {
      // 0.2 s are 12 frames, and the end is noticed about a frame later, hence 13 below.
      g.LifeTime = c.lifeTime;
      g.expObj = boom;
    });
    DonViChienDau* monster = MakeMonster({8, 0}, Stats(1000, 10));
    auto* g = Throw<SatThuongLuuDanCls>(grenade, {0, 0}, {8, 0}, Record());
    g->SetOwner(hero);
    const int frames = StepWhileActive(g, 300);
    if (c.inTheAir) {
      EXPECT_NEAR(frames, 13, 1) << c.name;
      EXPECT_GT(g->transform().position().y, 1) << c.name << ": where it was";
      // The blast of 1.5 goes off early in the flight, far from the monster at x = 8.
      EXPECT_EQ(HitsOn(monster), 0) << c.name;
    } else {
      EXPECT_NEAR(frames / 60.f, g->flightTime, 0.05f) << c.name << ": the touch after landing";
      // Exactly one hit: the touch only sets the explosion off and deals no damage of its own.
      EXPECT_EQ(HitsOn(monster), 1) << c.name;
    }
    EXPECT_EQ(HitsOn(hero), 0) << c.name << ": its explosion carries its owner's side";
  }
}

TEST_F(LobbedDealersTest, TheBalloonBurstsOnlyOnAnotherTeamAfterLanding) {
  const engine::TemplatePtr splash = Dealer<SatThuongExploseCls>("Splash", 1, 0, [](SatThuongExploseCls& e) {
    e.expRange = 1;
  });
  const engine::TemplatePtr balloon = Dealer<SatThuongBongNuocCls>("Balloon", 1, 0.5f, [splash](SatThuongBongNuocCls& b) {
    b.LifeTime = 10;
    b.expObj = splash;
  });
  // A monster throws it over another monster standing half-way.
  DonViChienDau* thrower = MakeMonster({-20, 0}, Stats(1000, 10));
  DonViChienDau* midway = MakeMonster({-16, 3}, Stats(1000, 10));
  // Stands on the landing point, so the balloon comes to rest on a unit of its thrower's team.
  DonViChienDau* ownTeam = MakeMonster({-12, 0}, Stats(1000, 10));
  auto* b = Throw<SatThuongBongNuocCls>(balloon, {-20, 0}, {-12, 0}, Record(10, 1));
  b->SetOwner(thrower);
  // Monsters touch the balloon: they have the enemy layer, unlike the hero's hit box.
  engine::Physics2D::IgnoreLayerCollision(LayersMan::Enemy(), LayersMan::EnemyHit(), false);
  // Half a second past the landing and far below the life time of 10 s, so neither the flight nor
  // the timer explains what is seen.
  StepSeconds(b->flightTime + 0.5);
  EXPECT_TRUE(b->isActive) << "neither in the air nor by its own team";
  (void)midway;
  (void)ownTeam;
  // 0.5 from the balloon: close enough to touch it and inside the splash of 1.
  hero->transform().SetPosition({-12, 0.5f, 0});
  Step(3);
  EXPECT_FALSE(b->isActive) << "the hero bursts it";
  EXPECT_EQ(HitsOn(hero), 1) << "hurt by its splash";
}

TEST_F(LobbedDealersTest, TheBananaHealsOnlyItsOwnerWithinReach) {
  const engine::TemplatePtr banana = Dealer<ChuoiCls>("Banana", 0, 0.5f, [](ChuoiCls& b) { b.healPercent = 10; });
  // Lets the banana touch units of the hero's own side, which the fixture rules out by default.
  engine::Physics2D::IgnoreLayerCollision(LayersMan::Player(), LayersMan::PlayerHit(), false);
  DonViChienDau* monster = MakeMonster({5, 0}, Stats(1000, 10));
  // Another unit of the hero's side right at the landing point: it touches the banana, but being
  // on the same side must not be enough for a heal.
  DonViChienDau* friendUnit = MakeUnit("Pet", 0, Stats(1000, 10), 0, {}, {5, 0.2f});
  hero->SetHP(500, hero->MaxHP());
  friendUnit->SetHP(500, friendUnit->MaxHP());
  hero->transform().SetPosition({-10, 0, 0});
  auto* b = Throw<ChuoiCls>(banana, {0, 0}, {5, 0}, Record());
  b->SetOwner(hero);
  StepSeconds(3);
  EXPECT_TRUE(b->isActive) << "it waits on the ground";
  EXPECT_EQ(friendUnit->CurrentHP, 500);
  EXPECT_EQ(monster->CurrentHP, monster->MaxHP());
  EXPECT_NEAR(b->transform().position().x, 5, 0.2f) << "where its last step in the air put it";
  // Its owner touching it from farther than 5 (a wide hit box) gets nothing.
  b->OnHit(*hero);
  EXPECT_TRUE(b->isActive);
  hero->transform().SetPosition({5, 1, 0});
  Step(3);
  EXPECT_FALSE(b->isActive);
  // 10 % of a full HP of 1000 is 100, added to 500. A share of the current HP would give only 550.
  EXPECT_EQ(hero->CurrentHP, 600);
}

}  // namespace
