/*
 * Applies timed effects to units and checks which ones are listed, how strongly they act and what
 * remains after they end. Effect builds them and Apply hands them to a unit's effect list, where
 * an effect may be added, replace another, renew it or be refused; its damage lands at once in any
 * case. Stepping frames then runs the timers and the later hits. Effect damage goes through the
 * battle manager's bookkeeping, so a lethal one must count as a kill or end the battle like any
 * other blow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "ShareClientServer/GameConstants.h"

namespace {

class HieuUngNhanVatTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
  }
  // The parameters mean different things by kind: for a slow or a speed-up p1 is the percentage,
  // for a DoT p1 is the seconds between hits and p3 the slow it carries.
  static BattleEffect Effect(EffectType type, float duration, float p1 = 0, float p2 = 0, float p3 = 0,
                             int64_t damage = 0) {
    EffectConfig c{type, duration, damage};
    c.Param1 = p1;
    c.Param2 = p2;
    c.Param3 = p3;
    return BattleEffect(c);
  }
};

TEST_F(HieuUngNhanVatTest, StunsOverlapUntilTheLastOneEnds) {
  DonViChienDau* unit = MakeMonster({0, 0});
  HieuUngNhanVat& fx = unit->GetEffects();
  fx.Apply(Effect(EffectType::Stun, 1));
  fx.Apply(Effect(EffectType::Stun, 3));
  EXPECT_EQ(fx.Count(EffectType::Stun), 2);
  // At 1.5 s the first stun has run out and the second has not, so the unit must stay stunned
  // until the last one goes; 1.5 + 1.6 = 3.1 s is past both.
  StepSeconds(1.5);
  EXPECT_TRUE(unit->IsStunned()) << "the 3 s stun still holds";
  StepSeconds(1.6);
  EXPECT_FALSE(unit->IsStunned());
}

// No time passes between Apply and the checks, so TimeLeft still equals the duration after any
// halving. A limited slow keeps its Param1: 150 stays listed as 150 while the factor uses 99 %,
// giving 0.01. The slow carried by a DoT is halved once with the DoT and once when applied as a
// slow: 40, 20, 10, factor 0.9. The standing bonus keeps its old strength of 10 but takes the new
// duration, even when 250 is shorter than 300.
TEST_F(HieuUngNhanVatTest, StackingRulesByKindOnMonstersAndBosses) {
  struct Case {
    const char* name;
    int bossType;
    std::vector<BattleEffect> effects;
    EffectType kind;
    int listed;          // effects of the kind listed after all were applied
    float firstParam1;   // Param1 of the first listed one
    float firstDuration;
    double slowFactor;
  } cases[] = {
      {"a weaker slow is not listed", 0, {Effect(EffectType::Slow, 5, 30), Effect(EffectType::Slow, 5, 20)},
       EffectType::Slow, 1, 30, 5, 0.7},
      {"a stronger slow replaces", 0, {Effect(EffectType::Slow, 5, 30), Effect(EffectType::Slow, 5, 40)},
       EffectType::Slow, 1, 40, 5, 0.6},
      {"an equal slow replaces", 0, {Effect(EffectType::Slow, 5, 30), Effect(EffectType::Slow, 9, 30)},
       EffectType::Slow, 1, 30, 9, 0.7},
      {"a slow of 150 % acts as 99 %", 0, {Effect(EffectType::Slow, 5, 150)}, EffectType::Slow, 1, 150, 5, 0.01},
      {"a slow below 1 % acts as 1 %", 0, {Effect(EffectType::Slow, 5, 0.5f)}, EffectType::Slow, 1, 0.5f, 5, 0.99},
      {"a boss halves a slow", 2, {Effect(EffectType::Slow, 5, 40)}, EffectType::Slow, 1, 20, 5, 0.8},
      {"a boss halves a stun", 2, {Effect(EffectType::Stun, 2)}, EffectType::Stun, 1, 0, 1, 1},
      {"an elite does not", 1, {Effect(EffectType::Stun, 2)}, EffectType::Stun, 1, 0, 2, 1},
      {"a slow rides on a DoT, halved twice on a boss", 2, {Effect(EffectType::DoT, 5, 0.5f, 0, 40, 101)},
       EffectType::Slow, 1, 10, 5, 0.9},
      {"a weaker DoT is not listed", 0,
       {Effect(EffectType::DoT, 5, 1, 0, 0, 20), Effect(EffectType::DoT, 5, 1, 0, 0, 10)}, EffectType::DoT, 1, 1, 5, 1},
      {"the standing bonus is only renewed", 0,
       {Effect(EffectType::Eff_Buff_Standing, 300, 10, 10), Effect(EffectType::Eff_Buff_Standing, 250, 20, 20)},
       EffectType::Eff_Buff_Standing, 1, 10, 250, 1},
      {"a weapon-build bonus is replaced", 0,
       {Effect(EffectType::Eff_Buff_MeleeVK, 300, 10), Effect(EffectType::Eff_Buff_MeleeVK, 300, 20)},
       EffectType::Eff_Buff_MeleeVK, 1, 20, 300, 1},
      {"stat bonuses coexist", 0,
       {Effect(EffectType::Eff_BuffStat, 3, 10, 0), Effect(EffectType::Eff_BuffStat, 3, 10, 0)},
       EffectType::Eff_BuffStat, 2, 10, 3, 1},
      {"a weaker speed-up is not listed", 0,
       {Effect(EffectType::Eff_SpdUp, 3, 50), Effect(EffectType::Eff_SpdUp, 3, 10)}, EffectType::Eff_SpdUp, 1, 50, 3, 1},
  };
  // Each row gets its own unit, since effects left over from another row would change what is
  // replaced or refused.
  for (Case& c : cases) {
    DonViChienDau* unit = MakeMonster({0, 0}, Stats(100000, 10), c.bossType, "Z");
    HieuUngNhanVat& fx = unit->GetEffects();
    for (BattleEffect& e : c.effects) fx.Apply(e);
    EXPECT_EQ(fx.Count(c.kind), c.listed) << c.name;
    for (const auto& e : fx.effects()) {
      // Looks at the first listed effect of the wanted kind and then stops; a DoT with a slow puts
      // two kinds in the same list.
      if (e->GetEffectType() != c.kind) continue;
      EXPECT_FLOAT_EQ(e->Config.Param1, c.firstParam1) << c.name;
      EXPECT_FLOAT_EQ(e->TimeLeft, c.firstDuration) << c.name;
      break;
    }
    EXPECT_NEAR(fx.slowFactor(), c.slowFactor, 1e-6) << c.name;
  }
}

TEST_F(HieuUngNhanVatTest, ImmediateAndTimedDamageOnMonstersAndBosses) {
  struct Case {
    int bossType;
    int64_t damage;
    // A boss of type 2 takes half, rounded down: 101 / 2 = 50.
    int64_t perHit;
  } cases[] = {{0, 101, 101}, {2, 101, 50}};
  for (const Case& c : cases) {
    DonViChienDau* unit = MakeMonster({0, 0}, Stats(100000, 0), c.bossType, "Z");
    BattleEffect dot = Effect(EffectType::DoT, 2.f, 0.5f, 0, 0, c.damage);
    dot.Source = &hero->gameObject();
    unit->GetEffects().Apply(dot);
    EXPECT_EQ(unit->CurrentHP, 100000 - c.perHit) << "one hit when added";
    // 29 frames are 0.483 s, short of the interval; two more make 31 frames or 0.517 s, so exactly
    // one further hit has landed.
    Step(29);
    EXPECT_EQ(unit->CurrentHP, 100000 - c.perHit) << "not before 0.5 s of ticking";
    Step(2);
    EXPECT_EQ(unit->CurrentHP, 100000 - 2 * c.perHit) << "once more than 0.5 s accumulated";
  }
  // A weaker slow is not listed, but its hit lands.
  DonViChienDau* unit = MakeMonster({0, 0}, Stats(1000, 0));
  unit->GetEffects().Apply(Effect(EffectType::Slow, 5, 30));
  // The refusal concerns the slow alone: the 20 % one is dropped because 30 % is active, yet its 7
  // damage brings the HP from 1000 to 993.
  unit->GetEffects().Apply(Effect(EffectType::Slow, 5, 20, 0, 0, 7));
  EXPECT_EQ(unit->CurrentHP, 993);
}

// Factors that are multiplied in and divided out again can drift or lose a step, which shows only
// after many changes. The test mixes replacing, refusing, expiring and early removal, then demands
// that all of it cancels out.
TEST_F(HieuUngNhanVatTest, SpeedFactorsComeBackToOneAfterAnySequence) {
  DonViChienDau* unit = MakeMonster({0, 0});
  auto* mover = unit->gameObject().AddComponent<TestMover>();
  HieuUngNhanVat& fx = unit->GetEffects();
  // A fixed pseudo-random sequence of slows and speed-ups of many sizes and
  // lengths, replaced, refused and expiring.
  uint32_t x = 12345;
  // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on each run and platform,
  // and a failure can be repeated.
  auto next = [&] { return x = x * 1664525u + 1013904223u; };
  for (int i = 0; i < 400; ++i) {
    // Strengths run from 0 to 199.9 %, so slows beyond both limits of 1 % and 99 % occur as well;
    // a removed slow must give back the limited value it really applied.
    const float p = static_cast<float>(next() % 2000) / 10.f;
    const float duration = static_cast<float>(next() % 200) / 100.f;
    fx.Apply(Effect(next() % 2 ? EffectType::Slow : EffectType::Eff_SpdUp, duration, p));
    // Takes slows away before their time, so that removal and expiry both have to undo the factor.
    if (i % 7 == 0) fx.RemoveAllOfType(EffectType::Slow);
    Step(static_cast<int>(next() % 20));
  }
  // Longer than the longest possible duration of 1.99 s, so nothing is left running when the
  // factors are read.
  StepSeconds(3);
  EXPECT_NEAR(fx.slowFactor(), 1.0, 1e-6);
  EXPECT_NEAR(fx.speedFactor(), 1.0, 1e-6);
  EXPECT_NEAR(mover->speedMod, 0.f, 1e-6f) << "the mover moves at its own speed again";
}

TEST_F(HieuUngNhanVatTest, StatBonusesAreTakenBackExactly) {
  DonViChienDau* unit = MakeMonster({0, 0}, Stats(1000, 1000));
  HieuUngNhanVat& fx = unit->GetEffects();
  // Each of these bonuses replaces the one before, so only the last counts: 1000 + 0.7 % = 1007.
  // Any rounding error made while replacing would show up in this number.
  for (float p : {24.5f, 24.5f, 13.3333f, 0.7f}) fx.Apply(Effect(EffectType::Eff_Buff_RageAtk, 300, p));
  EXPECT_EQ(unit->CurrentStats().ATK, 1007);
  fx.RemoveAllOfType(EffectType::Eff_Buff_RageAtk);
  EXPECT_EQ(unit->CurrentStats().ATK, 1000);
  // Param1 raises the ATK and Param2 the attack speed, which is kept in thousandths: 10.5 becomes
  // 10500.
  fx.Apply(Effect(EffectType::Eff_Buff_Standing, 1, 24.5f, 10.5f));
  EXPECT_EQ(unit->GetAtkSpeedBonus(), 10500);
  // 61 frames are just over the 1 s duration, so this time the bonus leaves by expiring and not by
  // being removed.
  Step(61);
  EXPECT_EQ(unit->CurrentStats().ATK, 1000);
  EXPECT_EQ(unit->GetAtkSpeedBonus(), 0) << "24500 and 10500 taken back, not the rounded 24000 and 10000";
}

TEST_F(HieuUngNhanVatTest, ALethalEffectHitIsAKill) {
  DonViChienDau* unit = MakeMonster({10, 0}, Stats(100, 0));
  BattleEffect dot = Effect(EffectType::DoT, 5.f, 0.5f, 0, 0, 60);
  dot.Source = &hero->gameObject();
  unit->GetEffects().Apply(dot);
  EXPECT_EQ(unit->CurrentHP, 40);
  // The second hit comes after 0.5 s, within 31 frames, and takes the unit from 40 HP to its
  // death.
  Step(31);
  EXPECT_FALSE(unit->IsAlive());
  EXPECT_EQ(manager->GetCounters().at(std::string(consts::KillCountKey)), 1) << "the kill counts";
  // Both hits count in full, 60 + 60 = 120, though only 40 HP were left for the second.
  EXPECT_EQ(manager->GetCounters().at(std::string(consts::WorldBossScoreKey)), 120) << "the damage counts";
  EXPECT_EQ(manager->GetUnit(unit->UnitID, 1), nullptr) << "unregistered";
  EXPECT_EQ(player->GroundDrops().size(), 1u) << "it leaves its drop";
  EXPECT_EQ(CountEvents(BattleEventKind::DamageNumber), 0) << "effect damage shows no number";
}

TEST_F(HieuUngNhanVatTest, ALethalEffectOnTheHeroEndsTheBattle) {
  DonViChienDau* monster = MakeMonster({5, 0});
  BattleEffect dot = Effect(EffectType::DoT, 5.f, 0.1f, 0, 0, 400);
  // The source is a monster here, so the death reaches the battle's end through an effect hit,
  // with no direct attack involved.
  dot.Source = &monster->gameObject();
  hero->GetEffects().Apply(dot);
  StepSeconds(1);
  EXPECT_FALSE(hero->IsAlive());
  EXPECT_EQ(manager->State(), BattleState::Ended);
}

TEST_F(HieuUngNhanVatTest, ABonusTakenAwayWhileTheUnitIsDeadIsStillTakenBack) {
  DonViChienDau* unit = MakeMonster({10, 0}, Stats(1000, 1000));
  unit->AddBuff(BuffData{BuffType::REVIVE});
  // Adds 20 % for 100 s, far longer than the test, so the bonus cannot end by itself. It is listed
  // as Eff_BuffStat, the kind removed below.
  unit->AddTimedAtk(20, 100);
  EXPECT_EQ(unit->CurrentStats().ATK, 1200);
  unit->TakeDamage(HitFrom(nullptr, *unit, 100000));
  ASSERT_FALSE(unit->IsAlive());
  // The unit is dead but will revive, so its stats live on: skipping the removal for dead units
  // would leave it at 1200 afterwards.
  unit->GetEffects().RemoveAllOfType(EffectType::Eff_BuffStat);
  EXPECT_EQ(unit->CurrentStats().ATK, 1000);
  StepSeconds(3.1);
  ASSERT_TRUE(unit->IsAlive());
  EXPECT_EQ(unit->CurrentStats().ATK, 1000) << "no bonus stuck after the revive";
}

}  // namespace
