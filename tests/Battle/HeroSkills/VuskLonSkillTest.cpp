/*
 * Drives the dash skill through real frames and checks its timing, its path and the attack buff
 * that follows. StartDash loads the skill values and starts the hero; a test then sets the stick
 * through movement, calls Activate and steps time. While the dash runs, IsDashing keeps the stick
 * from steering, and the skill's dashTimer decides when control returns and the buff lands. The
 * cooldown is read through the holder, so these tests also cover the link between skill and
 * holder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/HeroSkills/SkillFixture.h"
#include "Battle/HeroSkills/VuskLonSkill.h"

namespace {

// The dashing hero: cooldown 5 s, a dash of distance v[1] over v[2], then
// +30 % ATK for 2 s. The map ends 50 from the centre.
class VuskLonSkillTest : public SkillFixture {
 protected:
  // Distance and time are given in thousandths, so the defaults mean 4 units in 0.4 s, a speed of
  // 10 units a second.
  void StartDash(int64_t distance = 4000, int64_t time = 400) {
    SkillValues("HeroMeoTrang", {5000, distance, time, 30000, 2000});
    StartHero("HeroMeoTrang");
    FirstMove();
  }
  VuskLonSkill& Lon() const { return SkillAs<VuskLonSkill>(); }
};

TEST_F(VuskLonSkillTest, ItIsTheActiveSkillWithItsCooldownAndCharges) {
  StartDash();
  EXPECT_TRUE(holder->HasActiveSkill());
  EXPECT_FLOAT_EQ(holder->GetCooldown(0), 5.f);
  EXPECT_EQ(holder->GetCharges(0), VuskLonSkill::kCharges);
  EXPECT_EQ(Lon().buffEffect.Type, EffectType::Eff_BuffStat);
  EXPECT_FLOAT_EQ(Lon().buffEffect.Duration, 2.f);
  EXPECT_FLOAT_EQ(Lon().buffEffect.Param1, 30.f);
  EXPECT_FLOAT_EQ(Lon().buffEffect.Param2, static_cast<float>(StatKind::ATK));
  ASSERT_TRUE(Lon().Activate());
  EXPECT_FLOAT_EQ(holder->GetCooldownLeft(0), 5.f);
  EXPECT_EQ(holder->GetCooldownLeft(1), 0.f) << "no second skill";
  EXPECT_EQ(holder->GetCharges(1), 0);
  EXPECT_EQ(holder->GetSkill(1), nullptr);
}

TEST_F(VuskLonSkillTest, TheDashGoesTheStickWayHoldsTheStickAndEndsInTheAttackBuff) {
  StartDash();
  // The stick must be set before Activate, because the direction is taken at that moment; letting
  // go on the next lines must not shorten or turn the dash.
  movement->OnMove({0.6f, 0.f});  // the length does not matter, only the way
  ASSERT_TRUE(Lon().Activate());
  movement->OnMove({0.f, 0.f});  // released: the dash goes on its way
  EXPECT_FLOAT_EQ(holder->GetCooldownLeft(0), 5.f);
  EXPECT_FLOAT_EQ(Lon().dashTimer, 0.4f) << "4 at 4 / 0.4 a second";
  EXPECT_TRUE(movement->IsDashing);
  EXPECT_FALSE(Lon().Activate()) << "not again while it cools down";
  StepSeconds(0.2);
  EXPECT_TRUE(movement->IsDashing) << "the stick does not move the hero meanwhile";
  EXPECT_EQ(hero->CurrentStats().ATK, kHeroAtk);
  // 0.2 + 0.25 = 0.45 s passes the 0.4 s dash by a few frames, so the end has surely been handled
  // while the buff is still fresh.
  StepSeconds(0.25);
  EXPECT_FALSE(movement->IsDashing);
  EXPECT_NEAR(hero->Position().x, 4.f, 1e-3f);
  EXPECT_NEAR(hero->Position().y, 0.f, 1e-3f);
  EXPECT_EQ(hero->CurrentStats().ATK, 130) << "+30 % when the dash ends";
  EXPECT_EQ(SkillEvents(TuyetKyAct::Activated), 1);
  EXPECT_EQ(SkillEvents(TuyetKyAct::Ended), 1);
  StepSeconds(2.1);
  EXPECT_EQ(hero->CurrentStats().ATK, kHeroAtk) << "the buff lasts 2 s";
  // 0.2 + 0.25 + 2.1 + 2.5 = 5.05 s since the use, just past the cooldown, which runs from the
  // activation and not from the end of the dash.
  StepSeconds(2.5);
  EXPECT_LE(holder->GetCooldownLeft(0), 0.f);
  EXPECT_TRUE(Lon().Activate()) << "ready again 5 s after the use";
  EXPECT_EQ(holder->GetCharges(0), VuskLonSkill::kCharges) << "uses spend no charge";
}

TEST_F(VuskLonSkillTest, AnIdleStickDashesNowhereForTheShortestDash) {
  StartDash();
  ASSERT_TRUE(Lon().Activate());
  EXPECT_FLOAT_EQ(Lon().dashTimer, VuskLonSkill::kMinDashSeconds);
  Step(4);  // 0.067 s
  EXPECT_FALSE(movement->IsDashing);
  EXPECT_EQ(hero->Position(), glm::vec2(0.f));
  EXPECT_EQ(hero->CurrentStats().ATK, 130) << "the buff follows";
}

TEST_F(VuskLonSkillTest, ADashTowardTheBorderStopsInsideItAndTakesThatMuchLess) {
  StartDash();
  // A full dash would end at 52, beyond the border at 50, so it is cut at 49.5; the speed stays
  // the same and the time shrinks instead.
  hero->transform().SetPosition(glm::vec3(48.f, 0.f, 0.f));
  movement->OnMove({1.f, 0.f});
  ASSERT_TRUE(Lon().Activate());
  EXPECT_NEAR(Lon().dashTimer, 0.15f, 1e-5f) << "1.5 of the 4 at 10 a second";
  StepSeconds(0.2);
  EXPECT_NEAR(hero->Position().x, 49.5f, 1e-3f) << "0.5 inside the map";
}

// A missing distance or time must not hold the stick: the dash of a speed of
// 0 or less (or none) lasts the shortest dash, not 10 s.
TEST_F(VuskLonSkillTest, AMissingDistanceOrTimeGivesTheShortestDash) {
  struct Case {
    int64_t distance, time;
    float seconds;
  };
  // Only the first row has a positive speed, 4 / 0.4 = 10. The others cover zero and negative
  // values on either side, including a zero time that must not end in a division by zero.
  const std::vector<Case> cases = {
      {4000, 400, 0.4f}, {0, 400, 0.05f}, {4000, 0, 0.05f}, {0, 0, 0.05f}, {4000, -400, 0.05f}, {-4000, 400, 0.05f},
  };
  for (const Case& c : cases) {
    Fresh();
    StartDash(c.distance, c.time);
    movement->OnMove({0.f, 1.f});
    ASSERT_TRUE(Lon().Activate());
    EXPECT_NEAR(Lon().dashTimer, c.seconds, 1e-5f) << c.distance << " " << c.time;
    StepSeconds(c.seconds + 0.05);
    EXPECT_FALSE(movement->IsDashing) << c.distance << " " << c.time;
    EXPECT_EQ(hero->CurrentStats().ATK, 130) << c.distance << " " << c.time;
  }
  EXPECT_FLOAT_EQ(VuskLonSkill::DashSeconds(0.f, 0.f, 0.f), VuskLonSkill::kMinDashSeconds);
  // The first argument is the way really covered, the others give the speed: 2 / (4 / 0.4) = 0.2
  // s.
  EXPECT_FLOAT_EQ(VuskLonSkill::DashSeconds(2.f, 4.f, 0.4f), 0.2f);
}

TEST_F(VuskLonSkillTest, AHeroDeadWhenTheDashEndsGetsNoBuffAndTheStickIsFreed) {
  StartDash();
  movement->OnMove({1.f, 0.f});
  ASSERT_TRUE(Lon().Activate());
  // The HP is set directly in mid-dash, so the end of the dash itself has to notice that the hero
  // is dead.
  hero->CurrentHP = 0;
  StepSeconds(0.5);
  EXPECT_FALSE(movement->IsDashing);
  EXPECT_EQ(hero->GetEffects().Count(EffectType::Eff_BuffStat), 0);
  EXPECT_EQ(SkillEvents(TuyetKyAct::Ended), 0);

  movement->IsDashing = true;  // a flag left set with no dash running
  Step();
  EXPECT_FALSE(movement->IsDashing);
}

}  // namespace
