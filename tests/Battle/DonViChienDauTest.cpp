/*
 * Checks a combat unit from the outside: the damage it takes, evasion, regeneration, stat changes,
 * rage, revival, the shield, power-ups and knockback. SetUp starts a battle that is already under
 * way, with a hero of 1000 HP and 100 ATK, and a test uses that hero or makes its own unit.
 * Modifier values count thousandths of a percent, so 1000 is 1 % and 100000 is 100 %. Time passes
 * only through Step, at 60 frames a second, and StepSeconds, so timed effects are checked just
 * before and just after they are due.
 */
#include <gtest/gtest.h>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Engine/Time.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"

namespace {

class DonViChienDauTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
  }
};

// A percentage modifier in thousandths: Buff(StatKind::BLOCK_DMG, 50000) blocks 50 %.
StatMod Buff(StatKind stat, int64_t val) { return StatMod{stat, ModKind::BUFF, val}; }

// ATK minus DEF comes first, then the attacker's bonus, then the target's block, and the result is
// at least 1. With a 20 % boss bonus and a 50 % block, 1000 becomes 1200 and then 600.
TEST_F(DonViChienDauTest, IntakeFollowsDefenceBonusesBlocksAndCaps) {
  struct Case {
    const char* name;
    int64_t atk, def;
    std::vector<StatMod> attackerMods, targetMods;
    // 0 is an ordinary unit, 1 an elite, 2 a boss. The bonus on bosses needs 2; an elite still
    // takes the bonus on units.
    int targetBossType;
    bool fromBoss;
    // Upper limits by stat name. A negative limit or a missing entry leaves the stat whole, 0
    // switches it off, and a limit of 20000 turns a 50 % block into 20 %, so 1000 deals 800.
    std::vector<std::pair<std::string, int64_t>> caps;
    int64_t expected;
  } cases[] = {
      {"ATK equal to DEF deals 1", 50, 50, {}, {}, 0, false, {}, 1},
      {"ATK far below DEF deals 1", 5, 500, {}, {}, 0, false, {}, 1},
      {"plain ATK - DEF", 100, 30, {}, {}, 0, false, {}, 70},
      {"bonus on bosses against a boss", 1000, 0, {Buff(StatKind::DMG_ON_BOSS, 20000)}, {}, 2, false, {}, 1200},
      {"bonus on bosses ignored against an elite", 1000, 0, {Buff(StatKind::DMG_ON_BOSS, 20000)}, {}, 1, false, {}, 1000},
      {"bonus on units against an elite", 1000, 0, {Buff(StatKind::DMG_ON_UNIT, 10000)}, {}, 1, false, {}, 1100},
      {"boss bonus then an uncapped block", 1000, 0, {Buff(StatKind::DMG_ON_BOSS, 20000)},
       {Buff(StatKind::BLOCK_DMG, 50000)}, 2, false, {}, 600},
      {"a negative block cap leaves the block whole", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG, 50000)}, 0, false,
       {{"BLOCK_DMG", -1}}, 500},
      {"a block cap of 0 blocks nothing", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG, 50000)}, 0, false,
       {{"BLOCK_DMG", 0}}, 1000},
      {"a block cap lowers the block", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG, 50000)}, 0, false,
       {{"BLOCK_DMG", 20000}}, 800},
      {"block against bosses on a boss's hit", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG_BOSS, 30000)}, 0, true, {}, 700},
      {"block against bosses ignores others' hits", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG_BOSS, 30000)}, 0, false,
       {}, 1000},
      {"a unit block cap of 0 blocks nothing", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG_UNIT, 30000)}, 0, false,
       {{"BLOCK_DMG_UNIT", 0}}, 1000},
      {"a negative unit block cap leaves it whole", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG_UNIT, 30000)}, 0, false,
       {{"BLOCK_DMG_UNIT", -1}}, 700},
      {"a full block still deals 1", 1000, 0, {}, {Buff(StatKind::BLOCK_DMG, 100000)}, 0, false, {}, 1},
  };
  for (const Case& c : cases) {
    // Set for every case, also when empty, so a limit from an earlier case does not carry over:
    // the full block in the last case would otherwise still be held to 20 %.
    SetCaps(c.caps);
    DonViChienDau* attacker = MakeUnit("attacker", 1, Stats(100, c.atk), 0, c.attackerMods);
    // 100000 HP is more than any case deals, so the HP lost equals the returned damage and is not
    // cut short by death.
    DonViChienDau* target = MakeUnit("target", 1, Stats(100000, 0, c.def), c.targetBossType, c.targetMods);
    SatThuongDT hit = HitFrom(attacker, *target, c.atk);
    // The flag on the hit decides whether the block against bosses applies; the attacker itself is
    // an ordinary unit in these cases.
    hit.FromBoss = c.fromBoss;
    EXPECT_EQ(target->TakeDamage(hit), c.expected) << c.name;
    EXPECT_EQ(target->CurrentHP, 100000 - c.expected) << c.name;
  }
}

