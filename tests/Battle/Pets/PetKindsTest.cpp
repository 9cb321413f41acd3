// The twenty pet kinds on a small battle: a hero at the origin, a monster
// or two placed where the case needs them, one pet made from a template row
// and a configuration row.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleSeams.h"
#include "Battle/BattleTemplates.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/PetAreas.h"
#include "Battle/Pets/PetBuffs.h"
#include "Battle/Pets/PetChargers.h"
#include "Battle/Pets/PetFixture.h"
#include "Battle/Pets/PetShots.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/FlyingDealers.h"
#include "Battle/SatThuong/LobbedDealers.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/TriggerEffect.h"
#include "Battle/VukhiCls.h"

namespace {

// A slow spell with a fixed 30 percent for the last test: a bullet of speed 12 slowed by it would
// fly at 8.4, so an untouched one is easy to tell.
class SlowSpellOf30 : public HeroSlowSpell {
 public:
  float SlowProjectilePercent() const override { return 30.f; }
};

class PetKindsTest : public PetFixture {
 protected:
  // Dealers the pet's weapon has fired so far.
  int Shots(const PetCls* pet) const {
    // A pet without a weapon, or a weapon without a dealer, counts as 0 instead of failing. The
    // figure is what the pool has made for the template, so the tests compare it with 0 and not
    // with an exact number of shots.
    const auto* armed = dynamic_cast<const PetWeaponCls*>(pet);
    const VukhiCls* weapon = armed ? armed->Weapon() : nullptr;
    return weapon && weapon->satThuongObj ? pool->MadeCount(*weapon->satThuongObj) : 0;
  }
  // A copy of the dealer the pet's weapon fires.
  template <class T>
  T* DealerOf(const PetCls* pet) {
    // The pet must be armed and its weapon must have a dealer, as neither is checked here. Values
    // the pet wrote into the dealer template show up in the copy, so they can be read without
    // firing.
    const VukhiCls* weapon = dynamic_cast<const PetWeaponCls*>(pet)->Weapon();
    engine::GameObject* copy = BattleTemplates::Instantiate(*weapon->satThuongObj, scene);
    return copy->GetComponent<T>();
  }
  // The sum of the buff modifiers the hero has been given of the stat.
  int64_t Given(StatKind stat) const {
    int64_t sum = 0;
    // Only modifiers of the BUFF kind are added up, in stored thousandths: a 20 % buff counts as
    // 20000, and giving it twice would count as 40000.
    for (const StatMod& mod : hero->StatMods())
      if (mod.Stat == stat && mod.Mod == ModKind::BUFF) sum += mod.Val;
    return sum;
  }
  // Counts the events of the whole battle, so it waits for the first appearance only and suits a
  // battle with one pet. It returns false after 600 steps without one; HideAgain works the same
  // way with 1200.
  bool ShowUp(const PetCls*) {
    return StepUntil([&] { return Count(BattleEventKind::PetAppeared) >= 1; }, 600);
  }
  bool HideAgain() {
    return StepUntil([&] { return Count(BattleEventKind::PetHidden) >= 1; }, 1200);
  }
};

// ---- Chargers ---------------------------------------------------------------------------------

TEST_F(PetKindsTest, AChargerShootsOnlyLiveUnitsOfTheOtherSideAndPetNguaOnlyWhileShown) {
  // Who is put on the pet's spot: a live monster, one with no health left, or the hero, who is on
  // the pet's own side.
  enum class Other { Monster, DeadMonster, Hero };
  struct Case {
    const char* kind;
    bool shown;
    Other other;
    bool fires;
  } cases[] = {
      {"PetBohuc", true, Other::Monster, true},      {"PetBohuc", true, Other::DeadMonster, false},
      {"PetBohuc", true, Other::Hero, false},        {"PetBohuc", false, Other::Monster, true},
      {"PetNgua", true, Other::Monster, true},       {"PetNgua", false, Other::Monster, false},
      {"PetNgua", true, Other::Hero, false},
  };
  for (const Case& c : cases) {
    NewBattle();
    // A long delay: it stays where it appeared.
    PetCls* pet = OnePet(std::string("\"kind\": \"") + c.kind +
                             R"(", "weapon": "Weapons/PetGun", "lifeTime": 0.5, "atkStartDelayTime": 30, "startAtBegining": true)",
                         {{StatKind::COOLDOWN, 60000}, {StatKind::ATK, 100000}, {StatKind::MOV_SPD, 5000}});
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(ShowUp(pet));
    // The life time of 0.5 s runs out here, while the 60 s cooldown keeps the pet from appearing
    // again during the check.
    if (!c.shown) {
      ASSERT_TRUE(HideAgain());
    }
    // Read after the pet has appeared or hidden, so that the target is placed exactly on it.
    const glm::vec2 at = pet->Position();
    const int64_t heroHP = hero->CurrentHP;
    if (c.other == Other::Hero) {
      hero->transform().SetPosition(glm::vec3(at, 0.f));
    } else {
      DonViChienDau* monster = MakeMonster(at);
      // Health is taken away after the monster has been made, so it still stands on the spot when
      // the pet looks for something to shoot.
      if (c.other == Other::DeadMonster) monster->CurrentHP = 0;
    }
    Step(4);
    EXPECT_EQ(Shots(pet) > 0, c.fires) << c.kind << (c.shown ? " shown" : " hidden") << " other " << static_cast<int>(c.other);
    EXPECT_EQ(hero->CurrentHP, heroHP) << c.kind << ": the hero is never shot";
  }
}

