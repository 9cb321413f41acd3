/*
 * Checks dealers that travel and hurt by touch: the crossbow bolt, the whale, the plain bullet, a
 * bullet that releases monsters and the thrown axe. Their templates carry a trigger circle, and
 * after Activate the tests step the battle so that movement and contacts can happen. A flight may
 * end on a unit, at a travel distance, at the map border, after its life time or back at its
 * source. Each test sets the other limits so wide that only the ending it is about can occur.
 */
#include <gtest/gtest.h>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/SatThuong/FlyingDealers.h"

namespace {

class FlyingDealersTest : public DealerFixture {
 protected:
  // Monsters in a row along x from `x0`, 2 apart.
  std::vector<DonViChienDau*> Row(int n, float x0, float y) {
    std::vector<DonViChienDau*> row;
    for (int i = 0; i < n; ++i) row.push_back(MakeMonster({x0 + 2.f * static_cast<float>(i), y}, Stats(100000, 10)));
    return row;
  }
};

TEST_F(FlyingDealersTest, ACriticalCrossbowBoltPiercesWithFallingDamage) {
  struct Case {
    const char* name;
    bool crit;
    int piercing;
    // Each further unit takes 20 % of the first damage less, in equal steps: 1000, 800, 600. This
    // is no repeated factor, which would give 640 for the third. A plain bolt ignores its piercing
    // count.
    std::vector<int64_t> damage;  // on the five units of the row
  } cases[] = {
      {"a plain bolt stops at its first unit", false, 3, {1000, 0, 0, 0, 0}},
      {"a critical bolt pierces three", true, 3, {1000, 800, 600, 0, 0}},
      {"down to its least share", true, 6, {1000, 800, 600, 400, 200}},
  };
  for (const Case& c : cases) {
    Again();
    const engine::TemplatePtr bolt = Dealer<SatThuongCrossbowCls>("Bolt", 0, 0.2f, [&](SatThuongCrossbowCls& b) {
      b.PiercingCount = c.piercing;
      b.LifeTime = 5;
      b.TravelMaxDistance = 30;
    });
    const std::vector<DonViChienDau*> row = Row(5, 4, 0);
    auto* b = SpawnAt<SatThuongCrossbowCls>(bolt, {0, 0});
    SatThuongDT r = Record(1000);
    r.CRIT = c.crit;
    b->Activate(r);
    // At a speed of 20 the 30 units of travel take 1.5 s, about 90 frames, so even a bolt that
    // pierces everything is done in time.
    StepWhileActive(b, 200);
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(DamageOn(row[i]), c.damage[i]) << c.name << ", unit " << i;
      EXPECT_LE(HitsOn(row[i]), 1) << c.name << ": never the same unit twice";
    }
  }
}

TEST_F(FlyingDealersTest, TheWhalePassesThroughHurtingAndSlowingEachOnce) {
  EffectConfig slow{EffectType::Slow, 3.f};
  slow.Param1 = 50;
  const engine::TemplatePtr whale = Dealer<SatThuongCaVoiCls>("Whale", 0, 1.f, [slow](SatThuongCaVoiCls& w) {
    w.slowConfig = slow;
    w.LifeTime = 1.5f;
    // The first monster stands at x = 3, so a whale that obeyed this limit would end before
    // touching anyone.
    w.TravelMaxDistance = 1;  // no distance limit for the whale
  });
  const std::vector<DonViChienDau*> row = Row(4, 3, 0);
  auto* w = SpawnAt<SatThuongCaVoiCls>(whale, {0, 0});
  w->Activate(Record(10));
  const int frames = StepWhileActive(w, 200);
  EXPECT_NEAR(frames, 91, 1) << "only its life time ends it";
  for (DonViChienDau* unit : row) {
    EXPECT_EQ(HitsOn(unit), 1);
    // Still on when checked: the slow lasts 3 s, and the whale is gone after 1.5 s.
    EXPECT_TRUE(unit->GetEffects().HasEffect(EffectType::Slow));
  }
}

TEST_F(FlyingDealersTest, TheSlowSpellSlowsTheMonstersBulletsOnly) {
  // A stand-alone spell with a fixed 30 %, put on the hero so that its effect on a speed can be
  // foretold: 10 x (1 - 0.3) = 7.
  class Spell : public HeroSlowSpell {
   public:
    float SlowProjectilePercent() const override { return 30; }
  };
  hero->gameObject().AddComponent<Spell>();
  const engine::TemplatePtr bullet = Dealer<SatThuongDanBayCls>("Bullet", 0, 0.2f);
  struct Case {
    const char* name;
    // Unit ids repeat across sides, so the team has to decide. A check for a source id other than
    // 0 would slow the pet's bullet too.
    int srcId, srcTeam;
    float speed;
  } cases[] = {
      {"a monster's bullet", 3, 1, 7},
      {"a pet's bullet (unit id 1 of the hero's side)", 1, 0, 10},
      {"the hero's bullet", 0, 0, 10},
  };
  for (const Case& c : cases) {
    auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, 30});
    SatThuongDT r = Record(10, c.srcTeam);
    r.SrcID = c.srcId;
    r.ProjSpeed = 10;
    b->Activate(r);
    // The speed is settled inside Activate, so no step is needed before reading it.
    EXPECT_FLOAT_EQ(b->speed, c.speed) << c.name;
    b->Deactivate();
  }
}

