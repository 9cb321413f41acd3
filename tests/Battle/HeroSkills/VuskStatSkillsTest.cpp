/*
 * Checks hero skills that change stats, either once at the start of the battle or step by step
 * with each hit taken. Each test loads values in thousandths, starts the hero and reads the result
 * from its stats, modifiers or effect list. Hits stands in for combat by raising OnDamaged, the
 * event the reacting skills listen to. Counting Started and Reacted events shows whether a skill
 * reported itself just as often as it changed something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/HeroSkills/SkillFixture.h"
#include "Battle/HeroSkills/VuskStatSkills.h"
#include "Battle/VukhiCls.h"

namespace {

class VuskStatSkillsTest : public SkillFixture {
 protected:
  // Raises the event without going through the damage code, so a test can send many hits without
  // the hero dying from them.
  void Hits(int n) {
    for (int i = 0; i < n; ++i) hero->OnDamaged.Raise(10);
  }
};

TEST_F(VuskStatSkillsTest, CanFixesTheRangeOfEveryHeroWeaponFor600Seconds) {
  struct Case {
    int64_t v0;
    float range;  // 0: the weapon keeps its own
  };
  for (const Case& c : std::vector<Case>{{7000, 7}, {2500, 2.5f}, {0, 0}}) {
    Fresh();
    SkillValues("HeroMeoXam", {c.v0});
    StartHero("HeroMeoXam");
    // The weapon is given to the hero after the skill has started, so the range has to come from
    // the hero's effects when asked for, not from a value written into the weapons at the start.
    auto* weapon = engine::GameObject::Create("Gun", scene)->AddComponent<VukhiCls>();
    weapon->atkRange = 4;
    weapon->SetOwner(hero);
    EXPECT_FLOAT_EQ(hero->GetEffects().GetFixedRange(), c.range) << c.v0;
    EXPECT_FLOAT_EQ(weapon->GetRange(), c.range > 0 ? c.range : 4.f) << c.v0;
    // Holds for a value of 0 too: the effect is listed, but its range of 0 leaves the weapon at
    // its own 4.
    ASSERT_EQ(hero->GetEffects().Count(EffectType::Eff_FixedRange), 1);
    EXPECT_NEAR(hero->GetEffects().effects().front()->TimeLeft, 600.f, 0.1f);
    EXPECT_EQ(SkillEvents(TuyetKyAct::Started), 1);
  }
}

TEST_F(VuskStatSkillsTest, DienGainsAttackSpeedPerHitUpToItsStacks) {
  struct Case {
    int64_t v0, v1;
    int hits;
    int stacks;
  };
  // The stack limit is v1 / 1000 rounded down, so 2500 allows 2. With 8 hits and a limit of 5 the
  // bonus stops at 5 * 3000 = 15000, and the hits beyond it raise no Reacted event.
  const std::vector<Case> cases = {
      {3000, 5000, 3, 3},
      {3000, 5000, 8, 5},  // at most 5 stacks, one per hit
      {3000, 2500, 4, 2},  // whole stacks only
      {3000, 0, 3, 0},     // no stacks configured
  };
  for (const Case& c : cases) {
    Fresh();
    SkillValues("HeroMeoCam", {c.v0, c.v1});
    StartHero("HeroMeoCam");
    EXPECT_EQ(hero->GetAtkSpeedBonus(), 0) << "nothing before a hit";
    Hits(c.hits);
    EXPECT_EQ(SkillAs<VuskDienSkill>().stacks, c.stacks) << c.v1 << " " << c.hits;
    EXPECT_EQ(hero->GetAtkSpeedBonus(), c.stacks * c.v0) << c.v1 << " " << c.hits;
    EXPECT_EQ(SkillEvents(TuyetKyAct::Reacted), c.stacks);
  }
}

TEST_F(VuskStatSkillsTest, HenStartsStrongAndLosesAttackWithEveryHitUntilNoneIsLeft) {
  struct Case {
    int64_t v0, v1;
    int hits;
    int64_t atk;
    int reductions;
  };
  // Cuts are taken from the base ATK of 100, not from what is left: 100 + 40 - 4 * 5 = 120. In the
  // last row the ATK goes 100, 70, 40, 10, -20; the fourth cut still lands because 10 is above 0,
  // and hits five and six do nothing.
  const std::vector<Case> cases = {
      {40000, 5000, 0, 140, 0},
      {40000, 5000, 4, 120, 4},
      {0, 50000, 5, 0, 2},    // 100, 50, 0: nothing more once ATK is gone
      {0, 30000, 6, -20, 4},  // the last cut may leave it below 0
  };
  for (const Case& c : cases) {
    Fresh();
    SkillValues("HeroMeoVang", {c.v0, c.v1});
    StartHero("HeroMeoVang");
    Hits(c.hits);
    EXPECT_EQ(hero->CurrentStats().ATK, c.atk) << c.v0 << " " << c.v1 << " " << c.hits;
    EXPECT_EQ(SkillEvents(TuyetKyAct::Reacted), c.reductions) << c.v0 << " " << c.v1 << " " << c.hits;
  }
}

TEST_F(VuskStatSkillsTest, ThuAndTrainerAddTheirStatsWhenTheBattleStarts) {
  SkillValues("HeroMeoMun", {5000, 10000});
  StartHero("HeroMeoMun");
  EXPECT_EQ(hero->SumModifiers(StatKind::BLOCK_DMG), 5000) << "+5 % damage block";
  EXPECT_FLOAT_EQ(hero->CurrentStats().MOV_SPD, 3.3f) << "+10 % of 3";
  EXPECT_FLOAT_EQ(movement->moveSpeed, 3.3f) << "the stick moves the hero at the new speed";
  EXPECT_EQ(SkillEvents(TuyetKyAct::Started), 1);
  Hits(3);
  EXPECT_EQ(hero->SumModifiers(StatKind::BLOCK_DMG), 5000) << "hits change nothing";

  Fresh();
  SkillValues("HeroMeoMuop", {30000});
  StartHero("HeroMeoMuop");
  EXPECT_EQ(hero->SumModifiers(StatKind::PET_DMG), 30000);
  EXPECT_EQ(SkillEvents(TuyetKyAct::Started), 1);
}

}  // namespace
