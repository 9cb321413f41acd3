/*
 * Checks how BossAI drives a boss's behaviour tree: it holds the tree back until there is a hero,
 * passes on the unit's time factor, turns the visual and stops the tree at death. MakeBoss builds
 * the unit with its mover, tree, visual and driver wired together, and the tests step the battle
 * and read those parts back. Building a tree from its path, the chase used in its place and a dash
 * that takes over from the mover are covered as well.
 */
#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"
#include "Battle/BossAI.h"
#include "Battle/BossBehavior.h"
#include "Battle/Dashable.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Behavior/BehaviorTree.h"
#include "Engine/Log.h"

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
  Boss MakeBoss(glm::vec2 at, const std::string& treePath = {}, bool withGun = false) {
    Boss b{};
    // The hook runs while MakeUnit builds the unit, so the components and their links are in place
    // before the unit becomes active. It writes into the local b by reference, so it may only run
    // during this call.
    beforeActivation = [&b, treePath, withGun](DonViChienDau& unit) {
      engine::GameObject& root = unit.gameObject();
      // The Gun child is created before the tree component, because Behavior/BossZomVua cannot be
      // built on a boss without one.
      if (withGun) engine::GameObject::Create("Gun", &root)->AddComponent<VukhiCls>();
      b.mover = root.AddComponent<SimpleMove>();
      b.mover->TurnRate = 1000;
      b.tree = root.AddComponent<BossBehavior>();
      b.tree->SetEnabled(false);
      b.tree->treePath = treePath;
      engine::GameObject* look = engine::GameObject::Create("Visual", &root);
      b.visual = look->AddComponent<UnitVisual>();
      unit.unitVisual = look;
      b.ai = root.AddComponent<BossAI>();
      b.ai->behavior = b.tree;
      b.ai->visual = b.visual;
    };
    // The 2 is the boss type, the same value the damage tests use for a full boss.
    b.unit = MakeUnit("Boss", 1, Stats(1000, 30), 2, {}, at);
    // Cleared because the lambda refers to b, which is gone after the return; a unit made later
    // would otherwise write through a dangling reference.
    beforeActivation = nullptr;
    return b;
  }
};

TEST_F(BossAITest, TheTreeItsTemplateNamesRunsAndOneThatCannotBeBuiltGivesWayToTheChase) {
  struct Case {
    const char* path;
    bool withGun;
    const char* runs;   // the tree's name ("" the chase)
    const char* error;  // a fragment of the error logged ("" none)
  } cases[] = {
      {"", false, "", ""},
      {"Behavior/BossZomVua", true, "Behavior/BossZomVua", ""},
      {"Behavior/BossZomVua", false, "", "cannot run Behavior/BossZomVua"},  // no Gun to fire
      {"Behavior/NoSuchBoss", false, "", "cannot run Behavior/NoSuchBoss"},
  };
  for (const Case& c : cases) {
    Fresh();
    // The capture opens before the boss is made, since a tree that cannot be built is reported
    // while the boss is being set up.
    engine::ScopedLogCapture log;
    const Boss boss = MakeBoss({10, 0}, c.path, c.withGun);
    // Even a path that fails leaves a tree in place: the chase, recognised by its empty name.
    ASSERT_NE(boss.tree->tree(), nullptr) << c.path;
    EXPECT_EQ(boss.tree->tree()->name(), c.runs) << c.path;
    if (*c.error)
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.path;
    else
      EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "BossBehavior")) << c.path;
  }
}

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
  // The destination is the hero's new position exactly, so the chase follows a hero that moved
  // after the tree had started.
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
    // Compared after each step, so a factor that reached the tree one frame late would show up
    // while it changes.
    EXPECT_FLOAT_EQ(boss.tree->TimeScale, boss.unit->TimeScale);
    EXPECT_FLOAT_EQ(boss.tree->tree()->TimeScale, boss.unit->TimeScale);
  }
  // Shows that the night did raise the factor; had it stayed at 1, the equalities above would
  // prove nothing.
  EXPECT_GT(boss.tree->TimeScale, 1.f);
}

TEST_F(BossAITest, ADeadBossStopsItsTreeAlsoAfterBeingEnabledAgain) {
  StartDefault();
  FirstMove();
  const Boss boss = MakeBoss({10, 0});
  Step();
  // Switching the driver off and on before the kill checks that it still reacts to the death
  // afterwards. The two asserts make sure the tree was really running again.
  boss.ai->SetEnabled(false);
  boss.ai->SetEnabled(true);
  Step();
  ASSERT_TRUE(boss.tree->enabled());
  ASSERT_TRUE(boss.tree->tree()->IsRunning());
  manager->ApplyDamage(HitFrom(hero, *boss.unit, 100000), boss.unit);
  // No step comes between the hit and these checks, so the tree has to stop within ApplyDamage
  // itself.
  EXPECT_FALSE(boss.tree->enabled());
  EXPECT_FALSE(boss.tree->tree()->IsRunning());
}

TEST_F(BossAITest, FacingTowardsAPoint) {
  StartDefault();
  const Boss boss = MakeBoss({10, 0});
  // Only x counts, compared with the unit's 10: 5 turns it left, 10 leaves it as it was, 12 turns
  // it right. The middle check relies on the first having flipped it.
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
  // The mover comes back on when the dash ends. With no destination left over, it does not walk
  // the unit away from (16, 0).
  boss.mover->StopHere();
  auto* dash = boss.unit->gameObject().AddComponent<Dashable>();
  dash->Dash(glm::vec3(16, 0, 0), 99, 0.5f);
  EXPECT_FALSE(boss.mover->enabled());
  StepSeconds(0.25);
  // Six units in 0.5 s is 12 a second, so after 0.25 s the unit is about 3 along, at x = 13. The
  // tolerance allows for whole frames.
  EXPECT_NEAR(boss.unit->Position().x, 13, 0.15f);
  StepSeconds(0.3);
  EXPECT_EQ(boss.unit->Position(), glm::vec2(16, 0));
  EXPECT_TRUE(boss.mover->enabled());
  EXPECT_FALSE(dash->IsDashing());
}

}  // namespace
