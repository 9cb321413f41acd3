/*
 * Ticks the movement tasks and the small conditions and lookups beside them, one per tree, and
 * reads the result from the monster's mover, its visual or a tree variable. Mostly no frame is
 * stepped between ticks, so the unit stays put and destinations can be checked against its start.
 * Tree time comes from the argument of Run() times the tree's TimeScale. The fixture's Unit()
 * gives a monster in a battle with a hero, whereas MakeThinker() alone leaves the hero out unless
 * StartFighting() has run.
 */
#include <gtest/gtest.h>

#include "Battle/BehaviorTasks/MoveTasks.h"
#include "Battle/BehaviorTasks/TaskFixture.h"
#include "Battle/BossAI.h"

namespace {

using engine::TaskStatus;

class MoveTasksTest : public TaskFixture {};

// The destination lies on the line from hero to unit, at the stop distance from the hero. From
// (10, 0) with 2 that is (2, 0); from (0, -8) with 3 it is (0, -3).
TEST_F(MoveTasksTest, RunningToTheHeroStopsOnTheUnitsOwnSide) {
  struct Case {
    const char* name;
    glm::vec2 start;
    float distance;
    bool keep;  // ChayToiNguoiChoiKeepDistance
    TaskStatus status;
    glm::vec2 destination;
  } cases[] = {
      {"from the right", {10, 0}, 2, false, TaskStatus::Success, {2, 0}},
      {"from below, keeping 3", {0, -8}, 3, true, TaskStatus::Success, {0, -3}},
      {"already there", {2, 0}, 2, false, TaskStatus::Failure, {0, 0}},
      {"on the hero: no direction, the hero's point", {0, 0}, 2, false, TaskStatus::Failure, {0, 0}},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit(c.start);
    m.mover->StopHere();
    // A failing task must leave the destination as it was, so those rows are compared with this
    // value and their own destination column goes unused.
    const glm::vec3 before = m.mover->GetDestination();
    if (c.keep)
      Grow<ChayToiNguoiChoiKeepDistance>(m.object(), [&](auto& t) { t.keepDistance = c.distance; });
    else
      Grow<ChayToiNguoiChoi>(m.object(), [&](auto& t) { t.stopDistance = c.distance; });
    EXPECT_EQ(Run(), c.status) << c.name;
    const glm::vec3 d = c.status == TaskStatus::Success ? glm::vec3(c.destination, 0.f) : before;
    EXPECT_EQ(m.mover->GetDestination(), d) << c.name;
  }
}

TEST_F(MoveTasksTest, TasksWithoutTheirComponentOrHeroFail) {
  StartFighting();
  // An object without a single battle component, so the tasks below fail for what they miss on it.
  engine::GameObject* bare = engine::GameObject::Create("Bare", scene);
  Grow<ChayToiNguoiChoi>(*bare);
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no mover";
  Grow<BotDungLai>(*bare);
  EXPECT_EQ(Run(), TaskStatus::Failure);
  Grow<QuayMatVeMain>(*bare);
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no boss driver";
  Grow<IsVuKhiSanSang>(*bare);
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no weapon";

  Fresh();
  // The unit has its mover here, so the failures can only come from the absent hero.
  Monster early = MakeThinker({5, 0});  // a battle without a hero yet
  Grow<ChayToiNguoiChoi>(early.object());
  EXPECT_EQ(Run(), TaskStatus::Failure);
  Grow<GetPlayerPos>(early.object());
  EXPECT_EQ(Run(), TaskStatus::Failure);
}

TEST_F(MoveTasksTest, TheTargetObjectIsResolvedAtEveryStart) {
  StartFighting();
  Monster a = MakeThinker({10, 0});
  Monster b = MakeThinker({-10, 0});
  auto& task = Grow<BotDungLai>(a.object());
  Run();
  EXPECT_TRUE(a.mover->IsStopped());
  // Changed on the live task without growing a new tree; the next start has to pick it up.
  task.targetObject = engine::ObjectRef(&b.object());
  Run();
  EXPECT_TRUE(b.mover->IsStopped()) << "another object, its own mover";
  // Both movers run again, so the next tick shows which of them the task stops.
  a.mover->Resume();
  b.mover->Resume();
  tree->Reset();
  EXPECT_EQ(task.targetObject.object(), nullptr) << "reset empties it";
  Run();
  EXPECT_TRUE(a.mover->IsStopped()) << "empty again: the tree's own object";
  EXPECT_FALSE(b.mover->IsStopped());
}

TEST_F(MoveTasksTest, RandomSpotsWaitForTheArrivalAndTurnToTheHeroAtNight) {
  Monster m = Unit({5, 5});
  // Origin and size: the region reaches from -20 to 20 on both axes.
  moveSystem->SmallerCombatMapRegion = engine::Rect{-20, -20, 40, 40};
  // With a path still open the task succeeds without drawing a new spot.
  m.mover->SetDestination(glm::vec3(7, 7, 0));
  auto& task = Grow<ChayRandomPos>(m.object(), [](auto& t) { t.stopDistance = 1.5f; });
  ASSERT_TRUE(m.mover->HasPath());
  EXPECT_EQ(Run(), TaskStatus::Success);
  EXPECT_EQ(m.mover->GetDestination(), glm::vec3(7, 7, 0)) << "the old destination stays";

  for (bool aroundSelf : {true, false}) {
    task.randomQuanhSelf = aroundSelf;
    for (int i = 0; i < 10; ++i) {
      // Dropping the path stands for an arrival and lets the next tick draw again.
      m.mover->SetHasPath(false);
      EXPECT_EQ(Run(), TaskStatus::Success);
      const glm::vec3 p = m.mover->GetDestination();
      EXPECT_EQ(p.z, 0.f);
      EXPECT_TRUE(moveSystem->SmallerCombatMapRegion.Contains(glm::vec2(p)));
      if (aroundSelf) {
        const float d = glm::length(glm::vec2(p) - m.position());
        // Spots around the unit lie 7 to 10 away from it, with a small margin for rounding.
        EXPECT_GE(d, 6.999f);
        EXPECT_LE(d, 10.001f);
      }
    }
  }

  manager->SetDayLength(0);  // night
  m.mover->SetHasPath(false);
  Run();
  EXPECT_NE(glm::length(glm::vec2(m.mover->GetDestination())), 1.5f) << "by day it still roams without the flag";
  task.chasePlayerAtNight = true;
  m.mover->SetHasPath(false);
  EXPECT_EQ(Run(), TaskStatus::Success);
  // The hero stands at the origin, so the length of the destination is its distance from the hero,
  // which must equal the stop distance of 1.5.
  EXPECT_NEAR(glm::length(glm::vec2(m.mover->GetDestination())), 1.5f, 1e-5f) << "the hero instead";
}

TEST_F(MoveTasksTest, WanderingInACircleTakesANewPointEveryBreak) {
  Monster m = Unit({3, 4});
  auto& task = Grow<ChayQuanhVongTron>(m.object(), [](auto& t) {
    t.center = glm::vec3(3, 4, 0);
    t.radius = 2.f;
    t.breakTime = 1.f;
  });
  // The first point is drawn when the tree is set up, before any tick.
  const glm::vec3 first = task.curPos;
  EXPECT_LE(glm::length(first - glm::vec3(3, 4, 0)), 2.0001f);
  EXPECT_EQ(Run(0.5), TaskStatus::Success);
  EXPECT_EQ(m.mover->GetDestination(), first);
  tree->TimeScale = 0;
  Run(5);
  EXPECT_EQ(task.curPos, first) << "no tree time passes";
  tree->TimeScale = 1;
  // The ticks so far brought 0.5 s, and the five seconds at scale 0 added nothing. With 0.6 the
  // interval reaches 1.1, passes the break of 1 and draws a new point.
  Run(0.6);
  EXPECT_NE(task.curPos, first) << "a second of tree time";
  // The 0.1 left over is carried into the next interval instead of being dropped, so long ticks
  // don't stretch the breaks.
  EXPECT_NEAR(task.intervalTime, 0.1f, 1e-5f);
  EXPECT_EQ(m.mover->GetDestination(), task.curPos);

  // Radius 0 around the unit's own point: every draw is that point; the
  // load ends after a few draws instead of hanging.
  Grow<ChayQuanhVongTron>(m.object(), [&](auto& t) {
    t.center = m.unit->transform().position();
    t.radius = 0.f;
  });
  EXPECT_EQ(Run(), TaskStatus::Success);
  EXPECT_EQ(m.mover->GetDestination(), m.unit->transform().position());
}

TEST_F(MoveTasksTest, StopResumeAndClearThePath) {
  struct Case {
    const char* name;
    // Grow() needs the task's type at compile time, so a row carries a function that grows its
    // task and not just a name.
    std::function<void(engine::GameObject&)> grow;
    bool stopped;
    bool hasPath;
  };
  const Case cases[] = {
      {"BotDungLai", [&](engine::GameObject& o) { Grow<BotDungLai>(o); }, true, true},
      {"BotTiepTucMove", [&](engine::GameObject& o) { Grow<BotTiepTucMove>(o); }, false, true},
      {"BotResetPath", [&](engine::GameObject& o) { Grow<BotResetPath>(o); }, false, false},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({5, 0});
    m.mover->SetDestination(glm::vec3(20, 0, 0));
    // Only the resuming task starts from a stopped mover; otherwise its effect couldn't be seen.
    m.mover->SetStopped(c.name == std::string("BotTiepTucMove"));
    c.grow(m.object());
    EXPECT_EQ(Run(), TaskStatus::Success) << c.name;
    EXPECT_EQ(m.mover->IsStopped(), c.stopped) << c.name;
    EXPECT_EQ(m.mover->HasPath(), c.hasPath) << c.name;
    if (!c.hasPath) {
      // Without a path the destination falls back to the unit's own position.
      EXPECT_EQ(m.mover->GetDestination(), m.unit->transform().position()) << c.name;
    }
  }
}

// The unit stands at x 5. A hero to its left flips the visual, one to its right unflips it, and
// one at the same x leaves it as it was, which takes two rows to show.
TEST_F(MoveTasksTest, TheBossTurnsToTheHero) {
  struct Case {
    float heroX;
    bool flippedBefore;
    bool flippedAfter;
  } cases[] = {{-3, false, true}, {8, true, false}, {5, false, false}, {5, true, true}};
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({5, 0});
    auto* boss = m.object().AddComponent<BossAI>();
    boss->visual = m.visual;
    m.visual->SetFlipped(c.flippedBefore);
    hero->transform().SetPosition(glm::vec3(c.heroX, 1, 0));
    Grow<QuayMatVeMain>(m.object());
    EXPECT_EQ(Run(), TaskStatus::Success);
    EXPECT_EQ(m.visual->IsFlipped(), c.flippedAfter) << "hero at x " << c.heroX;
  }
}