TEST_F(DonViChienDauTest, EvasionIsRolledFromTheBattleStreamAndCappedByItsRule) {
  struct Case {
    int64_t evasion;
    std::vector<std::pair<std::string, int64_t>> caps;
    // A range where chance decides, since the rolls are random: 50 % of 1000 hits is about 500,
    // give or take 50. Where evasion is certain or impossible the count must be exact.
    int minEvaded, maxEvaded;  // of 1000 hits
  } cases[] = {
      {100000, {{"EVASION", 50000}}, 450, 550},  // capped to half
      {100000, {{"EVASION", -1}}, 1000, 1000},   // a negative cap: uncapped
      {100000, {{"EVASION", 0}}, 0, 0},          // capped at 0
      {30000, {}, 250, 350},                     // no cap row: uncapped
  };
  for (const Case& c : cases) {
    SetCaps(c.caps);
    // At most 1000 hits of 10 land, so with over a billion HP the target lives through them all.
    DonViChienDau* target = MakeUnit("target", 1, Stats(1 << 30, 0), 0, {Buff(StatKind::EVASION, c.evasion)});
    int evaded = 0;
    for (int i = 0; i < 1000; ++i) {
      // An evasion grants a second of invulnerability, and a hit during that time also returns 0.
      // Without this reset, one evasion would make the following hits count as evaded too.
      target->InvulnerableTime = 0;
      if (target->TakeDamage(HitFrom(nullptr, *target, 10)) == 0) {
        ++evaded;
        EXPECT_FLOAT_EQ(target->InvulnerableTime, 1.f) << "an evasion makes the unit invulnerable";
      }
    }
    EXPECT_GE(evaded, c.minEvaded) << c.evasion;
    EXPECT_LE(evaded, c.maxEvaded) << c.evasion;
  }
}

TEST_F(DonViChienDauTest, RegenerationBelowOnePointASecondStillHeals) {
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(100, 0), 0);
  unit->CurrentHP = 50;
  unit->AddRegen(500);  // half a point per second
  // HP is a whole number, so fractions are saved up between frames: 500 thousandths a second make
  // one point after 120 frames, and 119 frames are still short of it.
  Step(119);
  EXPECT_EQ(unit->CurrentHP, 50) << "not before 2 s";
  Step(1);
  EXPECT_EQ(unit->CurrentHP, 51) << "one point at 2 s";
  Step(120);
  EXPECT_EQ(unit->CurrentHP, 52);
}

TEST_F(DonViChienDauTest, AStatTakenBackRestoresAtkAndHpExactly) {
  // The amounts are percentages, chosen so that their share of 777 is not a whole number or, with
  // 0.0004, is smaller than one modifier unit. Adding and taking back must round alike, or a point
  // would be left over.
  for (float x : {10.f, 0.5f, 33.3f, 0.0004f, 7.25f}) {
    DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000, 777), 0);
    unit->AddStat(x, StatKind::ATK);
    unit->AddStat(x, StatKind::HP);
    unit->AddStat(-x, StatKind::ATK);
    unit->AddStat(-x, StatKind::HP);
    EXPECT_EQ(unit->CurrentStats().ATK, 777) << x;
    EXPECT_EQ(unit->MaxHP(), 1000) << x;
    EXPECT_EQ(unit->CurrentHP, 1000) << x;
  }
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000, 0), 0);
  unit->AddStat(50, StatKind::HP);
  EXPECT_EQ(unit->MaxHP(), 1500);
  EXPECT_EQ(unit->CurrentHP, 1500) << "a rise heals by the rise";
  unit->AddStat(-50, StatKind::HP);
  EXPECT_EQ(unit->MaxHP(), 1000);
  EXPECT_EQ(unit->CurrentHP, 1000) << "a fall keeps HP at the maximum";
}