TEST_F(PetKindsTest, AChargerRunsAtTheNearestMonsterInReachOrAnywhereOutOfTheMap) {
  struct Case {
    bool monster;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    NewBattle();
    PetCls* pet = OnePet(R"("kind": "PetBohuc", "weapon": "Weapons/PetGun", "lifeTime": 4, "atkStartDelayTime": 0.2, "findRange": 30, "startAtBegining": true)",
                         {{StatKind::COOLDOWN, 60000}, {StatKind::MOV_SPD, 40000}});
    ASSERT_TRUE(ShowUp(pet));
    // The huge health keeps the monster alive, so that it is still there to compare the direction
    // with. At 20 units from the hero it is well inside the findRange of 30.
    DonViChienDau* monster = c.monster ? MakeMonster({0.f, -20.f}, Stats(1000000, 1)) : nullptr;
    const glm::vec2 start = pet->Position();
    // Just past the start delay of 0.2 s, so the charge has begun and its direction is set.
    StepSeconds(0.25);
    auto* charger = dynamic_cast<PetChargerCls*>(pet);
    ASSERT_TRUE(charger->charging);
    EXPECT_FLOAT_EQ(charger->chargeSpeed, 40.f) << "MOV_SPD";
    EXPECT_NEAR(glm::length(charger->chargeDirection), 1.f, 1e-4f);
    if (monster) {
      const glm::vec2 toward = glm::normalize(monster->Position() - start);
      // Both vectors have length 1, so a dot product above 0.999 means that they are less than 3
      // degrees apart.
      EXPECT_GT(glm::dot(charger->chargeDirection, toward), 0.999f);
    } else {
      // Three seconds at speed 40 cover 120 units, far more than the 50 asked for, and end before
      // the life time of 4 s does.
      StepSeconds(3);
      EXPECT_GT(glm::length(pet->Position()), 50.f) << "no clamping: out of the map";
    }
  }
}

// ---- Jumper ---------------------------------------------------------------------------------------

