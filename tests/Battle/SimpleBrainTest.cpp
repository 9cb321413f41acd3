/*
 * Runs the simple monster brains against the hero and checks where they walk, when they attack and
 * what death stops. MakeThinker builds a monster and lets a callback attach the brain, its visual
 * and, where needed, a weapon. The brain then acts through the mover, by setting destinations and
 * stopping or resuming it, and through the visual and the weapon. Tests read those three after
 * stepping, with Shots giving the shots fired. Several timers depend on each other, so the lengths
 * of the steps in a test are chosen to land inside particular phases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/MonsterFixture.h"
#include "Battle/SimpleAI.h"
#include "Battle/SimpleBlindAI.h"
#include "Battle/SimpleFrogAI.h"
#include "Battle/SimpleMaCayAI.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/SimpleRandomMoveAI.h"
#include "Engine/Time.h"

namespace {

class SimpleBrainTest : public MonsterFixture {
 protected:
  // The visual is handed over right after the brain is added, since the tests read the brain's
  // running, flipping and skill states from the monster's recording visual.
  template <class Brain>
  Brain* Think(Monster& m) {
    auto* brain = m.object().AddComponent<Brain>();
    brain->visual = m.visual;
    return brain;
  }
  // Goes through the manager's normal damage path with far more damage than these monsters have
  // HP, so the death is handled as in a fight.
  void Kill(const Monster& m) { manager->ApplyDamage(HitFrom(hero, *m.unit, 1000000), m.unit); }
};

// The goal lies 0.3 from the hero on the line towards the monster. From (3, 4), 5 away, that is
// 0.3 x (0.6, 0.8) = (0.18, 0.24). A monster starting exactly on the hero has no direction to use,
// and its goal is then the hero's own place.
TEST_F(SimpleBrainTest, SimpleAIWalksToTheNearSideOfTheHeroAndStandsThere) {
  struct Case {
    glm::vec2 start;
    glm::vec2 goal;
  } cases[] = {{{10, 0}, {0.3f, 0}}, {{0, -5}, {0, -0.3f}}, {{3, 4}, {0.18f, 0.24f}}, {{0, 0}, {0, 0}}};
  for (const auto& c : cases) {
    Fresh();
    StartFighting();
    Monster m = MakeThinker(c.start, [&](Monster& t) { Think<SimpleAI>(t); });
    Step();
    EXPECT_NEAR(m.mover->GetDestination().x, c.goal.x, 1e-5f) << c.start.x << "," << c.start.y;
    EXPECT_NEAR(m.mover->GetDestination().y, c.goal.y, 1e-5f);
    StepSeconds(5);
    EXPECT_NEAR(m.position().x, c.goal.x, 1e-4f) << "it never ends on the hero";
    EXPECT_NEAR(m.position().y, c.goal.y, 1e-4f);
    EXPECT_FALSE(m.visual->running) << "standing at the goal";
  }
}

TEST_F(SimpleBrainTest, SimpleAIFacesTheWayItWalksAndStopsChasingWhenDead) {
  StartFighting();
  Monster m = MakeThinker({10, 0}, [&](Monster& t) { Think<SimpleAI>(t); });
  Step(10);
  EXPECT_TRUE(m.visual->IsFlipped()) << "walking left";
  EXPECT_TRUE(m.visual->running);
  EXPECT_FLOAT_EQ(m.visual->runSpeed, 3);
  Kill(m);
  // Taken after the kill. The hero is then moved far off, so a brain that still chased would
  // change the destination within the next frames.
  const glm::vec3 before = m.mover->GetDestination();
  hero->transform().SetPosition(glm::vec3(-20, 5, 0));
  Step(5);
  EXPECT_EQ(m.mover->GetDestination(), before) << "a dead monster sets no destination";
}

TEST_F(SimpleBrainTest, SimpleBlindAIWandersByDayAndChasesAtNight) {
  StartFighting();
  SimpleBlindAI* brain = nullptr;
  Monster m = MakeThinker({10, 0}, [&](Monster& t) { brain = Think<SimpleBlindAI>(t); });
  // The hero is already found when MakeThinker returns, before the first step.
  ASSERT_TRUE(brain->targetFound);
  // The length of 2 is deliberate: the goal must still be one unit ahead, so only the direction
  // counts.
  brain->wanderDir = glm::vec3(0, 2, 0);
  Step();
  const glm::vec3 p = m.unit->transform().position();
  // The position is read after the frame's movement, while the goal was set before it. The
  // tolerance of 0.06 covers that one frame of walking.
  EXPECT_NEAR(m.mover->GetDestination().y - p.y, 1, 0.06f) << "one unit ahead along its direction";
  EXPECT_FALSE(m.mover->IsStopped());

  // At the border it stands for a frame and takes another direction.
  m.unit->transform().SetPosition(glm::vec3(49.6f, 0, 0));
  brain->wanderDir = glm::vec3(1, 0, 0);
  Step();
  EXPECT_TRUE(m.mover->IsStopped());
  EXPECT_NE(brain->wanderDir, glm::vec3(1, 0, 0));
  EXPECT_EQ(brain->wanderDir.z, 0.f);

  manager->SetDayLength(0);  // night
  // Both values are set to something the chase does not use, so the checks below show that the
  // brain writes them itself at night.
  m.mover->TurnRate = 5;
  m.mover->IgnoreAvoidance = true;
  m.unit->transform().SetPosition(glm::vec3(10, 0, 0));
  Step();
  EXPECT_EQ(m.mover->TurnRate, 120.f);
  EXPECT_FALSE(m.mover->IgnoreAvoidance);
  EXPECT_NEAR(m.mover->GetDestination().x, 0.3f, 0.06f) << "it heads for the hero";
}

// The kill at 3 s comes before the timer runs out, the one at 6.3 s between the start of the
// wind-up and its shot; neither may lead to a shot.
TEST_F(SimpleBrainTest, SimpleBlindAIAttacksOnItsTimerOnlyWhileItLives) {
  struct Case {
    const char* name;
    double killAt;  // seconds; 0: never
    float timeScale;
    int shots;
  } cases[] = {
      {"two attacks in 13.5 s", 0, 1, 2},
      {"the wind-up runs on real time", 0, 0.5f, 1},
      {"killed during the wind-up", 6.3, 1, 0},
      {"killed before the timer", 3, 1, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    StartFighting();
    SimpleBlindAI* brain = nullptr;
    VukhiCls* gun = nullptr;
    Monster m = MakeThinker({5, 5}, [&](Monster& t) {
      brain = Think<SimpleBlindAI>(t);
      gun = AddWeapon(t.object());
      brain->AutoVk = gun;
    });
    // A monster that cannot move keeps the place of its shot equal to its position when the checks
    // run.
    m.mover->Speed = 0;
    // Set in every case, so the half speed of one does not carry over into the next.
    engine::Time::SetTimeScale(c.timeScale);
    bool killed = false;
    int frames = 0;
    // At full speed the loop ends at 13.5 s of game time, after about 810 frames. At half speed
    // the limit of 840 frames ends it first, at about 7 s of game time, which leaves room for one
    // attack.
    while (frames++ < 60 * 14 && engine::Time::time() < 13.5) {
      if (c.killAt > 0 && !killed && engine::Time::time() >= c.killAt) {
        Kill(m);
        killed = true;
      }
      Step();
    }
    const auto fired = Shots();
    EXPECT_EQ(static_cast<int>(fired.size()), c.shots) << c.name;
    // The remaining checks read the first shot, which the cases with a killed monster do not have.
    if (fired.empty()) continue;
    EXPECT_EQ(fired[0].position, m.position()) << c.name;
    EXPECT_EQ(fired[0].targetPoint, glm::vec2(0, 0)) << "at the hero";
    EXPECT_NEAR(fired[0].direction.x, 0, 1e-6f);
    EXPECT_NEAR(fired[0].direction.y, 1, 1e-6f) << "direction up";
    EXPECT_EQ(fired[0].record.TeamID, 0);
    ASSERT_GE(m.visual->states.size(), 2u);
    EXPECT_EQ(m.visual->states[0], VisualState::PrepareSkill);
    EXPECT_EQ(m.visual->states[1], VisualState::Normal);
  }
}

// With 1 s of idling, the first hop starts at 1.0 s, stands until 1.3 and ends at 1.85. The next
// starts at 2.85, moves from 3.15 and ends at 3.7. The steps below look at 0.9, 1.1, 1.5, 2.0 and
// 3.4 s.
TEST_F(SimpleBrainTest, SimpleFrogAIStandsThenHopsAndADeadFrogStaysStopped) {
  StartFighting();
  SimpleFrogAI* brain = nullptr;
  Monster m = MakeThinker({8, 0}, [&](Monster& t) { brain = Think<SimpleFrogAI>(t); });
  brain->IdleTime = 1;
  // The idle already under way runs on idleTimer, so setting IdleTime alone would not shorten it.
  brain->idleTimer = 1;
  const glm::vec2 start = m.position();
  StepSeconds(0.9);
  EXPECT_TRUE(m.mover->IsStopped());
  EXPECT_FALSE(m.visual->running);
  EXPECT_EQ(m.position(), start) << "idle";
  StepSeconds(0.2);  // the hop begins: the goal is set, the frog stands 0.3 s
  const glm::vec3 goal = m.mover->GetDestination();
  EXPECT_LE(glm::length(glm::vec2(goal)), 3.0001f) << "within 3 of the hero";
  EXPECT_TRUE(m.visual->running);
  EXPECT_EQ(m.position(), start) << "the first 0.3 s of the hop stand";
  StepSeconds(0.4);
  EXPECT_FALSE(m.mover->IsStopped());
  EXPECT_NE(m.position(), start) << "then it moves";
  StepSeconds(0.5);
  EXPECT_TRUE(m.mover->IsStopped()) << "idle again after 0.85 s";

  // Killed while moving in a hop: it stays stopped.
  StepSeconds(1.4);  // into the moving part of the next hop
  ASSERT_FALSE(m.mover->IsStopped());
  // Killed at about 3.4 s, in the middle of the hop. Half a second later the hop's planned end has
  // passed as well, so neither its moving part nor its end may start the mover again.
  Kill(m);
  EXPECT_TRUE(m.mover->IsStopped());
  StepSeconds(0.5);
  EXPECT_TRUE(m.mover->IsStopped()) << "a dead frog does not resume its mover";
}

class SimpleMaCayTest : public SimpleBrainTest {
 protected:
  // Bundles a monster with its two forms, each a child object with its own recording visual, so a
  // test can tell which of them is shown and which one played a state.
  struct Plant {
    Monster m;
    SimpleMaCayAI* brain = nullptr;
    RecordingVisual* first = nullptr;
    RecordingVisual* second = nullptr;
    VukhiCls* gun = nullptr;
  };
  Plant MakePlant(glm::vec2 at, int64_t hp, float scale) {
    Plant p;
    // The callback fills the other fields of p while MakeThinker runs, and the monster itself is
    // stored when it returns.
    p.m = MakeThinker(
        at,
        [&](Monster& t) {
          p.brain = t.object().AddComponent<SimpleMaCayAI>();
          p.first = engine::GameObject::Create("Form1", &t.object())->AddComponent<RecordingVisual>();
          p.second = engine::GameObject::Create("Form2", &t.object())->AddComponent<RecordingVisual>();
          p.gun = AddWeapon(t.object());
          // Half an attack a second gives a cycle of 2 s.
          p.gun->atkSpd = 0.5f;
          p.brain->visual1 = p.first;
          p.brain->visual2 = p.second;
          p.brain->vk = p.gun;
          p.brain->FisrtVisualHPScale = scale;
        },
        Stats(hp, 10));
    return p;
  }
};

// The first form gets the HP times the scale, cut down to a whole number but at least 1: 7 x 0.5 =
// 3.5 gives 3, and 3 x 0.2 = 0.6 gives 1 instead of 0. The full HP is kept in savedHP for the
// second form.
TEST_F(SimpleMaCayTest, TheFirstFormIsWeakButNeverDeadOnArrival) {
  struct Case {
    int64_t hp;
    float scale;
    int64_t firstFormHP;
  } cases[] = {{100, 0.2f, 20}, {7, 0.5f, 3}, {3, 0.2f, 1}, {100, 0, 1}};
  for (const auto& c : cases) {
    Fresh();
    StartFighting();
    Plant p = MakePlant({30, 0}, c.hp, c.scale);
    Step();
    EXPECT_EQ(p.m.unit->CurrentHP, c.firstFormHP) << c.hp << " x " << c.scale;
    EXPECT_TRUE(p.m.unit->IsAlive());
    EXPECT_EQ(p.brain->savedHP, c.hp);
    EXPECT_TRUE(p.first->gameObject().activeSelf());
    EXPECT_FALSE(p.second->gameObject().activeSelf());
    // The unit's visual has to follow the form that is shown; after the turn it points to the
    // second one.
    EXPECT_EQ(p.m.unit->unitVisual.get(), &p.first->gameObject());
  }
}

// The turn comes 6 s after the plant appears, so it is checked at 5.9 and 6.1 s. The second plant
// counts from its own start: killed at 5 s, it is looked at again at 6.5 s.
TEST_F(SimpleMaCayTest, ItTurnsAfterItsTimeWithItsHPBackOrDiesInItsFirstForm) {
  StartFighting();
  Plant p = MakePlant({30, 0}, 100, 0.2f);
  StepSeconds(5.9);
  EXPECT_FALSE(p.brain->transformed);
  StepSeconds(0.2);
  EXPECT_TRUE(p.brain->transformed);
  EXPECT_EQ(p.m.unit->CurrentHP, 100);
  EXPECT_FALSE(p.first->gameObject().activeSelf());
  EXPECT_TRUE(p.second->gameObject().activeSelf());
  EXPECT_EQ(p.m.unit->unitVisual.get(), &p.second->gameObject());

  Plant q = MakePlant({-30, 0}, 100, 0.2f);
  StepSeconds(5);
  Kill(q.m);
  StepSeconds(1.5);  // past its time, before the dead body is taken away
  EXPECT_FALSE(q.brain->transformed) << "dead in its first form";
  EXPECT_FALSE(q.second->gameObject().activeSelf());
}

// Both plants turn at the same time; the one at distance 6 is in range and the one at 12 is not.
TEST_F(SimpleMaCayTest, TheSecondFormShootsAtTheHeroInRangeAndStopsWhenItDies) {
  StartFighting();
  Plant near = MakePlant({6, 0}, 100, 0.2f);
  Plant far = MakePlant({0, 12}, 100, 0.2f);
  StepSeconds(6.05);  // both turn
  ASSERT_TRUE(near.brain->transformed);
  ASSERT_TRUE(far.brain->transformed) << "out of range, it stays quiet";
  StepSeconds(0.9);
  EXPECT_TRUE(Shots().empty()) << "the first attack waits a second after the turn";
  // The timer counts down from 1 after the turn, so a value above 1 means that an attack has just
  // begun and set it anew, here to 2.1.
  ASSERT_TRUE(StepUntil([&] { return near.brain->attackTimer > 1; }, 30)) << "the attack starts";
  EXPECT_FLOAT_EQ(near.brain->attackTimer, 1 / 0.5f + 0.1f) << "the next attack waits a cycle";
  StepSeconds(0.55);
  EXPECT_TRUE(Shots().empty()) << "a wind-up of 0.6 s";
  StepSeconds(0.1);
  // Shots gives what was fired since it was last asked, which is why the check after the death can
  // expect an empty list.
  auto fired = Shots();
  ASSERT_EQ(fired.size(), 1u) << "only the plant within range";
  EXPECT_EQ(fired[0].weapon, near.gun);
  EXPECT_LE(glm::length(fired[0].targetPoint - glm::vec2(0, 0.7f)), 1.0001f) << "around the hero's aim point";
  EXPECT_TRUE(near.second->IsFlipped()) << "it faces the hero";
  EXPECT_EQ(near.second->states, (std::vector<VisualState>{VisualState::PrepareSkill, VisualState::Normal}));

  // 0.65 + 1.5 = 2.15 s after the first attack began, just past the 2.1 s at which the second one
  // starts. Its shot would come at about 2.7 s, within the second stepped after the kill.
  StepSeconds(1.5);  // the next wind-up has begun
  Kill(near.m);
  StepSeconds(1);
  EXPECT_TRUE(Shots().empty()) << "its attack stops when it dies";
}

// A new point is 8 to 10 away from the monster and inside the smaller region. With Speed 0 the
// monster never arrives by itself, so the test clears the path to stand for an arrival.
TEST_F(SimpleBrainTest, SimpleRandomMoveAIRoamsAfterArrivingAndChasesAtNight) {
  StartFighting();
  moveSystem->SmallerCombatMapRegion = engine::Rect{-20, -20, 40, 40};
  SimpleRandomMoveAI* brain = nullptr;
  Monster m = MakeThinker({5, 5}, [&](Monster& t) { brain = Think<SimpleRandomMoveAI>(t); });
  m.mover->Speed = 0;  // it never arrives
  Step();
  const glm::vec3 first = m.mover->GetDestination();
  const float distance = glm::length(glm::vec2(first) - glm::vec2(5, 5));
  EXPECT_GE(distance, 7.999f);
  EXPECT_LE(distance, 10.001f);
  EXPECT_TRUE(moveSystem->SmallerCombatMapRegion.Contains(glm::vec2(first)));
  EXPECT_EQ(first.z, 0.f);
  Step(10);
  EXPECT_EQ(m.mover->GetDestination(), first) << "a new point only after arriving";
  m.mover->SetHasPath(false);
  Step();
  EXPECT_NE(m.mover->GetDestination(), first);

  // Now the points need not lie around the monster. They are random, so 20 of them are drawn and
  // each is checked against the region.
  brain->randomQuanhSelf = false;
  for (int i = 0; i < 20; ++i) {
    m.mover->SetHasPath(false);
    Step();
    EXPECT_TRUE(moveSystem->SmallerCombatMapRegion.Contains(glm::vec2(m.mover->GetDestination())));
  }

  // Night overrides the roaming: the goal becomes the point 0.3 from the hero, without waiting for
  // an arrival.
  manager->SetDayLength(0);  // night
  Step();
  EXPECT_EQ(m.mover->TurnRate, 120.f);
  EXPECT_NEAR(glm::length(glm::vec2(m.mover->GetDestination())), 0.3f, 1e-4f) << "at night it heads for the hero";
}

}  // namespace