TEST_F(DonViChienDauTest, ATimedHpBonusIsTakenBackWhenItEnds) {
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000, 0), 0);
  unit->AddTimedStat(StatKind::HP, 20, 1.f);
  EXPECT_EQ(unit->MaxHP(), 1200);
  EXPECT_EQ(unit->CurrentHP, 1200);
  // 60 frames make up the bonus's one second; the extra frame carries it past the end. HP falls
  // with the maximum, from 1200 to 1000.
  Step(61);
  EXPECT_EQ(unit->MaxHP(), 1000);
  EXPECT_EQ(unit->CurrentHP, 1000);
}

TEST_F(DonViChienDauTest, RageAtAnUnchangedHpShareIsNotReplaced) {
  // At 41 % of its HP the rage is (100 - 41) x 0.5 = 29.5 %; 1000 hits of 1
  // keep the unit at 41 %.
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000000, 100000), 0);
  unit->AddBuff(BuffData{BuffType::BERSERK});
  unit->CurrentHP = 415000;
  // CurrentHP was written directly, so the rage has to be refreshed by hand. Heal, further down,
  // updates it without such a call.
  unit->RefreshBerserk();
  // Counted once the first rage is in place. The hits lower HP from 41.5 % to 41.4 %, which is
  // still 41 in whole percents, so no further modifiers may be added.
  const std::size_t mods = unit->StatMods().size();
  for (int i = 0; i < 1000; ++i) unit->TakeDamage(HitFrom(nullptr, *unit, 1));
  EXPECT_EQ(unit->CurrentHP, 414000);
  EXPECT_EQ(unit->CurrentStats().ATK, 100000 + 29500) << "base + 29.5 % exactly";
  EXPECT_EQ(unit->StatMods().size(), mods) << "no modifier after the first";
  EXPECT_EQ(unit->GetEffects().GetRageValue(), 30) << "shown rounded, halves to even";
  // A changed rage replaces the old one and takes back exactly what it gave.
  unit->CurrentHP = 300000;
  unit->RefreshBerserk();
  EXPECT_EQ(unit->CurrentStats().ATK, 100000 + 35000);
  // Healing far beyond the maximum stops at full HP, where the rage is 0.
  unit->Heal(1000000);
  EXPECT_EQ(unit->CurrentStats().ATK, 100000);
  std::vector<StatMod> merged;
  // Rages that were replaced may leave modifiers behind that cancel out, so they are summed by
  // stat before checking. Either no ATK entry or one of 0 will do.
  UnitStatUtils::MergeMods(unit->StatMods(), merged);
  for (const StatMod& m : merged) {
    if (m.Stat == StatKind::ATK) {
      EXPECT_EQ(m.Val, 0) << "nothing of the rages stays";
    }
  }
}

TEST_F(DonViChienDauTest, BerserkFollowsTheHpAndHealingRemovesIt) {
  hero->AddBuff(BuffData{BuffType::BERSERK});
  hero->CurrentHP = 400;
  hero->RefreshBerserk();
  // (100 - 40) x 0.5 = 30 %, added to the hero's 100 ATK.
  EXPECT_EQ(hero->CurrentStats().ATK, 130) << "40 % HP: +30 %";
  hero->Heal(600);
  EXPECT_EQ(hero->CurrentStats().ATK, 100) << "full HP: no rage";
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_Buff_RageAtk), 0);
}

TEST_F(DonViChienDauTest, HpFractionMovesInWholePercents) {
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000, 0), 0);
  unit->CurrentHP = 999;
  // The share is cut down, not rounded: 99.9 % reads as 0.99, so a unit that has lost a single
  // point no longer shows as full.
  EXPECT_FLOAT_EQ(unit->GetHPFraction(), 0.99f);
  unit->SetHP(0, 0);
  EXPECT_FLOAT_EQ(unit->GetHPFraction(), 0.f);
}