TEST_F(PetKindsTest, PetOngStrikesTheMonsterItSitsOnOnceOrFollowsTheHeroAndLooksAgain) {
  const char* row = R"("kind": "PetOng", "weapon": "Weapons/PetGun", "findRange": 6, "offsetY": 0.5, "startAtBegining": true)";
  const PetStats stats{{StatKind::COOLDOWN, 6000}, {StatKind::ATK, 100000}};
  {
    PetCls* pet = OnePet(row, stats);
    // Made before the first appearance, so the pet finds it within its findRange of 6 on its first
    // look.
    DonViChienDau* monster = MakeMonster({2.f, 0.f}, Stats(100000, 1));
    ASSERT_TRUE(ShowUp(pet));
    EXPECT_NEAR(pet->Position().x, 2.f, 1e-4f);
    EXPECT_NEAR(pet->Position().y, 0.5f, 1e-4f) << "on the monster, by its offset";
    EXPECT_FLOAT_EQ(pet->lifeTime, pet->GetCooldown()) << "shown for its whole cooldown";
    // This wait and the next one enclose the strike: nothing at 0.45 s, done at 0.55 s.
    StepSeconds(0.45);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 0);
    StepSeconds(0.1);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 1) << "the strike, 0.5 s after sitting down";
    EXPECT_LT(monster->CurrentHP, monster->MaxHP());
    // Now about 1.05 s after sitting down: the strike came at 0.5 s and the hiding is due at 1.0
    // s.
    StepSeconds(0.5);
    EXPECT_FALSE(pet->isShown) << "hides 0.5 s after the strike";
    EXPECT_EQ(Count(BattleEventKind::PetActed), 1) << "once per appearance";
  }
  NewBattle();
  PetCls* pet = OnePet(row, stats);
  ASSERT_TRUE(ShowUp(pet));
  // With no monster the pet appears somewhere near the hero, so the test compares how far it moved
  // and not where it stands.
  const glm::vec2 before = pet->Position();
  hero->transform().SetPosition(glm::vec3(3.f, 1.f, 0.f));
  Step();
  EXPECT_NEAR(pet->Position().x, before.x + 3.f, 1e-3f) << "follows the hero";
  EXPECT_NEAR(pet->Position().y, before.y + 1.f, 1e-3f);
  // Only 2 units from the hero's new place and so in reach, yet the pet must not notice it before
  // its next look.
  DonViChienDau* monster = MakeMonster({5.f, 1.f}, Stats(100000, 1));
  // About 1.3 s after the first look. The next wait passes 1.5 s, where the monster is found, and
  // the last one passes 2.0 s, where the strike falls 0.5 s after sitting down.
  StepSeconds(1.3);
  EXPECT_EQ(Count(BattleEventKind::PetActed), 0) << "the next look comes 1.5 s after the first";
  StepSeconds(0.3);
  EXPECT_NEAR(pet->Position().x, monster->Position().x, 1e-3f) << "found at the second look";
  StepSeconds(0.6);
  EXPECT_EQ(Count(BattleEventKind::PetActed), 1);
}

// ---- Single shots -----------------------------------------------------------------------------

TEST_F(PetKindsTest, PetLonAndPetTegiacShootOnceAtThemselvesAfterTheirDelay) {
  for (const char* kind : {"PetLon", "PetTegiac"}) {
    NewBattle();
    PetCls* pet = OnePet(std::string("\"kind\": \"") + kind +
                             R"(", "weapon": "Weapons/PetGun", "lifeTime": 1.5, "atkStartDelayTime": 0.5, "startAtBegining": true)",
                         {{StatKind::COOLDOWN, 2000}, {StatKind::ATK, 50000}});
    ASSERT_TRUE(ShowUp(pet));
    StepSeconds(0.45);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 0) << kind;
    // About 1.45 s after appearing, so almost the whole life time of 1.5 s has gone by with a
    // single shot.
    StepSeconds(1.0);
    ASSERT_EQ(Count(BattleEventKind::PetActed), 1) << kind << ": once per appearance";
    const BattleEvent shot = EventsOf(BattleEventKind::PetActed).front();
    const BattleEvent appeared = EventsOf(BattleEventKind::PetAppeared).front();
    // Compared exactly: the shot must be aimed at the very point of the appearance, with no
    // rounding allowed for.
    EXPECT_EQ(shot.x, appeared.x);
    EXPECT_EQ(shot.y, appeared.y) << kind << ": at its own position";
    EXPECT_EQ(dynamic_cast<PetWeaponCls*>(pet)->Weapon()->GetDamage(), 50) << kind << ": ATK 50 / 100 x the hero's 100";
    // About 2.65 s in all: the second appearance comes at 2 s and its shot 0.5 s later.
    StepSeconds(1.2);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 2) << kind << ": again at the next appearance";
  }
}