TEST_F(FlyingDealersTest, ABulletsExplosionCarriesItsOwnerAndSparesItsSide) {
  const engine::TemplatePtr boom = Dealer<SatThuongExploseCls>("Boom", 0, 0, [](SatThuongExploseCls& e) { e.expRange = 3; });
  const engine::TemplatePtr bullet = Dealer<SatThuongDanBayCls>("Bullet", 0, 0.2f, [boom](SatThuongDanBayCls& b) {
    // The bullet ends about 2 from the hero at the origin, inside the blast of 3. He is thus
    // spared for his side and not for his distance.
    b.TravelMaxDistance = 2;
    b.expObj = boom;
  });
  DonViChienDau* monster = MakeMonster({3, 0}, Stats(1000, 10));
  auto* b = SpawnAt<SatThuongDanBayCls>(bullet, {0, 0});
  b->SetOwner(hero);
  b->Activate(Record(10));
  StepWhileActive(b, 60);
  Step(2);
  EXPECT_EQ(HitsOn(hero), 0) << "the hero's own explosion beside it";
  // At least one, as the bullet itself may touch the monster besides the explosion.
  EXPECT_GE(HitsOn(monster), 1);
}

TEST_F(FlyingDealersTest, TheSpawnerBulletReleasesItsMonstersWhereItEnds) {
  const engine::TemplatePtr shot = Dealer<SatThuongDanBaySpawnerCls>("Egg", 1, 0.2f, [](SatThuongDanBaySpawnerCls& s) {
    s.zomName = "ZomCon";
    s.spawnCount = 3;
    s.spawnRaidus = 1;
    // 10 s and 200 units lie far beyond the flight: the border at 49 is reached after about 2.5 s
    // at speed 20. Only the hero or the border can end it.
    s.LifeTime = 10;
    s.TravelMaxDistance = 200;
  });
  struct Case {
    const char* name;
    bool heroInTheWay;
    float endX;
  } cases[] = {{"on the hero", true, 10}, {"at the map border", false, 49}};
  for (const Case& c : cases) {
    Again();
    MonsterTemplate("ZomCon", Stats(50, 5));
    // Either in the line of flight along y = 0, or 20 above it.
    hero->transform().SetPosition({c.heroInTheWay ? 10.f : 0.f, c.heroInTheWay ? 0.f : 20.f, 0.f});
    auto* s = SpawnAt<SatThuongDanBaySpawnerCls>(shot, {0, 0});
    s->Activate(Record(10, 1));
    StepWhileActive(s, 400);
    ASSERT_EQ(spawned.size(), 3u) << c.name;
    for (DonViChienDau* child : spawned) {
      // The children appear within the radius of 1 around the bullet's end; the other 0.6 allows
      // for where along x it stopped. In y the bullet never leaves 0, so the radius alone is
      // allowed there.
      EXPECT_NEAR(child->Position().x, c.endX, 1.6f) << c.name;
      EXPECT_NEAR(child->Position().y, 0, 1.01f) << c.name;
    }
    // Emptied so that the next case counts only its own three.
    spawned.clear();
  }
}

TEST_F(FlyingDealersTest, TheThrownAxeGoesToTheBorderAndBackHurtingAtEveryStep) {
  const engine::TemplatePtr axe = Dealer<SatThuongRiuTuongQuanCls>("Axe", 0, 0.5f, [](SatThuongRiuTuongQuanCls& a) {
    // The first speed is for the way out, the second for the way back.
    a.speedPhase = {40, 20};
    a.LifeTime = 10;
  });
  DonViChienDau* inTheWay = MakeMonster({20, 0}, Stats(100000, 10));
  auto* a = SpawnAt<SatThuongRiuTuongQuanCls>(axe, {0, 0});
  a->SetOwner(hero);
  a->Activate(Record(10));
  float farthest = 0;
  int frames = 0;
  while (a->isActive && frames < 600) {
    Step();
    ++frames;
    farthest = std::max(farthest, a->transform().position().x);
  }
  EXPECT_NEAR(farthest, 49, 1e-3f) << "clamped inside the border";
  // 49 / 40 + 49 / 20 = 3.675 s, about 220 frames, well below both the cap of 600 and the life
  // time.
  EXPECT_NEAR(frames / 60.f, 49.f / 40 + 49.f / 20, 0.1f);
  EXPECT_NEAR(a->transform().position().x, 0, 1e-4f) << "back on its source";
  // One hit on each way would give 2, so 3 shows that contact repeats within a pass.
  EXPECT_GE(HitsOn(inTheWay), 3) << "out and back, at every contact step it touches";
}

}  // namespace