TEST_F(DonViChienDauTest, ASpareLifeRevivesAfterThreeSecondsThenTheSecondDeathIsFinal) {
  DonViChienDau* unit = MakeUnit("unit", 1, Stats(1000, 0), 0);
  unit->AddBuff(BuffData{BuffType::REVIVE});
  // The power-up adds a life to the one the unit has; the first death uses the spare.
  EXPECT_EQ(unit->Lives, 2);
  unit->TakeDamage(HitFrom(nullptr, *unit, 5000));
  EXPECT_FALSE(unit->IsAlive());
  StepSeconds(2.9);
  EXPECT_FALSE(unit->IsAlive());
  // 2.9 s and 0.2 s bracket the three-second delay without depending on the exact frame.
  StepSeconds(0.2);
  EXPECT_EQ(unit->CurrentHP, 500) << "REVIVE's HP share (50 %)";
  EXPECT_GT(unit->InvulnerableTime, 0.f);
  EXPECT_EQ(unit->TakeDamage(HitFrom(nullptr, *unit, 5000)), 0) << "invulnerable after the revive";
  // Waits until the invulnerability granted by the revive has run out, so the next hit really
  // kills.
  StepSeconds(2.1);
  unit->TakeDamage(HitFrom(nullptr, *unit, 5000));
  // Longer than the three-second delay, so a second revive would have happened by now.
  StepSeconds(4);
  EXPECT_FALSE(unit->IsAlive()) << "the second death is final";
}

TEST_F(DonViChienDauTest, TheShieldTakesAHitThenComesBackAfterItsRecharge) {
  hero->AddBuff(BuffData{BuffType::LINKEN});
  EXPECT_EQ(hero->CurrentStats().ATK, 110) << "+10 % while the shield stands";
  EXPECT_TRUE(player->IsBuffEffectShown(BuffType::LINKEN));
  // The shield swallows the whole hit and breaks, taking its ATK bonus and its visible effect with
  // it.
  EXPECT_EQ(hero->TakeDamage(HitFrom(nullptr, *hero, 50)), 0);
  EXPECT_EQ(hero->CurrentHP, 1000);
  EXPECT_EQ(hero->CurrentStats().ATK, 100);
  EXPECT_FALSE(player->IsBuffEffectShown(BuffType::LINKEN));
  StepSeconds(29.9);
  EXPECT_FALSE(hero->GetEffects().HasEffect(EffectType::Linken));
  StepSeconds(0.2);
  EXPECT_TRUE(hero->GetEffects().HasEffect(EffectType::Linken)) << "back after Params[0] = 30 s";
  EXPECT_TRUE(player->IsBuffEffectShown(BuffType::LINKEN));
  // Taking the shield again while one stands changes nothing.
  hero->GetEffects().Apply(BattleEffect(EffectConfig{EffectType::Linken, 300.f, 0, 0, 0, 10.f}));
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Linken), 1);
  EXPECT_EQ(hero->CurrentStats().ATK, 110);
}

TEST_F(DonViChienDauTest, AnUnbrokenShieldLastsWhileItsPowerUpIsHeld) {
  hero->AddBuff(BuffData{BuffType::LINKEN});
  // One second past the effect's 300 s lifetime. A lapsed shield would show as 100 ATK, and one
  // renewed without taking back the old bonus as 120.
  StepSeconds(301);
  EXPECT_TRUE(hero->GetEffects().HasEffect(EffectType::Linken)) << "renewed past 300 s";
  EXPECT_EQ(hero->CurrentStats().ATK, 110) << "its bonus neither lost nor doubled";
}

