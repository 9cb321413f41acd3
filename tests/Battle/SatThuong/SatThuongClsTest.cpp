/*
 * Checks the shared rules of damage dealers: when a contact hurts, how activation ends, how a
 * pooled copy is reused, and how a bullet gets its reach and speed. SetUp makes two templates on
 * the hero's attack layer, a standing zone and a bullet. A test spawns a copy, sets its fields or
 * owner, and then activates it with a damage record; contacts are found while the scene steps.
 * Deactivation ends the activity and normally hands the copy back to the pool, so a later spawn
 * can return the same object.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/LayersMan.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/VukhiCls.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"

namespace {

// Thousandths of a percent: 50000 means +50 %.
StatMod Buff(StatKind stat, int64_t val) { return StatMod{stat, ModKind::BUFF, val}; }

// A standing area that hurts what touches it: at every contact step, or
// once per unit with its hit-once list.
class TestZone : public SatThuongCls {
 public:
  // Read in OnHit, so it has to be set before the first contact step. A copy taken again from the
  // pool may still hold an earlier value.
  bool once = false;
  // When false, the zone stays in the scene after Deactivate, inactive but still placed on its
  // spot, which lets a test check that such a dealer hurts nothing.
  bool returnsToPool = true;
  DealerKind Kind() const override { return DealerKind::SatThuongExploseTriggerCls; }
  void OnHit(DonViChienDau& unit) override {
    // The hit list is filled in both modes, but it stops a repeated hit only when once is set.
    if (once && WasHit(unit)) return;
    MarkHit(unit);
    StandardHit(unit);
  }
  void Activate(const SatThuongDT& record) override {
    // A pooled copy still holds the units of its last use. Without this, a zone with once set
    // would skip a unit it had hurt in its earlier life.
    ClearHits();
    SatThuongCls::Activate(record);
  }
  void Deactivate() override {
    // EndActivation reports whether this call ended the activity. A second Deactivate gets false
    // and so does not return the copy to the pool twice.
    if (EndActivation() && returnsToPool) ReturnToPool();
  }
};

// Counts the contact steps.
class StepCounter : public engine::Component {
 public:
  int steps = 0;

 protected:
  // Contacts are worked out in fixed steps, which need not match frames one to one, so tests about
  // hits per step count these.
  void FixedUpdate() override { ++steps; }
};

class SatThuongClsTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
    // The hero's attacks on their own layer, touching only the monsters' hit boxes.
    attackLayer = LayersMan::Player();
    // Keeps the hero's own hit box out of the contacts, so an attack spawned on or near the hero
    // does not touch it.
    engine::Physics2D::IgnoreLayerCollision(attackLayer, LayersMan::PlayerHit());
    // The setup reads attackLayer through this, so the layer has to be assigned beforehand.
    zone = engine::Templates::Make("Zone", [this](engine::GameObject& root) {
      root.layer = attackLayer;
      root.AddComponent<engine::CircleCollider2D>(1.f)->isTrigger = true;
      root.AddComponent<TestZone>();
    });
    bullet = engine::Templates::Make("Bullet", [this](engine::GameObject& root) {
      root.layer = attackLayer;
      root.AddComponent<engine::CircleCollider2D>(0.2f)->isTrigger = true;
      auto* b = root.AddComponent<SatThuongDanBayCls>();
      b->LifeTime = 5;
      b->TravelMaxDistance = 5;
    });
  }

  // Team 0 is the hero's side and team 1 the monsters'. The speed of 20 with the bullet's distance
  // of 5 makes a flight of 0.25 s.
  SatThuongDT Record(int atk = 10, int srcTeam = 0) {
    SatThuongDT r;
    r.SrcTeam = srcTeam;
    r.TeamID = -1;
    r.ATK = atk;
    r.ProjSpeed = 20;
    return r;
  }
  // Only places the copy, turned by degrees about z; the caller still has to call Activate. That
  // gap is where tests set fields and the owner.
  template <class T>
  T* SpawnAt(const engine::TemplatePtr& tmpl, glm::vec2 at, float degrees = 0) {
    engine::GameObject* o = pool->Spawn(tmpl.get(), glm::vec3(at, 0.f),
                                        glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)), nullptr);
    return o->GetComponent<T>();
  }
  int HitsOn(const DonViChienDau* unit) const {
    int n = 0;
    // Matches the unit's ID together with team 1, so an event with the same ID on another team
    // does not count.
    for (const BattleEvent& e : EventsOf(BattleEventKind::Hit)) n += e.unit == unit->UnitID && e.team == 1;
    return n;
  }

  int attackLayer = 0;
  engine::TemplatePtr zone, bullet;
};

// The same four contact steps give 4 hits without the list and 1 with it.
TEST_F(SatThuongClsTest, AUnitStayingInsideIsHurtEveryStepOrOnceWithAList) {
  for (bool once : {false, true}) {
    Fresh();
    // The framework runs SetUp once per test, so after Fresh the loop calls it again to get new
    // templates and the layer rule for the second case.
    SetUp();
    DonViChienDau* monster = MakeMonster({10, 10}, Stats(100000, 10));
    auto* counter = scene->AddComponent<StepCounter>();
    auto* z = SpawnAt<TestZone>(zone, {10, 10});
    z->once = once;
    z->Activate(Record());
    const int first = counter->steps;
    while (counter->steps < first + 4) Step();  // entering, then three steps of staying
    EXPECT_EQ(HitsOn(monster), once ? 1 : 4) << (once ? "with" : "without") << " a hit-once list";
  }
}

TEST_F(SatThuongClsTest, DeactivationHappensOnceAndAnInactiveDealerHurtsNothing) {
  auto* z = SpawnAt<TestZone>(zone, {10, 10});
  z->Activate(Record());
  // Counted while the zone is out of the pool, so its return raises the count by exactly one.
  const int idle = pool->IdleCount(*zone);
  z->Deactivate();
  z->Deactivate();
  EXPECT_EQ(pool->IdleCount(*zone), idle + 1) << "back in its pool once";
  // Handing back a copy that is already in the pool must leave the count as it is.
  pool->Unspawn(&z->gameObject());
  EXPECT_EQ(pool->IdleCount(*zone), idle + 1);
  // Deactivated but not yet returned: a unit touching it is not hurt.
  auto* waiting = SpawnAt<TestZone>(zone, {-10, 10});
  waiting->returnsToPool = false;
  waiting->Activate(Record());
  waiting->Deactivate();
  DonViChienDau* monster = MakeMonster({-10, 10}, Stats(1000, 10));
  Step(6);
  EXPECT_EQ(HitsOn(monster), 0);
  // Taken again from the pool, a dealer starts with an empty list.
  auto* used = SpawnAt<TestZone>(zone, {-10, 10});
  used->once = true;
  used->Activate(Record());
  Step(3);
  ASSERT_TRUE(used->WasHit(*monster));
  used->Deactivate();
  auto* again = SpawnAt<TestZone>(zone, {20, 20});
  // If the pool gave another copy, the empty list below would prove nothing. The new place at (20,
  // 20) is away from the monster at (-10, 10), so no contact can refill the list.
  ASSERT_EQ(again, used);
  again->Activate(Record());
  EXPECT_FALSE(again->WasHit(*monster));
}

// In the first part nothing is in the way. At 20 units a second the bullet moves 1/3 a frame, so
// it may pass its reach of 5 by less than that, and elapsed stays below the life time of 5 s.
TEST_F(SatThuongClsTest, ABulletEndsAtItsReachFirstHitOrLifeTime) {
  auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, 20});
  b->Activate(Record());
  int frames = 0;
  while (b->isActive && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_GE(b->GetTravelled(), 5.f);
  EXPECT_LT(b->GetTravelled(), 5.f + 20.f / 60 + 1e-4f) << "it ends in the frame it reaches 5";
  EXPECT_LT(b->elapsed, b->LifeTime);
  EXPECT_NEAR(b->transform().position().x, b->GetTravelled(), 1e-4f) << "along its right vector";
  // Its first hit ends it; one that keeps flying hurts the next unit too.
  for (bool endsOnHit : {true, false}) {
    // The two passes use lanes 10 apart. A shot from x = 28 reaches 33 and one from 38 reaches 43,
    // so both monsters of a pass lie within reach. Their 1000 HP outlasts the repeated hits of 10.
    DonViChienDau* first = MakeMonster({endsOnHit ? 30.f : 40.f, 1}, Stats(1000, 10));
    DonViChienDau* second = MakeMonster({endsOnHit ? 32.f : 42.f, 1}, Stats(1000, 10));
    auto* shot = SpawnAt<SatThuongDanBayCls>(bullet, {endsOnHit ? 28.f : 38.f, 1});
    shot->deactiveOnHit = endsOnHit;
    shot->Activate(Record());
    Step(40);
    if (endsOnHit) {
      EXPECT_EQ(HitsOn(first), 1);
      EXPECT_EQ(HitsOn(second), 0);
    } else {
      EXPECT_GE(HitsOn(first), 2) << "hurt at every step it stays in the bullet";
      EXPECT_GE(HitsOn(second), 1);
    }
  }
}

// The base reach is 5 and the speed 20. A bonus of +50 % gives 5 x 1.5 = 7.5, while a fixed range
// of 4 replaces the result, bonus included. The spell is present in all cases, yet it slows only
// the monster's bullet: 20 x 0.7 = 14.
TEST_F(SatThuongClsTest, ReachAndSpeedFollowTheOwnerAndTheSlowSpell) {
  class Spell : public HeroSlowSpell {
   public:
    float SlowProjectilePercent() const override { return 30; }
  };
  hero->gameObject().AddComponent<Spell>();
  struct Case {
    const char* name;
    int64_t rangeBonus;
    float fixedRange;
    int srcTeam;
    float reach, speed;
  } cases[] = {
      {"plain", 0, 0, 0, 5, 20},
      {"+50 % range", 50000, 0, 0, 7.5f, 20},
      {"a negative bonus is not taken", -50000, 0, 0, 5, 20},
      {"a fixed range of 4", 50000, 4, 0, 4, 20},
      {"a monster's bullet under the slow spell", 0, 0, 1, 5, 14},
  };
  for (const Case& c : cases) {
    DonViChienDau* owner = MakeUnit("Owner", 1, Stats(100, 10), 0, {Buff(StatKind::ATK_RANG, c.rangeBonus)});
    if (c.fixedRange > 0) {
      EffectConfig fixed{EffectType::Eff_FixedRange, 5.f};
      fixed.Param1 = c.fixedRange;
      owner->GetEffects().Apply(BattleEffect(fixed));
    }
    auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, -20});
    b->SetOwner(owner);
    b->Activate(Record(10, c.srcTeam));
    // Read straight after Activate, with no step between, so reach and speed are settled by the
    // activation.
    EXPECT_FLOAT_EQ(b->reach, c.reach) << c.name;
    EXPECT_FLOAT_EQ(b->speed, c.speed) << c.name;
    b->Deactivate();
  }
}

TEST_F(SatThuongClsTest, APooledBulletStartsAfresh) {
  auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, 20});
  b->Activate(Record());
  Step(5);
  b->Deactivate();
  auto* again = SpawnAt<SatThuongDanBayCls>(bullet, {0, 25});
  ASSERT_EQ(again, b) << "the same copy from the pool";
  again->Activate(Record());
  EXPECT_EQ(again->elapsed, 0);
  EXPECT_EQ(again->GetTravelled(), 0);
  EXPECT_TRUE(again->isActive);
}

TEST_F(SatThuongClsTest, WhereABulletEndsItLeavesItsExplosionObject) {
  auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, 20});
  b->expObj = engine::Templates::Make("Explosion", [this](engine::GameObject& root) {
    root.AddComponent<TestZone>();
    root.AddComponent<VukhiCls>()->satThuongObj = zone;
  });
  // An attack of 33 instead of the usual 10 shows that the explosion got this bullet's record.
  b->Activate(Record(33));
  b->Deactivate();
  engine::GameObject* left = nullptr;
  // The bullet gives no handle to what it leaves behind, so the object is looked up by name among
  // the active ones.
  for (engine::GameObject* o : runtime->Objects())
    if (o->name() == "Explosion" && o->activeSelf()) left = o;
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_NEAR(left->transform().position().y, 20, 1e-6f);
  auto* area = left->GetComponent<TestZone>();
  EXPECT_TRUE(area->isActive);
  EXPECT_EQ(area->damageData.ATK, 33) << "with the bullet's record";
  EXPECT_FALSE(left->GetComponent<VukhiCls>()->IsReady()) << "its weapon fired at the hero";
}

// Distances from the centre (20, 20) are 0.5 for near, 1 for dead, 2 for far and 10 for outside,
// against a radius of 3.
TEST_F(SatThuongClsTest, TheAreaQueryTakesLiveUnitsOnItsMaskNearestFirst) {
  DonViChienDau* near = MakeMonster({20, 20.5f});
  DonViChienDau* far = MakeMonster({22, 20});
  DonViChienDau* dead = MakeMonster({20, 21});
  DonViChienDau* outside = MakeMonster({30, 20});
  // The dead unit keeps its place between near and far, so it can be left out only because of its
  // HP.
  dead->CurrentHP = 0;
  Step();
  std::vector<DonViChienDau*> found;
  SatThuongCls::UnitsInCircle({20, 20}, 3, SatThuongCls::HitMaskOf(0), 10, found);
  EXPECT_EQ(found, (std::vector<DonViChienDau*>{near, far}));
  // The vector still holds two units from the query before; the result replaces them and is not
  // appended.
  SatThuongCls::UnitsInCircle({20, 20}, 3, SatThuongCls::HitMaskOf(0), 1, found);
  EXPECT_EQ(found, (std::vector<DonViChienDau*>{near})) << "a full buffer keeps the nearest";
  SatThuongCls::UnitsInCircle({20, 20}, 3, SatThuongCls::HitMaskOf(1), 10, found);
  EXPECT_TRUE(found.empty()) << "the monsters' attacks hurt only the hero's side";
  (void)outside;
  // 20.5 + 0.7 = 21.2: the aim point is 0.7 above the unit's position.
  EXPECT_EQ(SatThuongCls::AimPoint(*near), glm::vec2(20, 21.2f));
}

}  // namespace