TEST_F(PetKindsTest, PetCavoiShootsOneSlowingShotAtAMonsterInRangeOrKeepsLookingUntilItsTimeIsUp) {
  struct Case {
    bool inRange;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    NewBattle();
    // A gun of its own, because the slow is written into this dealer kind; the plain bullet of the
    // shared gun would not give the component read below.
    RegisterGun("Weapons/PetWhale", "SatThuongCaVoiCls", 1, 6);
    PetCls* pet = OnePet(R"("kind": "PetCavoi", "weapon": "Weapons/PetWhale", "atkStartDelayTime": 0.3, "hideVisualDelayTime": 1, "startAtBegining": true)",
                         {{StatKind::COOLDOWN, 4000}, {StatKind::ATK, 50000}, {StatKind::DURATION, 2500}, {StatKind::SLOW, 30700}});
    MakeMonster(c.inRange ? glm::vec2(0.f, 3.f) : glm::vec2(0.f, 30.f), Stats(100000, 1));
    ASSERT_TRUE(ShowUp(pet));
    // The slow is read from a copy of the dealer, before any shot. The fractions are dropped: 2500
    // is 2.5 s and becomes 2, 30700 is 30.7 % and becomes 30.
    auto* whale = DealerOf<SatThuongCaVoiCls>(pet);
    ASSERT_NE(whale, nullptr);
    EXPECT_EQ(whale->slowConfig.Type, EffectType::Slow);
    EXPECT_FLOAT_EQ(whale->slowConfig.Duration, 2.f) << "whole DURATION";
    EXPECT_FLOAT_EQ(whale->slowConfig.Param1, 30.f) << "whole SLOW";
    StepSeconds(0.5);
    EXPECT_EQ(Shots(pet) > 0, c.inRange);
    // 1.5 s after appearing. The shot fell soon after the delay of 0.3 s, so the hiding 1 s later
    // has already happened.
    StepSeconds(1.0);
    EXPECT_EQ(pet->isShown, !c.inRange) << "hides 1 s after its shot, else stays";
    // About 4.1 s in all: past the cooldown of 4 s, so the pet has appeared again, but short of
    // the new delay's end at 4.3 s, so a second shot cannot have been counted yet.
    StepSeconds(2.6);
    EXPECT_EQ(Count(BattleEventKind::PetActed), c.inRange ? 1 : 0);
    EXPECT_EQ(Count(BattleEventKind::PetAppeared), 2) << "shown for its whole cooldown, then again";
  }
}

// ---- Volleys --------------------------------------------------------------------------------------

TEST_F(PetKindsTest, PetNhimShootsItsVolleyOnlyWhileMonstersAreInRange) {
  struct Case {
    bool inRange;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    NewBattle();
    PetCls* pet = OnePet(R"("kind": "PetNhim", "weapon": "Weapons/PetGun", "atkStartDelayTime": 0.2, "maxShots": 3, "startAtBegining": true)",
                         {{StatKind::COOLDOWN, 5000}, {StatKind::ATK, 50000}});
    // The far monster shows that a monster somewhere on the map is not enough: at 40 units it is
    // beyond the gun's range of 6.
    MakeMonster(c.inRange ? glm::vec2(0.f, 2.f) : glm::vec2(0.f, 40.f), Stats(100000, 1));
    ASSERT_TRUE(ShowUp(pet));
    StepSeconds(1.0);
    EXPECT_EQ(Count(BattleEventKind::PetActed), c.inRange ? 3 : 0) << "at most maxShots";
    // The third shot fell at 1.0 s at the latest, so the hiding 1 s after it is due by 2.0 s; this
    // looks at 2.1 s.
    StepSeconds(1.1);
    EXPECT_EQ(pet->isShown, !c.inRange) << "hides 1 s after the last shot, else waits";
  }
}