TEST_F(DonViChienDauTest, PowerUpsChangeTheUnitByKind) {
  // The power-ups pile up on the same hero, so later numbers include the earlier ones: RANGE_UP,
  // two GIANTs, SUPER_CRIT, EVASION_BUILD and STATS_UP make the six counted at the end.
  hero->AddBuff(BuffData{BuffType::RANGE_UP});
  EXPECT_EQ(hero->GetRangeBonus(), 20000);
  EXPECT_EQ(hero->MaxHP(), 1100);
  hero->AddBuff(BuffData{BuffType::GIANT});
  EXPECT_FLOAT_EQ(hero->transform().localScale.x, 1.3f);
  hero->AddBuff(BuffData{BuffType::GIANT});
  EXPECT_FLOAT_EQ(hero->transform().localScale.x, 1.3f) << "a second GIANT is no larger";
  EXPECT_EQ(hero->CurrentStats().ATK, 130) << "but its ATK adds";
  hero->AddBuff(BuffData{BuffType::SUPER_CRIT});
  EXPECT_EQ(hero->SumModifiers(StatKind::CRIT), 10000);
  EXPECT_EQ(hero->SumModifiers(StatKind::CRIT_DMG), 50000);
  hero->AddBuff(BuffData{BuffType::EVASION_BUILD});
  EXPECT_EQ(hero->GetEvasion(), 10000);
  EXPECT_FLOAT_EQ(hero->CurrentStats().MOV_SPD, 3.3f);
  // STATS_UP: amounts are modifier values; small ones are not lost.
  hero->AddBuff(BuffData{BuffType::STATS_UP, static_cast<int32_t>(StatKind::DEF), 500,
                         static_cast<int32_t>(StatKind::REGEN), 700});
  EXPECT_EQ(hero->SumModifiers(StatKind::REGEN), 700);
  EXPECT_EQ(hero->StatMods().back(), (StatMod{StatKind::REGEN, ModKind::ADD, 700}));
  EXPECT_NE(std::find(hero->StatMods().begin(), hero->StatMods().end(), StatMod{StatKind::DEF, ModKind::BUFF, 500}),
            hero->StatMods().end())
      << "an amount below 1000 is kept whole";
  EXPECT_EQ(hero->BuffCount(), 6);
}

TEST_F(DonViChienDauTest, PowerUpsBeyondTheirCapOrTheTenthAreRefusedAndRemovalKeepsWhatTheyGave) {
  hero->AddBuff(BuffData{BuffType::GIANT});
  hero->AddBuff(BuffData{BuffType::GIANT});
  hero->AddBuff(BuffData{BuffType::GIANT});
  EXPECT_EQ(hero->CountBuff(BuffType::GIANT), 2) << "MaxCount 2";
  // The third GIANT was refused and holds no slot, so two are taken and eight of these ten fit.
  for (int i = 0; i < 10; ++i) hero->AddBuff(BuffData{BuffType::STATS_UP});
  EXPECT_EQ(hero->BuffCount(), 10) << "the eleventh is refused";
  // Asking to remove a power-up that is not held returns false and changes nothing.
  EXPECT_FALSE(hero->RemoveBuff(BuffType::LINKEN));
  EXPECT_EQ(hero->BuffCount(), 10);
  const int64_t atk = hero->CurrentStats().ATK;
  // Removes one GIANT of the two. ATK was read just before, so the comparison shows that the bonus
  // outlives its power-up.
  EXPECT_TRUE(hero->RemoveBuff(BuffType::GIANT));
  EXPECT_EQ(hero->CountBuff(BuffType::GIANT), 1);
  EXPECT_EQ(hero->CurrentStats().ATK, atk) << "what it gave stays";
}

TEST_F(DonViChienDauTest, TimedShortcutsWithoutAValueAddNothing) {
  // These calls have a zero or negative amount, or, for the CRIT, a duration of 0. They must be
  // turned away before an effect is created, not merely add nothing.
  hero->AddTimedAtk(0, 5);
  hero->AddSpeedUp(-1, 5);
  hero->AddTimedStat(StatKind::CRIT, 5, 0);
  hero->AddRegenEffect(0, 5, 1);
  EXPECT_TRUE(hero->GetEffects().effects().empty());
  // A valid call for comparison: 5 % is stored as 5000.
  hero->AddTimedCrit(5, 1);
  EXPECT_EQ(hero->SumModifiers(StatKind::CRIT), 5000);
}

TEST_F(DonViChienDauTest, KnockbackMovesInsideTheMapAndRoots) {
  DonViChienDau* unit = MakeMonster({0, 0});
  auto* mover = unit->gameObject().AddComponent<TestMover>();
  (void)mover;
  unit->Knockback({3, 0});
  // Six frames, 0.1 s, complete the push of 3. The unit is still rooted at that point and free
  // again 12 frames later.
  Step(6);
  EXPECT_NEAR(unit->Position().x, 3.f, 1e-5f);
  EXPECT_TRUE(unit->IsRooted());
  Step(12);
  EXPECT_FALSE(unit->IsRooted());
  unit->KnockbackImmune = true;
  // The flag is read when the knockback starts; had this push counted, the unit would end at x =
  // 6.
  unit->Knockback({3, 0});
  Step(10);
  EXPECT_NEAR(unit->Position().x, 3.f, 1e-5f);
}

}  // namespace
