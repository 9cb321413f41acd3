/*
 * Checks dealers that hurt an area or release further dealers: explosions, a lingering zone,
 * strikes in a weapon's range, a rocket and a shotgun. A test builds a template with Dealer,
 * places units, takes a copy from the pool with SpawnAt, activates it with a Record and then
 * counts Hit events per unit. Owner and exclusions are set before Activate, because several of
 * these dealers do all their work and end inside that call. Loops that count hits per case begin
 * with Again(), so that hits and units of one case can't leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/VuKhiVisual.h"
#include "Battle/VukhiCls.h"

namespace {

class AreaDealersTest : public DealerFixture {
 protected:
  static EffectConfig Slow(float seconds) {
    EffectConfig slow{EffectType::Slow, seconds};
    slow.Param1 = 50;
    return slow;
  }
};

TEST_F(AreaDealersTest, AnExplosionHurtsTheOtherSideOnceWhenItsLifeEnds) {
  struct Case {
    const char* name;
    int srcTeam;
    bool ownerIsHero;
    int monstersHurt, heroHurt;
  } cases[] = {
      {"the hero's explosion spares the hero", 0, true, 2, 0},
      {"a hero-side record without an owner still spares the hero", 0, false, 2, 0},
      {"a monster's explosion hurts only the hero", 1, false, 0, 1},
  };
  for (const Case& c : cases) {
    Again();
    const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", c.srcTeam, 0, [](SatThuongExploseCls& e) {
      e.LifeTimeDuration = 0.2f;
    });
    // A second circle on the enemy hit layer gives this unit two boxes inside the blast. If each
    // box counted, the sum checked below would be 3 instead of 2.
    DonViChienDau* twoBoxes = MakeMonster({3, 0}, Stats(1000, 10));
    engine::GameObject::Create("Arm", &twoBoxes->gameObject())->AddComponent<engine::CircleCollider2D>(0.3f);
    twoBoxes->gameObject().FindChild("Arm")->layer = LayersMan::EnemyHit();
    DonViChienDau* near = MakeMonster({0, 4}, Stats(1000, 10));
    DonViChienDau* outside = MakeMonster({0, 7}, Stats(1000, 10));
    auto* e = SpawnAt<SatThuongExploseCls>(boom, {0, 0});
    // In the second case the owner stays unset, so only the record's SrcTeam and the template's
    // layer tell which side the explosion belongs to.
    if (c.ownerIsHero) e->SetOwner(hero);
    e->Activate(Record(10, c.srcTeam));
    Step(12);  // 0.2 s
    EXPECT_TRUE(e->isActive) << c.name << ": not before its life ends";
    EXPECT_EQ(HitsOn(near), 0) << c.name;
    // The end may fall in frame 13 or 14, but not by frame 12.
    Step(2);
    EXPECT_FALSE(e->isActive) << c.name << ": at most a frame later";
    EXPECT_EQ(HitsOn(twoBoxes) + HitsOn(near), c.monstersHurt) << c.name << ": each once";
    EXPECT_EQ(HitsOn(outside), 0) << c.name;
    EXPECT_EQ(HitsOn(hero), c.heroHurt) << c.name;
    // Equal counts mean that every copy ever made from the template is idle again.
    EXPECT_EQ(pool->IdleCount(*boom), pool->MadeCount(*boom)) << c.name << ": back in the pool";
  }
}

TEST_F(AreaDealersTest, AnExplosionHurtsTheNearestWhenMoreUnitsThanItsCapStandInside) {
  const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", 0, 0);
  std::vector<DonViChienDau*> ring;
  // The first kMaxTargets units sit on a slowly widening spiral from radius 1.5, in steps of 0.02;
  // the last six stand at 4.5. The angle grows by 0.3 rad a unit, which spreads them around the
  // centre.
  for (int i = 0; i < SatThuongExploseCls::kMaxTargets + 6; ++i) {
    const float r = i < SatThuongExploseCls::kMaxTargets ? 1.5f + 0.02f * static_cast<float>(i) : 4.5f;
    const float a = 0.3f * static_cast<float>(i);
    ring.push_back(MakeMonster({r * std::cos(a), r * std::sin(a)}, Stats(1000, 10)));
  }
  Step();
  auto* e = SpawnAt<SatThuongExploseCls>(boom, {0, 0});
  e->Activate(Record());  // no life time: it goes off at once
  EXPECT_FALSE(e->isActive);
  int hurt = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    hurt += HitsOn(ring[i]);
    if (static_cast<int>(i) >= SatThuongExploseCls::kMaxTargets) {
      EXPECT_EQ(HitsOn(ring[i]), 0) << "farther than the cap";
    }
  }
  // Together with no hits on the outer six, this total shows that the nearer units use up the
  // whole cap.
  EXPECT_EQ(hurt, SatThuongExploseCls::kMaxTargets);
}

TEST_F(AreaDealersTest, ExcludedUnitsAndTheContactExplosion) {
  const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", 0, 0);
  DonViChienDau* spared = MakeMonster({1, 0}, Stats(1000, 10));
  DonViChienDau* hurt = MakeMonster({-1, 0}, Stats(1000, 10));
  Step();
  auto* e = SpawnAt<SatThuongExploseCls>(boom, {0, 0});
  // The list is handed over by address, so it is a named local that outlives the explosion.
  const std::vector<DonViChienDau*> excluded{spared};
  e->SetExcluded(&excluded);
  // A life time of 1 s keeps Activate from setting the explosion off. The early Deactivate does it
  // instead: the damage belongs to the end of the dealer, however that end comes.
  e->LifeTimeDuration = 1;
  e->Activate(Record());
  e->Deactivate();
  EXPECT_EQ(HitsOn(spared), 0);
  EXPECT_EQ(HitsOn(hurt), 1);

  // Whatever touches the contact explosion is hurt at every contact step.
  const engine::TemplatePtr trigger = Dealer<SatThuongExploseTriggerCls>("Flame", 0, 1.f, [](SatThuongExploseTriggerCls& t) {
    t.LifeTimeDuration = 0.5f;
  });
  // Placed 20 away from the first two monsters, with HP far above the 270 that 27 hits of 10 add
  // up to, so it lives through the whole test.
  DonViChienDau* inside = MakeMonster({20, 0}, Stats(100000, 10));
  auto* t = SpawnAt<SatThuongExploseTriggerCls>(trigger, {20, 0});
  t->Activate(Record());
  StepWhileActive(t, 60);
  // Contacts follow the physics steps, about 50 a second, and not the 30 frames that pass in 0.5
  // s. The limits leave room for steps missed at either end.
  EXPECT_GE(HitsOn(inside), 20) << "about 25 contact steps in 0.5 s";
  EXPECT_LE(HitsOn(inside), 27);
}

TEST_F(AreaDealersTest, TheLingeringZoneHurtsTheHeroInsideAtItsInterval) {
  for (float heroAt : {1.f, 4.f}) {
    Again();
    // Radius 0 gives the template no trigger circle, so the zone has to find the hero by its own
    // reach and not by contact.
    const engine::TemplatePtr dot = Dealer<SatThuongDOTCls>("Puddle", 1, 0, [](SatThuongDOTCls& z) {
      z.LifeTimeDuration = 1;
    });
    hero->transform().SetPosition({heroAt, 0, 0});
    auto* z = SpawnAt<SatThuongDOTCls>(dot, {0, 0});
    // The record names the hero in both rounds, yet at distance 4 he must stay unhurt: being the
    // target isn't enough, he has to stand inside.
    z->Activate(Record(5, 1, hero));
    const int frames = StepWhileActive(z, 120);
    EXPECT_NEAR(frames, 61, 1);
    if (heroAt < 3) {
      EXPECT_GE(HitsOn(hero), 9) << "about ten times in a second";
      EXPECT_LE(HitsOn(hero), 11);
    } else {
      EXPECT_EQ(HitsOn(hero), 0) << "outside its radius";
    }
  }
}

TEST_F(AreaDealersTest, EagleAndFireballStrikeWithinTheWeaponsRangeAndSlow) {
  for (bool fireball : {false, true}) {
    Again();
    engine::GameObject* holder = engine::GameObject::Create("Gun", &hero->gameObject());
    auto* weapon = holder->AddComponent<VukhiCls>();
    weapon->SetOwner(hero);
    weapon->SetRange(3);
    const EffectConfig slow = Slow(2);
    // One setup serves both kinds because it takes their common base. It captures by value, as
    // Dealer stores a copy of it in the template's build function.
    auto setup = [weapon, slow](AreaStrikeDealer& d) {
      d.vuKhi = weapon;
      d.SlowEff = slow;
    };
    const engine::TemplatePtr tmpl = fireball ? Dealer<SatThuongFireballCls>("Fireball", 0, 0, setup)
                                      : Dealer<SatThuongDaibangCls>("Eagle", 0, 0, setup);
    // The strike object is spawned at (20, 0); the hero stands at the origin.
    DonViChienDau* byHero = MakeMonster({2, 0}, Stats(1000, 10));
    DonViChienDau* byObject = MakeMonster({21, 0}, Stats(1000, 10));
    Step();
    auto* d = SpawnAt<AreaStrikeDealer>(tmpl, {20, 0});
    SatThuongDT r = Record(10);
    // A push is asked for on purpose; without it the count of zero knockbacks would prove nothing.
    r.KnockBack = 5;
    d->Activate(r);
    EXPECT_FALSE(d->isActive) << "it ends within its activation";
    DonViChienDau* struck = fireball ? byHero : byObject;
    DonViChienDau* spared = fireball ? byObject : byHero;
    EXPECT_EQ(HitsOn(struck), 1) << (fireball ? "fireball" : "eagle");
    EXPECT_EQ(HitsOn(spared), 0) << (fireball ? "fireball" : "eagle");
    EXPECT_EQ(CountEvents(BattleEventKind::Knockback), 0) << "an area strike never pushes";
    EXPECT_TRUE(struck->GetEffects().HasEffect(EffectType::Slow));
  }
}

TEST_F(AreaDealersTest, ARocketFliesToItsPointAndLeavesItsExplosionThere) {
  const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", 0, 0, [](SatThuongExploseCls& e) { e.expRange = 2; });
  const engine::TemplatePtr rocket = Dealer<SatThuongRocketCls>("Rocket", 0, 0, [boom](SatThuongRocketCls& r) {
    r.FlySpeed = 30;
    r.expObj = boom;
  });
  struct Case {
    const char* name;
    bool targetVanishes;
  } cases[] = {{"a target that stays", false}, {"a target that vanishes on the way", true}};
  for (const Case& c : cases) {
    Again();
    // The aim point lies 0.7 above a unit's position, here at (9, 0). Hence the flight is level
    // and takes 9 / 30 = 0.3 s by FlySpeed, not 0.45 s by the record's ProjSpeed of 20.
    DonViChienDau* target = MakeMonster({9, -0.7f}, Stats(1000, 10));
    DonViChienDau* beside = MakeMonster({9.5f, 0.5f}, Stats(1000, 10));
    auto* r = SpawnAt<SatThuongRocketCls>(rocket, {0, 0});
    r->SetOwner(hero);
    r->Activate(Record(10, 0, target));
    EXPECT_NEAR(r->flightTime, 0.3f, 1e-5f) << c.name;
    EXPECT_NEAR(dealer::DegreesOf(dealer::RightOf(r->transform())), 0, 1e-3f) << c.name << ": faces its point";
    // The aim point is fixed at activation, so losing the target must not stop the rocket. The hit
    // is therefore checked on the monster beside it, about 0.7 from the point and within the blast
    // of 2.
    if (c.targetVanishes) engine::GameObject::Destroy(&target->gameObject());
    const int frames = StepWhileActive(r, 60);
    EXPECT_NEAR(frames, 19, 1) << c.name << ": 0.3 s";
    EXPECT_EQ(HitsOn(beside), 1) << c.name << ": its explosion went off at the point";
    EXPECT_EQ(HitsOn(hero), 0) << c.name << ": the explosion carries the hero as its owner";
  }
  // At distance 0 it goes off at once.
  Again();
  DonViChienDau* target = MakeMonster({5, 5}, Stats(1000, 10));
  // Starts exactly on the aim point, 0.7 above the unit at (5, 5).
  auto* r = SpawnAt<SatThuongRocketCls>(rocket, {5, 5.7f});
  r->Activate(Record(10, 0, target));
  EXPECT_FALSE(r->isActive);
  EXPECT_EQ(HitsOn(target), 1) << "its explosion went off at once";
}

TEST_F(AreaDealersTest, AShotgunFansItsPelletsAroundTheAim) {
  const engine::TemplatePtr pellet = Dealer<SatThuongDanBayCls>("Pellet", 0, 0.1f, [](SatThuongDanBayCls& b) {
    b.LifeTime = 5;
  });
  struct Case {
    int pellets;
    float miss;
    // Four pellets share a fan of 10 degrees in steps of 10 / 3, from -5 to 5. A single pellet
    // flies straight at the aim, even with a miss percentage.
    std::vector<float> angles;  // around the aim, degrees
  } cases[] = {
      {1, 10, {0}},
      {4, 0, {-5, -5.f / 3, 5.f / 3, 5}},
      {4, 10, {-5, -5.f / 3, 5.f / 3, 5}},
  };
  for (const Case& c : cases) {
    Again();
    // With the aim point 0.7 higher, at (10, 10), the aim is 45 degrees, which is taken off each
    // pellet's angle below.
    DonViChienDau* target = MakeMonster({10, 9.3f}, Stats(1000, 10));
    const engine::TemplatePtr gun = Dealer<SatThuongShotgunCls>("Shotgun", 0, 0, [&](SatThuongShotgunCls& s) {
      s.numBullet = c.pellets;
      s.bulletMissAnglePercent = c.miss;
      s.danNhoObj = pellet;
    });
    auto* s = SpawnAt<SatThuongShotgunCls>(gun, {0, 0});
    s->SetOwner(hero);
    s->Activate(Record(10, 0, target));
    EXPECT_FALSE(s->isActive);
    std::vector<float> seen;
    for (engine::GameObject* o : runtime->Objects())
      if (o->name() == "Pellet" && o->activeSelf()) {
        auto* b = o->GetComponent<SatThuongDanBayCls>();
        EXPECT_TRUE(b->isActive);
        EXPECT_EQ(b->GetOwner(), hero) << "pellets carry the shotgun's owner";
        seen.push_back(dealer::DegreesOf(dealer::RightOf(o->transform())) - 45);
      }
    // The scene's order of objects says nothing about angles, so they are sorted to match the
    // ascending expected list.
    std::sort(seen.begin(), seen.end());
    // Must stop the test on a mismatch, as the loop below indexes both lists by the size of one.
    ASSERT_EQ(seen.size(), c.angles.size());
    // A pellet may stray by the miss percentage of one step: 10 / 3 x 10 / 100 = 0.33 degrees.
    // That is far less than the gap between pellets, so the sorted order holds.
    const float slack = c.miss > 0 && c.pellets > 1 ? 10.f / 3 * c.miss / 100 + 1e-3f : 1e-3f;
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.angles[i], slack) << c.pellets;
  }
}

// The helper's record has TeamID -1 and so names no unit. It hides the weapon's sprite first, so
// that a sprite shown afterwards proves the weapon was told.
TEST_F(AreaDealersTest, ACarrierWithoutATargetGoesBackAndTellsItsWeaponAtOnce) {
  ExpectEndsAtOnceWithoutTarget(Dealer<SatThuongRocketCls>("Rocket", 0, 0));
  ExpectEndsAtOnceWithoutTarget(Dealer<SatThuongShotgunCls>("Shotgun", 0, 0));
}

}  // namespace