TEST_F(PetKindsTest, PetVoiShootsAtPointsAroundItselfInsideTheBounds) {
  // Set before the pet is made. The box reaches 1 unit from the centre while maxRange is 3, so
  // points would often fall outside it if they were not clamped.
  spawner->spawnBounds.center = glm::vec3(0.f);
  spawner->spawnBounds.extents = glm::vec3(1.f, 1.f, 0.f);
  PetCls* pet = OnePet(R"("kind": "PetVoi", "weapon": "Weapons/PetGun", "atkStartDelayTime": 0.2, "maxShots": 4, "minRange": 1, "maxRange": 3, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::ATK, 50000}});
  ASSERT_TRUE(ShowUp(pet));
  StepSeconds(1.5);
  const auto shots = EventsOf(BattleEventKind::PetActed);
  ASSERT_EQ(shots.size(), 4u) << "no monster needed";
  for (const BattleEvent& e : shots) {
    EXPECT_LE(std::abs(e.x), 1.f);
    EXPECT_LE(std::abs(e.y), 1.f);
    // Keeping a point inside the box must not push it farther from the pet than maxRange.
    EXPECT_LE(glm::length(glm::vec2(e.x, e.y) - pet->Position()), 3.f + 1e-4f);
  }
}

TEST_F(PetKindsTest, PetKhiThrowsHealingPickUpsThatDoNoDamage) {
  // This dealer kind is the pick-up, which carries the healing share that is read below.
  RegisterGun("Weapons/PetBanana", "ChuoiCls", 10, 6);
  PetCls* pet = OnePet(R"("kind": "PetKhi", "weapon": "Weapons/PetBanana", "atkStartDelayTime": 0.2, "atkAnimDelay": 0.2, "maxShots": 2, "minRange": 1, "maxRange": 2, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::ATK, 50000}, {StatKind::HP, 12500}});
  ASSERT_TRUE(ShowUp(pet));
  const VukhiCls* weapon = dynamic_cast<PetWeaponCls*>(pet)->Weapon();
  // ATK is given in the configuration on purpose: the weapon's attack scale must be 0 all the
  // same.
  EXPECT_FLOAT_EQ(weapon->GetScaleAtk(), 0.f);
  auto* banana = DealerOf<ChuoiCls>(pet);
  EXPECT_FLOAT_EQ(banana->healPercent, 12.f) << "whole HP";
  EXPECT_EQ(banana->gameObject().layer, LayersMan::Enemy()) << "on the layer the hero's hit box touches";
  // The first throw needs the start delay and the animation, 0.2 s each, so nothing has happened
  // at 0.3 s. By 0.8 s both throws are out.
  StepSeconds(0.3);
  EXPECT_EQ(Count(BattleEventKind::PetActed), 0) << "after the delay and the throw's animation";
  StepSeconds(0.5);
  EXPECT_EQ(Count(BattleEventKind::PetActed), 2);
  // A weapon built on the spot serves as the measure: the pet's weapon must still have the damage
  // a new one starts with.
  EXPECT_EQ(weapon->GetDamage(), VukhiCls{}.GetDamage()) << "its damage never follows the hero's ATK";
}

// ---- Areas --------------------------------------------------------------------------------------

TEST_F(PetKindsTest, PetDaibangShowsItsWeaponAfterItsDelayAndStrikesAroundItselfWhenReady) {
  // The row's own range of 10 must give way to the pet's RANGE: 6500 is 6.5, cut to 6, and half of
  // that is the radius 3. The visual is scaled to the full 6.
  RegisterGun("Weapons/PetEagle", "SatThuongDaibangCls", 2, 10);
  PetCls* pet = OnePet(R"("kind": "PetDaibang", "weapon": "Weapons/PetEagle", "lifeTime": 2, "atkStartDelayTime": 0.5, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::ATK, 50000}, {StatKind::SLOW, 20900}, {StatKind::RANGE, 6500}});
  auto* eagle = dynamic_cast<PetDaibang*>(pet);
  VukhiCls* weapon = eagle->Weapon();
  EXPECT_FLOAT_EQ(weapon->GetRange(), 3.f) << "whole RANGE / 2";
  EXPECT_FLOAT_EQ(eagle->effectVisual->transform().localScale.x, 6.f);
  auto* strike = DealerOf<SatThuongDaibangCls>(pet);
  // With atkSpd 2 a strike comes every 0.5 s, so the slow lasts exactly until the next one. SLOW
  // 20900 is cut to a whole 20.
  EXPECT_FLOAT_EQ(strike->SlowEff.Duration, 0.5f) << "until the next strike";
  EXPECT_FLOAT_EQ(strike->SlowEff.Param1, 20.f);
  ASSERT_TRUE(ShowUp(pet));
  // Placed 1 unit from the pet, inside the strike radius of 3, once the pet's own place is known.
  DonViChienDau* monster = MakeMonster(pet->Position() + glm::vec2(1.f, 0.f), Stats(100000, 1));
  Step();
  EXPECT_FALSE(weapon->gameObject().activeSelf()) << "hidden until the delay";
  StepSeconds(0.5);
  EXPECT_TRUE(weapon->gameObject().activeSelf());
  // About 1.1 s after appearing: strikes fell at 0.5 and 1.0 s, and the next is not due before 1.5
  // s.
  StepSeconds(0.6);
  EXPECT_EQ(Count(BattleEventKind::PetActed), 2) << "at once, then every 1 / atkSpd";
  EXPECT_LT(monster->CurrentHP, monster->MaxHP());
  EXPECT_TRUE(monster->GetEffects().HasEffect(EffectType::Slow));
  // About 2.1 s after appearing, just past the life time of 2 s.
  StepSeconds(1.0);
  EXPECT_FALSE(weapon->gameObject().activeSelf()) << "hidden with the pet";
}

TEST_F(PetKindsTest, PetCuLaysOneSlowingZoneForTheRestOfItsLifeButNeverAnEndlessOne) {
  // The zone gets the life time less the delay, but at least 0.1 s: 3 - 1 gives 2, while 1 - 1,
  // 0.5 - 1 and 1 - 0.99 all give 0.1. The floor keeps a zero or negative time from reaching the
  // zone.
  struct Case {
    float lifeTime, delay, seconds;
  } cases[] = {{3, 1, 2}, {1, 1, 0.1f}, {0.5f, 1, 0.1f}, {1, 0.99f, 0.1f}};
  // A bare object outside any battle is enough, since the result comes from the two fields set in
  // the loop.
  PetCu zoneMath;
  for (const Case& c : cases) {
    zoneMath.lifeTime = c.lifeTime;
    zoneMath.atkStartDelayTime = c.delay;
    EXPECT_FLOAT_EQ(zoneMath.ZoneSeconds(), c.seconds) << c.lifeTime << " - " << c.delay;
  }
  PetCls* pet = OnePet(R"("kind": "PetCu", "lifeTime": 1.5, "atkStartDelayTime": 0.5, "zoneSeconds": 1, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::SLOW, 40200}, {StatKind::RANGE, 4500}});
  ASSERT_TRUE(ShowUp(pet));
  StepSeconds(0.6);
  ASSERT_EQ(Count(BattleEventKind::PetActed), 1);
  const engine::TemplatePtr zoneTemplate = dynamic_cast<PetCu*>(pet)->slowAoe;
  // Made less idle is the number of zones in use, so exactly one is lying on the ground.
  ASSERT_EQ(pool->MadeCount(*zoneTemplate) - pool->IdleCount(*zoneTemplate), 1);
  const TriggerEffect* zone = dynamic_cast<PetCu*>(pet)->zone.get();
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->Duration, 1.f) << "life time - delay";
  EXPECT_FLOAT_EQ(zone->Effect.Param1, 40.f) << "whole SLOW";
  EXPECT_EQ(zone->Effect.Type, EffectType::Slow);
  EXPECT_FLOAT_EQ(zone->transform().localScale.x, 4.f) << "whole RANGE";
  // Team 0 is the side of the hero and his pets, while the monsters are on another, so the zone is
  // laid in the hero's name.
  EXPECT_EQ(zone->SourceTeamID, 0);
  // About 1.7 s after appearing: the zone was laid at 0.5 s and lasts 1 s.
  StepSeconds(1.1);
  EXPECT_EQ(pool->IdleCount(*zoneTemplate), pool->MadeCount(*zoneTemplate)) << "back in the pool when its time is up";
}

// ---- Buffs and heal ----------------------------------------------------------------------------

TEST_F(PetKindsTest, EachBuffPetGivesItsBuffOnceAfterItsDelayAndAgainAtTheNextAppearance) {
  // PetCho and PetChon drop the fraction, 20700 becoming 20000, while PetHo, PetRua and PetSutu
  // pass the value on as it is. A modifier of 0 beside a real effect means that the pet works
  // through the effect and adds no BUFF modifier. DoT marks the row where nothing is given.
  struct Case {
    const char* kind;
    PetStats stats;
    StatKind stat;      // the stat whose modifiers it raises
    int64_t modifier;   // their sum after one buff (x1000 of a percent)
    EffectType effect;  // or the effect it lists
  } cases[] = {
      {"PetCho", {{StatKind::CRIT, 20700}}, StatKind::CRIT, 20000, EffectType::Eff_BuffStat},
      {"PetChon", {{StatKind::EVASION, 15200}}, StatKind::EVASION, 15000, EffectType::Eff_BuffStat},
      {"PetHo", {{StatKind::ATK, 30500}}, StatKind::ATK, 30500, EffectType::Eff_BuffStat},
      {"PetRua", {{StatKind::BLOCK_DMG, 25500}}, StatKind::BLOCK_DMG, 25500, EffectType::Eff_BuffStat},
      {"PetSutu", {{StatKind::CRIT, 10500}, {StatKind::CRIT_DMG, 50000}}, StatKind::CRIT_DMG, 50000, EffectType::Eff_BuffStat},
      {"PetCao", {{StatKind::MOV_SPD, 50000}}, StatKind::MOV_SPD, 0, EffectType::Eff_SpdUp},
      {"PetTho", {{StatKind::MOV_SPD, 50000}}, StatKind::MOV_SPD, 0, EffectType::Eff_SpdUp},
      {"PetGautruc", {{StatKind::REGEN, 5000}, {StatKind::INTERVAL, 1000}}, StatKind::REGEN, 0, EffectType::Eff_Regen},
      {"PetCho", {{StatKind::CRIT, 0}}, StatKind::CRIT, 0, EffectType::DoT},  // nothing to give
  };
  for (const Case& c : cases) {
    NewBattle();
    PetStats stats = c.stats;
    stats.emplace_back(StatKind::COOLDOWN, 2000);
    // Longer than the cooldown of 2 s, so the first buff is still running when the pet comes to
    // give the second.
    stats.emplace_back(StatKind::DURATION, 5000);
    PetCls* pet = OnePet(std::string("\"kind\": \"") + c.kind + R"(", "lifeTime": 1.5, "startAtBegining": true)", stats);
    ASSERT_TRUE(ShowUp(pet));
    // This and the next wait enclose the 0.7 s delay: nothing at 0.65 s, given at 0.75 s.
    StepSeconds(0.65);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 0) << c.kind << ": not before 0.7 s";
    StepSeconds(0.1);
    const bool gives = c.effect != EffectType::DoT;
    // The act is counted even in the row with nothing to give, where the hero gets neither a
    // modifier nor an effect.
    EXPECT_EQ(Count(BattleEventKind::PetActed), 1) << c.kind;
    EXPECT_EQ(Given(c.stat), c.modifier) << c.kind;
    EXPECT_EQ(hero->GetEffects().HasEffect(c.effect), gives) << c.kind;
    if (std::string(c.kind) == "PetSutu") {
      EXPECT_EQ(Given(StatKind::CRIT), 10500) << "CRIT as it is";
    }
    // About 2.75 s in all: the second appearance at 2 s plus its delay of 0.7 s.
    StepSeconds(2.0);
    EXPECT_EQ(Count(BattleEventKind::PetActed), 2) << c.kind << ": given again while the last one runs";
  }
}

TEST_F(PetKindsTest, PetCuuHealsTheHeroBySomeOfItsMaximumOnce) {
  PetCls* pet = OnePet(R"("kind": "PetCuu", "lifeTime": 1.5, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::HP, 25900}});
  // Low enough that the heal is not cut off at the maximum: 25900 becomes a whole 25 %, which is
  // 250 of 1000, and 400 + 250 = 650.
  hero->CurrentHP = 400;
  ASSERT_TRUE(ShowUp(pet));
  StepSeconds(0.8);
  EXPECT_EQ(hero->CurrentHP, 650) << "whole 25 % of 1000";
  // About 1.6 s after appearing, past the life time of 1.5 s and before the cooldown of 5 s, so
  // one whole appearance is covered.
  StepSeconds(0.8);
  EXPECT_EQ(hero->CurrentHP, 650) << "once per appearance";
}

// ---- Pet weapons ---------------------------------------------------------------------------------

TEST_F(PetKindsTest, APetsShotCountsAsAPetsAndTheSlowSpellLeavesItsBulletsAlone) {
  // The hero's slow spell slows the monsters' bullets only, whatever the
  // id of the unit that fired.
  PetCls* pet = OnePet(R"("kind": "PetLon", "weapon": "Weapons/PetGun", "lifeTime": 1, "atkStartDelayTime": 0.1, "startAtBegining": true)",
                       {{StatKind::COOLDOWN, 5000}, {StatKind::ATK, 100000}});
  // The spell is on the hero before the shot is made, so a bullet that took notice of it would
  // already start slower.
  hero->gameObject().AddComponent<SlowSpellOf30>();
  VukhiCls* weapon = dynamic_cast<PetWeaponCls*>(pet)->Weapon();
  // The weapon reports unit 1 and team 0. The bullet must carry the same two values further down,
  // as they say whose shot it is.
  EXPECT_EQ(weapon->GetUnitID(), 1);
  EXPECT_EQ(weapon->GetTeamID(), 0);
  DonViChienDau* monster = MakeMonster({0.f, 3.f}, Stats(100000, 1));
  // Putting the weapon at the origin lines it up with the monster straight above, so that the aim
  // agrees with the direction (0, 1) passed to the shot.
  weapon->transform().SetPosition(glm::vec3(0.f));
  weapon->AimAt(monster->GetAimPoint());
  // The shot is made directly instead of waiting for the pet to fire, which gives the test the
  // very bullet to look at.
  SatThuongCls* dealer = weapon->SpawnDamage({0.f, 0.f}, {0.f, 1.f}, monster, monster->GetAimPoint());
  auto* bullet = dynamic_cast<SatThuongDanBayCls*>(dealer);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->damageData.SrcID, 1);
  EXPECT_EQ(bullet->damageData.SrcTeam, 0);
  // 12 is the projSpd of the test gun registered by the fixture.
  EXPECT_FLOAT_EQ(bullet->speed, 12.f) << "at its full speed";
}

}  // namespace
