/*
 * Checks the two dealers that strike along a line without flying: lightning, which chains from
 * unit to unit, and the laser, which stays on its weapon and pulses. Lightning is finished when
 * Activate returns, so its results are read at once. The laser may pulse inside Activate and then
 * lives on over the steps, growing, turning and holding the weapon's aim until it ends. Its
 * template points to a weapon, so each laser test first makes one with HeroWeapon, after Again()
 * where it loops over cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "Battle/SatThuong/BeamDealers.h"
#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/TargetFollower.h"
#include "Battle/VuKhiVisual.h"
#include "Battle/VukhiCls.h"

namespace {

// The value counts thousandths of a percent: 30000 is +30 %.
StatMod Buff(StatKind stat, int64_t val) { return StatMod{stat, ModKind::BUFF, val}; }

class BeamDealersTest : public DealerFixture {
 protected:
  // Monsters in a row along x from `x0`, `gap` apart.
  std::vector<DonViChienDau*> Row(int n, float x0, float gap) {
    std::vector<DonViChienDau*> row;
    for (int i = 0; i < n; ++i)
      row.push_back(MakeMonster({x0 + gap * static_cast<float>(i), 0}, Stats(100000, 10)));
    Step();
    return row;
  }
};

TEST_F(BeamDealersTest, LightningJumpsToTheNearestUnvisitedUnitsWithFallingDamage) {
  struct Case {
    const char* name;
    // The number of units struck in all, the first included: 1 means no jump and 0 no strike.
    int piercing;
    int64_t rangeBonus;
    float gap;
    // Each jump keeps 80 % of the damage before it, cut to a whole number: 512 x 0.8 = 409.6 gives
    // 409.
    std::vector<int64_t> damage;  // on the row of six
  } cases[] = {
      {"five strikes", 5, 0, 4, {1000, 800, 640, 512, 409, 0}},
      {"one strike and no chain beyond it", 1, 0, 4, {1000, 0, 0, 0, 0, 0}},
      {"no strike at all", 0, 0, 4, {0, 0, 0, 0, 0, 0}},
      {"out of the jump radius", 5, 0, 6, {1000, 0, 0, 0, 0, 0}},
      // 5 / 100 x 30000 / 1000 + 5 = 6.5 with the range bonus.
      {"a +30 % range bonus reaches farther", 3, 30000, 6, {1000, 800, 640, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Again();
    // The bonus is put on the hero before the bolt starts, since the bolt works out its whole
    // chain in Activate. The jump radius is 5 without a bonus, so a gap of 4 is bridged and a gap
    // of 6 is not.
    hero->SetBaseStats(Stats(1000, 100), std::vector<StatMod>{Buff(StatKind::ATK_RANG, c.rangeBonus)});
    const engine::TemplatePtr bolt = Dealer<SatThuongLightningCls>("Bolt", 0, 0, [&](SatThuongLightningCls& l) {
      l.PiercingCount = c.piercing;
    });
    // Monsters of a template, which show the chains.
    MonsterTemplate("ZomRow", Stats(100000, 10));
    std::vector<DonViChienDau*> row;
    for (int i = 0; i < 6; ++i) row.push_back(spawner->SpawnByName("ZomRow", {5 + c.gap * static_cast<float>(i), 0, 0}));
    Step();
    auto* l = SpawnAt<SatThuongLightningCls>(bolt, {0, 0});
    l->SetOwner(hero);
    l->Activate(Record(1000, 0, row[0]));
    EXPECT_FALSE(l->isActive) << c.name << ": all within its activation";
    int struck = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(DamageOn(row[i]), c.damage[i]) << c.name << ", unit " << i;
      EXPECT_LE(HitsOn(row[i]), 1) << c.name << ": never twice in a chain";
      // Adds 1 for each unit expected to be struck, for the comparison with the number of chains.
      struck += c.damage[i] > 0;
    }
    EXPECT_EQ(CountEvents(BattleEventKind::ChainShown), struck) << c.name << ": a chain to every unit struck, no other";
  }
}

TEST_F(BeamDealersTest, ALaserPulseHurtsTheUnitsOnItsRayWithFallingShares) {
  struct Case {
    const char* name;
    // A count of 0 lifts the limit on units. The second number is the share in percent that each
    // unit passes on, not the share lost: 10 turns 100 into 10, which the least share of 20 then
    // raises to 20.
    int piercing, reduce;
    std::vector<int64_t> damage;  // on the row of four, after the first pulse
  } cases[] = {
      {"halving down to 20 %", 3, 50, {100, 50, 25, 0}},
      {"the least share holds", 3, 10, {100, 20, 20, 0}},
      {"no limit", 0, 100, {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    Again();
    VukhiCls* weapon = HeroWeapon();
    const engine::TemplatePtr laser = Dealer<SatThuongLaserCls>("Laser", 0, 0, [&](SatThuongLaserCls& l) {
      l.vukhi = weapon;
      l.PiercingCount = c.piercing;
      l.PiercingDMG = c.reduce;
      l.MinPercingDMG = 20;
      // Ten seconds between pulses, so that the damage read below comes from the first pulse
      // alone.
      l.timeInterval = 10;
    });
    // The units stand at x = 2, 4, 6 and 8, all within the beam's default length.
    const std::vector<DonViChienDau*> row = Row(4, 2, 2);
    auto* l = SpawnAt<SatThuongLaserCls>(laser, {0, 0});
    l->Activate(Record(100, 0, row[0]));
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(DamageOn(row[i]), c.damage[i]) << c.name << ", unit " << i;
    l->Deactivate();
  }
}

TEST_F(BeamDealersTest, ALaserPulsesAtItsIntervalGrowsAndHoldsTheAim) {
  struct Case {
    const char* name;
    bool multi;
    float delayFirstHit;
    int firstPulseFrame;  // frames after activation; 0: in the activation
    // Both repeated counts fit pulses 0.2 s apart: at 0, 0.2, 0.4, 0.6 and 0.8 s there are five,
    // and at 0.3, 0.5, 0.7 and 0.9 s four. With multi off, later pulses pass over a unit already
    // hit.
    int hits;             // on a unit that stays on the beam for its life of 1 s
  } cases[] = {
      {"once per beam", false, 0, 0, 1},
      {"every pulse", true, 0, 0, 5},
      {"the first pulse after 0.3 s", true, 0.3f, 18, 4},
  };
  for (const Case& c : cases) {
    Again();
    VukhiCls* weapon = HeroWeapon();
    const engine::TemplatePtr laser = Dealer<SatThuongLaserCls>("Laser", 0, 0, [&](SatThuongLaserCls& l) {
      l.vukhi = weapon;
      l.hitUnitMultiTime = c.multi;
      l.delayFirstHit = c.delayFirstHit;
      l.LifeTime = 1;
    });
    DonViChienDau* unit = MakeMonster({3, 0}, Stats(100000, 10));
    Step();
    auto* l = SpawnAt<SatThuongLaserCls>(laser, {0, 0});
    l->Activate(Record(10, 0, unit));
    EXPECT_TRUE(weapon->IsAimLocked()) << c.name;
    // Stays -1 until a hit is seen; 0 stands for a hit inside Activate, before any step.
    int frames = 0, first = HitsOn(unit) > 0 ? 0 : -1;
    // The cap of 120 frames is twice the life of 1 s, so a beam that failed to end couldn't hang
    // the test.
    while (l->isActive && frames < 120) {
      Step();
      ++frames;
      if (first < 0 && HitsOn(unit) > 0) first = frames;
    }
    EXPECT_NEAR(first, c.firstPulseFrame, 1) << c.name;
    EXPECT_EQ(HitsOn(unit), c.hits) << c.name;
    EXPECT_FALSE(weapon->IsAimLocked()) << c.name << ": the aim is free again";
  }

  // Growing to full length over 1 s of its owner's time: half-way at 0.5 s.
  Again();
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr growing = Dealer<SatThuongLaserCls>("Laser", 0, 0, [&](SatThuongLaserCls& l) {
    l.vukhi = weapon;
    l.fullLengthDelayTime = 1;
    l.LifeTime = 5;
  });
  // Out of the beam's reach; it is there because a laser without a target ends at once.
  DonViChienDau* unit = MakeMonster({30, 0}, Stats(100000, 10));
  auto* l = SpawnAt<SatThuongLaserCls>(growing, {0, 0});
  l->Activate(Record(10, 0, unit));
  EXPECT_FLOAT_EQ(l->currentLength, 0.1f);
  hero->TimeScale = 2;
  Step(15);  // 0.25 s, twice as fast
  // The length starts at 0.1 and grows to 10. With TimeScale 2, 0.25 s count as 0.5 s, so 0.1 +
  // 9.9 x 0.5 = 5.05.
  EXPECT_NEAR(l->currentLength, 5.05f, 1e-3f);
}

TEST_F(BeamDealersTest, ALaserStopsHalfASecondAfterItsFirstHitWithOneHitStop) {
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr laser = Dealer<SatThuongLaserCls>("Laser", 0, 0, [&](SatThuongLaserCls& l) {
    l.vukhi = weapon;
    l.oneHitStop = true;
    // 5 s would be 300 frames, more than the 120 stepped below, so an end near frame 30 can only
    // come from the hit stop.
    l.LifeTime = 5;
  });
  DonViChienDau* unit = MakeMonster({3, 0}, Stats(100000, 10));
  Step();
  auto* l = SpawnAt<SatThuongLaserCls>(laser, {0, 0});
  l->Activate(Record(10, 0, unit));
  EXPECT_EQ(HitsOn(unit), 1);
  const int frames = StepWhileActive(l, 120);
  EXPECT_NEAR(frames, 30, 1);
}

TEST_F(BeamDealersTest, ALaserStaysOnItsWeaponAndTurnsTowardItsTargetAfterItsDelay) {
  struct Case {
    float speed;  // degrees per second
    float delay;
    // Speed times the time left after the delay: 90 x (0.5 - 0.25) = 22.5. At 720 the turn would
    // be 360 degrees, but it stops at the target's 90.
    float degrees;  // turned after 0.5 s toward a unit straight above
  } cases[] = {
      {0, 0, 0},
      {90, 0, 45},
      {90, 0.25f, 22.5f},
      {720, 0, 90},  // no further than the target
  };
  for (const Case& c : cases) {
    Again();
    VukhiCls* weapon = HeroWeapon();
    const engine::TemplatePtr laser = Dealer<SatThuongLaserCls>("Laser", 0, 0, [&](SatThuongLaserCls& l) {
      l.vukhi = weapon;
      l.followTargetSpeed = c.speed;
      l.followDelayTime = c.delay;
      l.LifeTime = 5;
      // Goes onto the template beside the laser for the turning; the laser tests without a turn do
      // without it.
      l.gameObject().AddComponent<TargetFollower>();
    });
    const glm::vec2 from = hero->Position();
    DonViChienDau* unit = MakeMonster(from + glm::vec2(0.5f, 6), Stats(100000, 10));
    Step();
    // Starts 0.5 to the right of the weapon and straight below the unit, pointing along x. The
    // beam keeps this spawn direction at first, which is why speed 0 leaves it at 0 degrees.
    auto* l = SpawnAt<SatThuongLaserCls>(laser, from + glm::vec2(0.5f, 0));
    l->Activate(Record(10, 0, unit));
    Step(30);
    // A frame at 90 degrees per second turns 1.5 degrees, so the tolerance of 2 allows for one
    // frame more or less.
    EXPECT_NEAR(glm::degrees(std::atan2(l->Direction().y, l->Direction().x)), c.degrees, 2.f) << c.speed;
    // The weapon moves with the hero: the beam keeps its offset to it.
    hero->transform().SetPosition(glm::vec3(from + glm::vec2(-2, 1), 0.f));
    Step();
    const glm::vec3 at = l->transform().position();
    // The hero moves by (-2, 1) and the beam's offset is (0.5, 0), which puts the beam at -2 + 0.5
    // = -1.5 in x.
    EXPECT_NEAR(at.x, from.x - 1.5f, 1e-4f) << c.speed;
    EXPECT_NEAR(at.y, from.y + 1, 1e-4f) << c.speed;
  }
}

// These templates name no weapon themselves; the one that is told is the helper's, set as
// onDeactiveDan.
TEST_F(BeamDealersTest, WithoutATargetTheyGoBackAndTellTheirWeaponAtOnce) {
  ExpectEndsAtOnceWithoutTarget(Dealer<SatThuongLightningCls>("Bolt", 0, 0));
  ExpectEndsAtOnceWithoutTarget(Dealer<SatThuongLaserCls>("Laser", 0, 0));
}

}  // namespace