// The offset runs along the line from the hero to the unit: 2 gives a point on the unit's side of
// the hero, and -1 one behind the hero.
TEST_F(MoveTasksTest, ThePlayersPositionIsWrittenIntoItsVariable) {
  struct Case {
    float offset;
    glm::vec3 written;
  } cases[] = {{0, {0, 0, 0}}, {2, {2, 0, 0}}, {-1, {-1, 0, 0}}};
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({10, 0});
    hero->transform().SetPosition(glm::vec3(0, 0, 0));
    tree = std::make_unique<engine::BehaviorTree>(&m.object());
    engine::Variable* pos = tree->variables().Add("PlayerPos", engine::VariableType::Vector);
    auto get = std::make_unique<GetPlayerPos>();
    get->MainPos.Bind(pos);
    get->OffsetDis = c.offset;
    tree->SetRoot(std::move(get));
    EXPECT_EQ(Run(), TaskStatus::Success);
    EXPECT_EQ(*tree->variables().Get<glm::vec3>("PlayerPos"), c.written) << "offset " << c.offset;
  }
}

TEST_F(MoveTasksTest, ThePlayerIsInTheZoneStrictlyWithinRange) {
  struct Case {
    glm::vec2 at;
    TaskStatus status;
  } cases[] = {{{4.999f, 0}, TaskStatus::Success}, {{5, 0}, TaskStatus::Failure}, {{3, 4}, TaskStatus::Failure},
               {{3, 3.99f}, TaskStatus::Success}, {{0, 9}, TaskStatus::Failure}};
  StartFighting();
  for (const auto& c : cases) {
    Monster m = MakeThinker(c.at);
    Grow<IsNguoiChoiTrongVung>(m.object(), [](auto& t) { t.range = 5.f; });
    EXPECT_EQ(Run(), c.status) << c.at.x << "," << c.at.y;
  }
}

TEST_F(MoveTasksTest, AWeaponIsReadyWhenItsCooldownHasRunOut) {
  Monster m = Unit({5, 0});
  VukhiCls* gun = AddWeapon(m.object());
  Grow<IsVuKhiSanSang>(m.object(), [&](auto& t) { t.targetObject = engine::ObjectRef(&gun->gameObject()); });
  EXPECT_EQ(Run(), TaskStatus::Success);
  // Changed under the same tree, so the second tick must read the timer afresh.
  gun->cooldownTimer = 0.5f;
  EXPECT_EQ(Run(), TaskStatus::Failure);
}

}  // namespace
