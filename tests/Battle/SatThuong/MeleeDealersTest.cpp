/*
 * Launches melee attack objects in a stepped scene and measures their path, timing and hits. A
 * test builds a template whose callback fills in the weapon, radius or delay, spawns a copy from
 * it, places monsters, and only then calls Activate with a damage record, which starts the attack.
 * Where an owner is given, SetOwner comes before Activate. After that the test steps frame by
 * frame until isActive drops; frames divided by 60 give seconds, and HitsOn tells how often a
 * monster was hurt.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/SatThuong/DealerFixture.h"
#include "Battle/SatThuong/DealerGeometry.h"
#include "Battle/SatThuong/MeleeDealers.h"
#include "Battle/VuKhiVisual.h"
#include "Battle/VukhiCls.h"

namespace {

// The value is in thousandths of a percent: 100000 is +100 %.
StatMod Buff(StatKind stat, int64_t val) { return StatMod{stat, ModKind::BUFF, val}; }

class MeleeDealersTest : public DealerFixture {};

TEST_F(MeleeDealersTest, TheAxeSpiralsOutToItsReachAndBackMakingTwoTurns) {
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr axe = Dealer<SatThuongAxeCls>("Axe", 0, 0.8f, [weapon](SatThuongAxeCls& a) { a.vukhi = weapon; });
  // A unit's aim point lies 0.7 above its position, so a monster at y = -0.7 is aimed at along y =
  // 0, straight along +x from the axe.
  DonViChienDau* target = MakeMonster({1.5f, -0.7f}, Stats(100000, 10));
  auto* a = SpawnAt<SatThuongAxeCls>(axe, {0, 0});
  a->SetOwner(hero);
  a->Activate(Record(10, 0, target));
  ASSERT_TRUE(a->isActive);
  float farthest = 0;
  int frames = 0, atFarthest = 0;
  while (a->isActive && frames < 100) {
    Step();
    ++frames;
    const float d = glm::length(dealer::Flat(a->transform().position()));
    // The margin of 1e-4 keeps rounding noise at the turning point from moving atFarthest to a
    // later frame.
    if (d > farthest + 1e-4f) {
      farthest = d;
      atFarthest = frames;
    }
  }
  EXPECT_NEAR(farthest, 3, 1e-4f);
  EXPECT_NEAR(atFarthest / 60.f, 0.3f, 0.02f);
  EXPECT_NEAR(frames / 60.f, 0.6f, 0.04f) << "back at the weapon";
  EXPECT_GE(a->angle, 720 - 1e-3f);
  EXPECT_EQ(HitsOn(target), 1) << "once per unit";
}

// The two distances come apart through the range bonus: the base of 3 grows to a reach of 6. The
// monster at x = 2 is inside both. The one at x = 5 is passed by the blade but lies beyond the
// base, so it must stay unhurt.
TEST_F(MeleeDealersTest, TheSwordFliesToItsReachButHurtsOnlyWithinItsBaseDistance) {
  hero->SetBaseStats(Stats(1000, 100), std::vector<StatMod>{Buff(StatKind::ATK_RANG, 100000)});
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr sword = Dealer<SatThuongKiemCls>("Sword", 0, 0.2f, [weapon](SatThuongKiemCls& s) {
    s.vuKhi = weapon;
    s.TravelMaxDistance = 3;
  });
  DonViChienDau* near = MakeMonster({2, 0}, Stats(100000, 10));
  DonViChienDau* beyond = MakeMonster({5, 0}, Stats(100000, 10));
  auto* s = SpawnAt<SatThuongKiemCls>(sword, {0, 0});
  s->SetOwner(hero);
  s->Activate(Record(10));
  EXPECT_FLOAT_EQ(s->reach, 6) << "twice as far with +100 %";
  float farthest = 0;
  while (s->isActive) {
    Step();
    farthest = std::max(farthest, s->transform().position().x);
  }
  EXPECT_NEAR(farthest, 6, 1e-4f);
  EXPECT_NEAR(s->transform().position().x, 0, 1e-4f) << "back at the weapon";
  EXPECT_EQ(HitsOn(near), 1);
  EXPECT_EQ(HitsOn(beyond), 0);
}

// The target's aim point is at (-3, 0), exactly 180 degrees from the scythe. The sweep covers 60
// degrees on either side of that, 120 in all, and so takes 120 / 480 = 0.25 s, about 15 frames.
TEST_F(MeleeDealersTest, TheScytheSweepsThroughItsTargetsDirection) {
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr scythe = Dealer<SatThuongScytheCls>("Scythe", 0, 0.4f, [weapon](SatThuongScytheCls& s) {
    s.vukhi = weapon;
  });
  DonViChienDau* left = MakeMonster({-3, -0.7f}, Stats(100000, 10));
  auto* s = SpawnAt<SatThuongScytheCls>(scythe, {0, 0});
  s->SetOwner(hero);
  s->Activate(Record(10, 0, left));
  ASSERT_TRUE(s->isActive);
  EXPECT_TRUE(s->toTheLeft);
  // The absolute value accepts a start at +120 or -120 degrees, as both are 60 away from 180.
  EXPECT_NEAR(std::fabs(dealer::DegreesOf(s->StartDirection())), 120, 1e-3f) << "60 degrees off the target's 180";
  int sweepFrames = 0, frames = 0;
  while (s->isActive && frames < 120) {
    Step();
    ++frames;
    // Counts only the frames of the sweep itself; the 0.2 s before and the 0.2 s after it belong
    // to other phases.
    sweepFrames += s->phase == 1;
  }
  EXPECT_NEAR(sweepFrames / 60.f, 0.25f, 0.02f) << "120 degrees at 480 a second";
  EXPECT_NEAR(frames / 60.f, 0.2f + 0.25f + 0.2f, 0.05f);
  EXPECT_EQ(HitsOn(left), 1);
}

// The monster beside the target shares its x of 5. A push from the impact point therefore moves it
// along y alone, while a push from the thrower at (0, 0) would also change its x.
TEST_F(MeleeDealersTest, TheHammerSmashesOnceAndPushesAwayFromTheImpact) {
  const engine::TemplatePtr hammer = Dealer<SatThuongHammerCls>("Hammer", 0, 0, [](SatThuongHammerCls& h) { h.aoeRadius = 1.5f; });
  DonViChienDau* target = MakeMonster({5, 0}, Stats(100000, 10));
  DonViChienDau* beside = MakeMonster({5, 1.8f}, Stats(100000, 10));
  DonViChienDau* outside = MakeMonster({8, 0}, Stats(100000, 10));
  auto* h = SpawnAt<SatThuongHammerCls>(hammer, {0, 0});
  SatThuongDT r = Record(10, 0, target);
  r.KnockBack = 1;
  // The record carries the thrower's position, so a dealer that pushed from SrcPos would fail the
  // check on x below.
  r.SrcPos = {0, 0};
  h->Activate(r);
  const int frames = StepWhileActive(h, 120);
  EXPECT_NEAR(frames / 60.f, 0.45f + 0.1f, 0.05f) << "leap, hang, drop, then 0.1 s";
  EXPECT_EQ(HitsOn(target), 1);
  EXPECT_EQ(HitsOn(beside), 1);
  EXPECT_EQ(HitsOn(outside), 0);
  EXPECT_GT(beside->Position().y, 1.8f + 0.5f) << "pushed away from the impact point (5, 0.5)";
  EXPECT_NEAR(beside->Position().x, 5, 1e-3f) << "not from the thrower";
}

TEST_F(MeleeDealersTest, TheSingleBlowAndTheHitBoxStrikeAfterTheirDelay) {
  // The single blow hurts its target after its delay, whatever touches it.
  const engine::TemplatePtr blow = Dealer<SatThuongMeleeSingleCls>("Blow", 0, 0);
  DonViChienDau* target = MakeMonster({3, 0}, Stats(100000, 10));
  auto* b = SpawnAt<SatThuongMeleeSingleCls>(blow, {0, 0});
  b->Activate(Record(10, 0, target));
  // 5 frames are 0.083 s, still inside the delay of 0.1 s; the 2 frames that follow bring it to
  // 0.117 s.
  Step(5);
  EXPECT_EQ(HitsOn(target), 0) << "not within 0.1 s";
  Step(2);
  EXPECT_EQ(HitsOn(target), 1);
  // Stepping on until the blow ends shows that it does not strike a second time while it is still
  // active.
  StepWhileActive(b, 60);
  EXPECT_EQ(HitsOn(target), 1);

  // The box hurts the first unit touching it after its delay, and ends.
  const engine::TemplatePtr box = Dealer<SatThuongBoxCls>("Box", 0, 1.f, [](SatThuongBoxCls& x) { x.lifeTime = 1; });
  // Placed at x = 20, well away from the first monster at x = 3, so the two halves of the test do
  // not touch each other.
  DonViChienDau* early = MakeMonster({20, 0}, Stats(100000, 10));
  auto* x = SpawnAt<SatThuongBoxCls>(box, {20, 0});
  x->Activate(Record(10, 0, early));
  Step(5);
  EXPECT_EQ(HitsOn(early), 0) << "touching it in the first 0.1 s";
  Step(3);
  // 8 frames are 0.133 s, far below the lifeTime of 1 s, so the box ended because of its hit and
  // not because its time ran out.
  EXPECT_FALSE(x->isActive);
  EXPECT_EQ(HitsOn(early), 1);
}

// Three small fists fall. With 10 damage each, the first leaves the target 5 of its 15 HP and the
// second kills it, so the third has to find another enemy: two hits on one monster and one on the
// other.
TEST_F(MeleeDealersTest, TheFistRainsSmallFistsAndFollowsToTheNextEnemy) {
  VukhiCls* weapon = HeroWeapon();
  const engine::TemplatePtr small = Dealer<SatThuongMeleeSingleCls>("Knuckle", 0, 0, [](SatThuongMeleeSingleCls& k) {
    // Without a delay a small fist strikes at once, so the target is already dead when the third
    // one picks its enemy.
    k.delay = 0;
  });
  const engine::TemplatePtr fist = Dealer<TayDamCls>("Fist", 0, 0, [weapon, small](TayDamCls& f) {
    f.vukhi = weapon;
    f.tayDamNho = small;
  });
  DonViChienDau* target = MakeMonster({4, 0}, Stats(15, 10));  // dies at the second knuckle
  DonViChienDau* next = MakeMonster({5.5f, 0}, Stats(100000, 10));
  auto* f = SpawnAt<TayDamCls>(fist, {0, 0});
  f->SetOwner(hero);
  f->Activate(Record(10, 0, target));
  const int frames = StepWhileActive(f, 120);
  EXPECT_NEAR(frames / 60.f, 0.15f + 0.3f + 0.15f, 0.1f);
  EXPECT_EQ(HitsOn(target), 2);
  EXPECT_EQ(HitsOn(next), 1) << "the third fist went to the nearest live enemy";
  EXPECT_NEAR(f->transform().position().x, 0, 1e-4f) << "back at the weapon";
}

// These dealers are built without any setup and need a target to act. The sword is not among them:
// its own test activates it with no target and it still flies.
TEST_F(MeleeDealersTest, WithoutATargetTheyGoBackAndTellTheirWeaponAtOnce) {
  for (const engine::TemplatePtr& tmpl : {Dealer<SatThuongAxeCls>("Axe", 0, 0), Dealer<SatThuongScytheCls>("Scythe", 0, 0),
                                  Dealer<SatThuongHammerCls>("Hammer", 0, 0), Dealer<TayDamCls>("Fist", 0, 0),
                                  Dealer<SatThuongMeleeSingleCls>("Blow", 0, 0)})
    ExpectEndsAtOnceWithoutTarget(tmpl);
}

}  // namespace
