/*
 * Checks the tasks that start a dash or a jump on a monster's mover, and the two that switch its
 * knockback resistance and visual state. Some tasks succeed on their first tick and leave the
 * movement to the mover, so the test reads the mover right after Run(). The followed dash stays
 * running instead, and is stepped and ticked in turn until it reports how it ended.
 */
#include <gtest/gtest.h>

#include "Battle/BehaviorTasks/DashTasks.h"
#include "Battle/BehaviorTasks/TaskFixture.h"
#include "Battle/BossAI.h"

namespace {

using engine::TaskStatus;

class DashTasksTest : public TaskFixture {};

// The given point sets only the direction; the length is fixed. From (5, 5) toward (7, 5), a dash
// of 4 ends at (9, 5), beyond the point. Without a direction the unit still counts as dashing,
// with its own position as the destination.
TEST_F(DashTasksTest, ADashHeadsDashLengthTowardThePoint) {
  struct Case {
    const char* name;
    glm::vec3 playerPos;
    glm::vec3 point;
  } cases[] = {
      {"toward the point", {10, 5, 0}, {9, 5, 0}},
      {"past a nearer point", {7, 5, 0}, {9, 5, 0}},
      {"onto its own point: no direction", {5, 5, 0}, {5, 5, 0}},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({5, 5});
    Grow<BotDash>(m.object(), [&](auto& t) {
      t.dashLength = 4.f;
      t.dashSpeed = 12.f;
      t.PlayerPos = c.playerPos;
    });
    EXPECT_EQ(Run(), TaskStatus::Success) << c.name;
    EXPECT_TRUE(m.mover->IsDashing()) << c.name;
    EXPECT_EQ(m.mover->GetDestination(), c.point) << c.name;
    EXPECT_FLOAT_EQ(m.mover->GetDashSpeed(), 12) << c.name;
    EXPECT_FLOAT_EQ(m.mover->GetDashDistanceLeft(), 4) << c.name;
  }
}

// When border and hero could both end the dash, the border wins and the task succeeds.
TEST_F(DashTasksTest, AFollowedDashEndsAtItsEndTheBorderOrTheHero) {
  struct Case {
    const char* name;
    glm::vec2 start;
    glm::vec3 toward;
    bool endIfHitBorder;
    bool failIfHitPlayer;
    glm::vec2 heroAt;
    TaskStatus status;
  } cases[] = {
      {"runs out", {10, 10}, {20, 10, 0}, false, false, {0, 0}, TaskStatus::Success},
      {"cut at the border", {40, 10}, {60, 10, 0}, true, false, {0, 0}, TaskStatus::Success},
      {"the border comes before the hero", {48.5f, 10}, {60, 10, 0}, true, true, {49.5f, 10}, TaskStatus::Success},
      {"touches the hero", {10, 0}, {0, 0, 0}, false, true, {0, 0}, TaskStatus::Failure},
      {"passes the hero without the flag", {10, 0}, {0, 0, 0}, false, false, {0, 0}, TaskStatus::Success},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit(c.start);
    hero->transform().SetPosition(glm::vec3(c.heroAt, 0.f));
    auto& task = Grow<BotDash2>(m.object(), [&](auto& t) {
      t.dashLength = 9.f;
      t.dashSpeed = 12.f;
      t.PlayerPos = c.toward;
      t.endIfHitBorder = c.endIfHitBorder;
      t.failIfHitPlayer = c.failIfHitPlayer;
    });
    EXPECT_EQ(Run(), TaskStatus::Running) << c.name;
    EXPECT_TRUE(task.isDashed);
    TaskStatus status = TaskStatus::Running;
    // Nine units at a speed of 12 take 0.75 s, about 45 frames, so 120 ticks are ample and a dash
    // that never ends still leaves the loop.
    int ticks = 0;
    while (status == TaskStatus::Running && ticks++ < 120) status = StepAndRun();
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_FALSE(m.mover->IsDashing()) << c.name;
    // Matched by the row's name: renaming the row would silently drop these checks. A full dash
    // from x 40 would end at 49, so a smaller x shows that it was cut short.
    if (std::string(c.name) == "cut at the border") {
      EXPECT_TRUE(moveSystem->IsAtMapEdge(m.position(), 2)) << "the first tick at the border";
      EXPECT_LT(m.position().x, 49.f);
    }
  }
}

// The speed comes from the distance over the time: 10 units in 0.5 s give 20, in 2 s they give 5.
// A time of 0 or less has no such speed, so the task fails and starts no dash.
TEST_F(DashTasksTest, ADashToTheTargetLastsDashTime) {
  struct Case {
    float dashTime;
    TaskStatus status;
    float speed;
  } cases[] = {{0.5f, TaskStatus::Success, 20}, {2, TaskStatus::Success, 5}, {0, TaskStatus::Failure, 0},
               {-1, TaskStatus::Failure, 0}};
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({10, 0});
    Grow<BotDashToTarget>(m.object(), [&](auto& t) {
      t.dashTime = c.dashTime;
      t.PlayerPos = glm::vec3(0, 0, 0);
    });
    EXPECT_EQ(Run(), c.status) << "dash time " << c.dashTime;
    EXPECT_EQ(m.mover->IsDashing(), c.status == TaskStatus::Success);
    if (c.status != TaskStatus::Success) continue;
    EXPECT_FLOAT_EQ(m.mover->GetDashSpeed(), c.speed);
    EXPECT_EQ(m.mover->GetDestination(), glm::vec3(0, 0, 0));
  }
}

TEST_F(DashTasksTest, AJumpLandsWhereTheHeroStoodAndStaysStopped) {
  Monster m = Unit({10, 0});
  hero->transform().SetPosition(glm::vec3(-3, 2, 0));
  Grow<BotJump>(m.object(), [](auto& t) {
    t.upTime = 0.2f;
    t.idleTime = 0.2f;
    t.downTime = 0.2f;
  });
  // Success comes at once, while the jump itself is still ahead. Its three parts take 0.6 s
  // together, so the second stepped below covers it.
  EXPECT_EQ(Run(), TaskStatus::Success);
  EXPECT_TRUE(m.mover->IsStopped());
  StepSeconds(1);
  EXPECT_NEAR(m.position().x, -3, 1e-4f);
  EXPECT_NEAR(m.position().y, 2, 1e-4f);
  EXPECT_TRUE(m.mover->IsStopped()) << "until a later resume";
}

TEST_F(DashTasksTest, KnockbackResistanceAndTheBossVisualState) {
  Monster m = Unit({10, 0});
  // True goes first, so that false has something to clear.
  for (bool immune : {true, false}) {
    Grow<BotKhangKnockback>(m.object(), [&](auto& t) { t.IsKhang = immune; });
    EXPECT_EQ(Run(), TaskStatus::Success);
    EXPECT_EQ(m.unit->KnockbackImmune, immune);
  }

  Grow<BotSetVisualState>(m.object(), [](auto& t) { t.VisualState = 1; });
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no boss driver, no visual";
  auto* boss = m.object().AddComponent<BossAI>();
  boss->visual = m.visual;
  for (int state : {1, 0}) {
    Grow<BotSetVisualState>(m.object(), [&](auto& t) { t.VisualState = state; });
    EXPECT_EQ(Run(), TaskStatus::Success);
  }
  // State 1 shows as PrepareSkill and 0 as Normal. The attempt without a driver must have left no
  // entry here.
  EXPECT_EQ(m.visual->states, (std::vector<VisualState>{VisualState::PrepareSkill, VisualState::Normal}));
}

}  // namespace
