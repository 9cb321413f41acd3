#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"
#include "Battle/BossAI.h"
#include "Battle/BossBehavior.h"
#include "Battle/Dashable.h"
#include "Battle/UnitVisual.h"

namespace {

class BossAITest : public BattleFixture {
 protected:
  struct Boss {
    DonViChienDau* unit;
    BossAI* ai;
    BossBehavior* tree;
    SimpleMove* mover;
    UnitVisual* visual;
  };
  // A boss with a chasing behaviour (off until the driver starts it).
  Boss MakeBoss(glm::vec2 at) {
    Boss b{};
    beforeActivation = [&b](DonViChienDau& unit) {
      engine::GameObject& root = unit.gameObject();
      b.mover = root.AddComponent<SimpleMove>();
      b.mover->TurnRate = 1000;
      b.tree = root.AddComponent<BossBehavior>();
      b.tree->SetEnabled(false);
      engine::GameObject* look = engine::GameObject::Create("Visual", &root);
      b.visual = look->AddComponent<UnitVisual>();
      unit.unitVisual = look;
      b.ai = root.AddComponent<BossAI>();
      b.ai->behavior = b.tree;
      b.ai->visual = b.visual;
    };
    b.unit = MakeUnit("Boss", 1, Stats(1000, 30), 2, {}, at);
    beforeActivation = nullptr;
    return b;
  }
};

TEST_F(BossAITest, TheTreeStartsOnceAHeroIsPlaced) {
  const Boss boss = MakeBoss({10, 0});  // the battle has no hero yet
  Step(3);
  EXPECT_FALSE(boss.ai->TreeStarted());
  EXPECT_FALSE(boss.tree->enabled());
  StartDefault();
  Step();
  EXPECT_TRUE(boss.ai->TreeStarted());
  EXPECT_TRUE(boss.tree->enabled());
  EXPECT_EQ(boss.ai->Target(), &hero->gameObject());
  // The fixed tree chases: the mover walks at the hero.
  hero->transform().SetPosition(glm::vec3(-5, 0, 0));
  FirstMove();
  Step(30);
  EXPECT_LT(boss.unit->Position().x, 10.f);
  EXPECT_EQ(boss.mover->GetDestination(), hero->transform().position());
  EXPECT_TRUE(boss.visual->IsFlipped()) << "walking left, it faces left";
}

TEST_F(BossAITest, TheTreeFollowsTheBossesTimeFactorInTheSameFrame) {
  StartDefault();
  FirstMove();
  const Boss boss = MakeBoss({10, 0});
  Step();
  manager->BeginNight();
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_FLOAT_EQ(boss.tree->TimeScale, boss.unit->TimeScale);
    EXPECT_FLOAT_EQ(boss.tree->tree()->TimeScale, boss.unit->TimeScale);
  }
  EXPECT_GT(boss.tree->TimeScale, 1.f);
}

TEST_F(BossAITest, ADeadBossStopsItsTreeAlsoAfterBeingEnabledAgain) {
  StartDefault();
  FirstMove();
  const Boss boss = MakeBoss({10, 0});
  Step();
  boss.ai->SetEnabled(false);
  boss.ai->SetEnabled(true);
  Step();
  ASSERT_TRUE(boss.tree->enabled());
  ASSERT_TRUE(boss.tree->tree()->IsRunning());
  manager->ApplyDamage(HitFrom(hero, *boss.unit, 100000), boss.unit);
  EXPECT_FALSE(boss.tree->enabled());
  EXPECT_FALSE(boss.tree->tree()->IsRunning());
}

TEST_F(BossAITest, FacingTowardsAPoint) {
  StartDefault();
  const Boss boss = MakeBoss({10, 0});
  boss.ai->FaceTowards({5, 3});
  EXPECT_TRUE(boss.visual->IsFlipped());
  boss.ai->FaceTowards({10, 8});
  EXPECT_TRUE(boss.visual->IsFlipped()) << "straight above changes nothing";
  boss.ai->FaceTowards({12, 0});
  EXPECT_FALSE(boss.visual->IsFlipped());
}

TEST_F(BossAITest, ADashCarriesTheUnitWithItsMoverOff) {
  StartDefault();
  FirstMove();
  const Boss boss = MakeBoss({10, 0});
  Step();
  boss.tree->SetEnabled(false);  // no chasing after the dash
  boss.mover->StopHere();
  auto* dash = boss.unit->gameObject().AddComponent<Dashable>();
  dash->Dash(glm::vec3(16, 0, 0), 99, 0.5f);
  EXPECT_FALSE(boss.mover->enabled());
  StepSeconds(0.25);
  EXPECT_NEAR(boss.unit->Position().x, 13, 0.15f);
  StepSeconds(0.3);
  EXPECT_EQ(boss.unit->Position(), glm::vec2(16, 0));
  EXPECT_TRUE(boss.mover->enabled());
  EXPECT_FALSE(dash->IsDashing());
}

}  // namespace
