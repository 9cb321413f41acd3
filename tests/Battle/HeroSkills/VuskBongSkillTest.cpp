#include <gtest/gtest.h>

#include <vector>

#include "Battle/HeroSkills/SkillFixture.h"
#include "Battle/HeroSkills/VuskBongSkill.h"

namespace {

// A hero with the shadow skill: limit v[0], radius 4, a strike every 200 ms
// for half its ATK (50), +10 % evasion; five monsters packed around (5, 0)
// and one far away.
class VuskBongSkillTest : public SkillFixture {
 protected:
  void StartWithLimit(int64_t limit) {
    SkillValues("HeroMeoDen", {limit * 1000, 4000, 200, 50000, 10000});
    StartHero("HeroMeoDen");
    FirstMove();
    for (glm::vec2 at : {glm::vec2(5, 0), glm::vec2(6, 0), glm::vec2(5, 1), glm::vec2(4, 0), glm::vec2(5, -1)})
      packed.push_back(MakeMonster(at, Stats(1000, 10)));
    far = MakeMonster({20, 0}, Stats(1000, 10));
    Step();
  }
  int Struck() const { return SkillEvents(TuyetKyAct::Struck); }
  int Hurt() const {
    int n = 0;
    for (const DonViChienDau* m : packed) n += m->CurrentHP < m->MaxHP() ? 1 : 0;
    return n;
  }

  std::vector<DonViChienDau*> packed;
  DonViChienDau* far = nullptr;
};

TEST_F(VuskBongSkillTest, EvasionFromTheStartAndAStrikeAtTheFirstFoundEveryDelay) {
  StartWithLimit(3);
  EXPECT_EQ(hero->GetEvasion(), 10000) << "+10 % evasion";
  hero->OnEvade.Raise(packed[0]);
  // Times after the evade and the strikes landed by then.
  const std::vector<std::pair<double, int>> timeline = {{0.1, 0}, {0.3, 1}, {0.5, 2}, {0.7, 3}, {1.5, 3}};
  double now = 0;
  for (const auto& [at, strikes] : timeline) {
    StepSeconds(at - now);
    now = at;
    EXPECT_EQ(Struck(), strikes) << "at " << at;
  }
  EXPECT_EQ(Hurt(), 3) << "three of the five";
  for (const DonViChienDau* m : packed) {
    if (m->CurrentHP < m->MaxHP()) {
      EXPECT_EQ(m->CurrentHP, 950) << "half the hero's ATK";
    }
  }
  EXPECT_EQ(far->CurrentHP, far->MaxHP()) << "outside the radius";
}

TEST_F(VuskBongSkillTest, AMonsterThatDiedMeanwhileIsSkippedWithoutAWait) {
  struct Case {
    bool killOne;
    double lastStrikeBefore;  // every strike has landed by then
    int strikes;
  };
  for (const Case& c : std::vector<Case>{{false, 1.05, 5}, {true, 0.85, 4}}) {
    Fresh();
    packed.clear();
    StartWithLimit(5);
    hero->OnEvade.Raise(packed[0]);
    if (c.killOne) manager->ApplyDamage(HitFrom(hero, *packed[2], 100000));
    StepSeconds(c.lastStrikeBefore - 0.1);
    EXPECT_LT(Struck(), c.strikes) << c.killOne;
    StepSeconds(0.1);
    EXPECT_EQ(Struck(), c.strikes) << c.killOne;
    StepSeconds(1);
    EXPECT_EQ(Struck(), c.strikes) << c.killOne;
  }
}

TEST_F(VuskBongSkillTest, StringsRunSideBySideAroundTheAttackerOrTheHeroAndStopWhenTheHeroFalls) {
  StartWithLimit(1);
  hero->transform().SetPosition(glm::vec3(-20.f, 0.f, 0.f));
  DonViChienDau* nearHero = MakeMonster({-21, 0}, Stats(1000, 10));
  Step();
  hero->OnEvade.Raise(packed[0]);
  hero->OnEvade.Raise(nullptr);  // no attacker: around the hero
  StepSeconds(0.3);
  EXPECT_EQ(Struck(), 2) << "one per evade, at the same time";
  EXPECT_LT(nearHero->CurrentHP, nearHero->MaxHP());

  hero->OnEvade.Raise(packed[0]);
  holder->OnOwnerDied();  // the hero falls: running strings stop
  StepSeconds(0.5);
  EXPECT_EQ(Struck(), 2);
  hero->OnEvade.Raise(packed[0]);  // a later evade strikes again
  StepSeconds(0.3);
  EXPECT_EQ(Struck(), 3);
}

}  // namespace
