/*
 * Checks a hero that starts hurt, heals itself while hurt and runs faster at night. The three
 * skill values are the starting HP share, the heal per second and the night speed bonus, in
 * thousandths of a percent. Tests set CurrentHP directly to open or close the conditions for
 * healing, then step time and read the HP along with the Reacted events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/HeroSkills/SkillFixture.h"
#include "Battle/HeroSkills/VuskVampireSkill.h"

namespace {

class VuskVampireSkillTest : public SkillFixture {};

TEST_F(VuskVampireSkillTest, TheHeroStartsBelowFullHP) {
  struct Case {
    int64_t v0;
    int64_t hp;
  };
  // A missing share (0) would start the hero dead: it keeps its HP.
  for (const Case& c : std::vector<Case>{{60000, 600}, {60999, 600}, {100000, 1000}, {250000, 1000}, {0, 1000}}) {
    // The share is cut to whole percent, so 60999 gives 60 % of 1000 = 600 and not 609, and a
    // share above 100 % stops at full HP.
    Fresh();
    SkillValues("HeroMeoDo", {c.v0, 1000, 20000});
    StartHero("HeroMeoDo");
    EXPECT_EQ(hero->CurrentHP, c.hp) << c.v0;
    EXPECT_EQ(hero->MaxHP(), kHeroHP);
  }
}

TEST_F(VuskVampireSkillTest, WhileHurtItHealsOnceASecond) {
  SkillValues("HeroMeoDo", {100000, 2000, 20000});  // full HP, +2 % a second
  StartHero("HeroMeoDo");
  StepSeconds(2.5);
  EXPECT_EQ(hero->CurrentHP, kHeroHP);
  EXPECT_EQ(SkillEvents(TuyetKyAct::Reacted), 0) << "no heal at full HP";
  hero->CurrentHP = 900;
  StepSeconds(1.0);
  EXPECT_EQ(hero->CurrentHP, 920) << "healed within the next second";
  EXPECT_EQ(SkillEvents(TuyetKyAct::Reacted), 1);
  hero->CurrentHP = 500;
  StepSeconds(5.0);
  // Collects the frame of each heal in the battle so far, including the one from 900 to 920 above.
  std::vector<int32_t> frames;
  for (const BattleEvent& e : EventsOf(BattleEventKind::SkillFired))
    if (e.b == static_cast<int64_t>(TuyetKyAct::Reacted)) frames.push_back(e.frame);
  ASSERT_GE(frames.size(), 5u);
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_NEAR(frames[i] - frames[i - 1], 60, 1) << "once a second (at 60 frames a second)";
  // The first recorded heal came before the HP was set to 500, hence the minus one; each of the
  // others adds 2 % of 1000 = 20.
  EXPECT_EQ(hero->CurrentHP, 500 + 20 * static_cast<int64_t>(frames.size() - 1));
  hero->CurrentHP = 0;
  StepSeconds(2.0);
  EXPECT_EQ(hero->CurrentHP, 0) << "no heal while dead";
}

TEST_F(VuskVampireSkillTest, ItMovesFasterAtNightAndAsBeforeByDay) {
  // A heal of 0 and a full starting HP leave the night speed as the one thing this test changes.
  SkillValues("HeroMeoDo", {100000, 0, 20000});
  StartHero("HeroMeoDo");
  FirstMove();
  const double day = hero->GetEffects().speedFactor();
  manager->BeginNight();
  EXPECT_NEAR(hero->GetEffects().speedFactor(), day * 1.2, 1e-9) << "20 % faster";
  EXPECT_NEAR(movement->moveSpeed, 3.f * 1.2f, 1e-5f);
  // Day has to divide out exactly what night multiplied in, or the speed would drift with each
  // cycle.
  manager->BeginDay();
  EXPECT_NEAR(hero->GetEffects().speedFactor(), day, 1e-9);
  EXPECT_NEAR(movement->moveSpeed, 3.f, 1e-5f);
}

}  // namespace
