/*
 * Puts a single attack task in a behavior tree on a monster, ticks it with Run() and inspects the
 * shots the battle recorded. Grow() serves tasks whose fields are plain values; where a task reads
 * or writes tree variables, the test builds the tree by hand and binds them. Positions are
 * compared with the hero's aim point, which lies 0.7 above the hero's own position. The weapon's
 * cooldown and aim state are read afterwards, because the tasks differ in whether they respect or
 * restart them.
 */
#include <gtest/gtest.h>

#include "Battle/BehaviorTasks/AttackTasks.h"
#include "Battle/BehaviorTasks/TaskFixture.h"
#include "Battle/LineDmgIndicator.h"
#include "Battle/MapGrid.h"

namespace {

using engine::TaskStatus;

class AttackTasksTest : public TaskFixture {
 protected:
  // A null weapon gives an empty reference.
  engine::ObjectRef Ref(VukhiCls* weapon) { return engine::ObjectRef(weapon ? &weapon->gameObject() : nullptr); }
};

TEST_F(AttackTasksTest, ASingleShotAimsAtTheHerosAimPoint) {
  struct Case {
    const char* name;
    float radius;
    bool aim;
    float cooldown;
    TaskStatus status;
  } cases[] = {
      {"exactly at the aim point", 0, true, 0, TaskStatus::Success},
      {"scattered", 2, true, 0, TaskStatus::Success},
      {"without aiming first", 0, false, 0, TaskStatus::Success},
      {"still cooling down", 0, true, 0.5f, TaskStatus::Failure},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({6, 0});
    // With the hero at (1, 2) the aim point is (1, 2.7), the point the offset below is measured
    // from.
    hero->transform().SetPosition(glm::vec3(1, 2, 0));
    VukhiCls* gun = AddWeapon(m.object());
    gun->cooldownTimer = c.cooldown;
    Grow<BotDanh>(m.object(), [&](auto& t) {
      t.targetObject = Ref(gun);
      t.randomRadius = c.radius;
      t.aimTargetBeforeFire = c.aim;
    });
    EXPECT_EQ(Run(), c.status) << c.name;
    const auto shots = Shots();
    // A refused shot must leave no record at all, so the checks on a fired shot are skipped.
    if (c.status == TaskStatus::Failure) {
      EXPECT_TRUE(shots.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(shots.size(), 1u) << c.name;
    const float off = glm::length(shots[0].targetPoint - glm::vec2(1, 2.7f));
    // Without scatter the shot has to hit the point up to float rounding; with scatter it may land
    // anywhere in the disc of that radius.
    if (c.radius == 0)
      EXPECT_LT(off, 1e-5f) << c.name;
    else
      EXPECT_LE(off, c.radius + 1e-4f) << c.name;
    EXPECT_EQ(gun->IsAimed(), c.aim) << c.name;
    EXPECT_FALSE(gun->IsReady()) << "the cooldown restarts";
  }
  Fresh();
  Monster m = Unit({6, 0});
  // The weapon reference is left unset and the unit carries no gun, so there is nothing to fire.
  Grow<BotDanh>(m.object());
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no weapon";
}

// In the last row the points lie in a disc of radius 0.1, at most 0.2 from one another, so a
// spacing of 50 can't be met. The task must still end and fire all three shots instead of drawing
// forever.
TEST_F(AttackTasksTest, SeveralWeaponsFireAtOnceEachAtItsPoint) {
  struct Case {
    const char* name;
    float radius;
    float apart;
    bool emptyEntry;
  } cases[] = {
      {"radius 0: one point for all", 0, 0, false},
      {"an empty entry is skipped", 0, 0, true},
      {"scattered and kept apart", 3, 0.5f, false},
      {"apart more than the scatter allows: the draws stop", 0.1f, 50, false},
  };
  for (const auto& c : cases) {
    Fresh();
    Monster m = Unit({6, 0});
    std::vector<VukhiCls*> guns = {AddWeapon(m.object(), "A"), AddWeapon(m.object(), "B"), AddWeapon(m.object(), "C")};
    for (VukhiCls* g : guns) g->cooldownTimer = 5;  // readiness is not asked
    // Order matters: the tree owns the variable, so it comes first, then the variable, then the
    // task bound to it, and SetRoot last because it takes the task over.
    tree = std::make_unique<engine::BehaviorTree>(&m.object());
    engine::Variable* list = tree->variables().Add("guns", engine::VariableType::ObjectList);
    engine::ObjectList refs = {Ref(guns[0]), c.emptyEntry ? engine::ObjectRef() : Ref(guns[1]), Ref(guns[2])};
    list->value = refs;
    auto task = std::make_unique<BotDanhNhieuVK>();
    task->vukhiObjs.Bind(list);
    task->randomRadius = c.radius;
    task->preventFireSamePosInDistance = c.apart;
    tree->SetRoot(std::move(task));
    EXPECT_EQ(Run(), TaskStatus::Success) << c.name;
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), c.emptyEntry ? 2u : 3u) << c.name;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const float off = glm::length(shots[i].targetPoint - glm::vec2(0, 0.7f));
      EXPECT_LE(off, c.radius + 1e-4f) << c.name;
      // Spacing is checked only where the scatter leaves room for it; the row asking for 50 is
      // left out by the upper limit.
      if (c.apart > 0 && c.apart < 1) {
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_GT(glm::length(shots[i].targetPoint - shots[j].targetPoint), c.apart) << c.name;
      }
    }
    if (c.emptyEntry) {
      // The middle entry is empty, so the second shot must come from the third weapon.
      EXPECT_EQ(shots[1].weapon, guns[2]) << "the others fire at their own points";
    }
  }

  Fresh();
  Monster m = Unit({6, 0});
  // The list is neither bound nor filled here, which counts as a failure and not as an empty
  // volley.
  Grow<BotDanhNhieuVK>(m.object());
  EXPECT_EQ(Run(), TaskStatus::Failure) << "no list bound";
}

TEST_F(AttackTasksTest, SeveralWeaponsSnapTheirPointsToTheMapGrid) {
  Monster m = Unit({6, 0});
  engine::GameObject* map = engine::GameObject::Create("Map", scene);
  map->tag = MapGrid::kMapTag;
  // The grid sits on a child with the fixed name, under an object carrying the map tag. Its cells
  // of 2 by 2 put (0, 0.7) into the one from (0, 0) to (2, 2).
  auto* grid = engine::GameObject::Create(MapGrid::kChildName, map)->AddComponent<MapGrid>();
  grid->cellSize = glm::vec2(2, 2);
  VukhiCls* gun = AddWeapon(m.object());
  tree = std::make_unique<engine::BehaviorTree>(&m.object());
  engine::Variable* list = tree->variables().Add("guns", engine::VariableType::ObjectList);
  list->value = engine::ObjectList{Ref(gun)};
  auto task = std::make_unique<BotDanhNhieuVK>();
  task->vukhiObjs.Bind(list);
  task->snapTargetToGrid = true;
  tree->SetRoot(std::move(task));
  EXPECT_EQ(Run(), TaskStatus::Success);
  const auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].targetPoint, glm::vec2(1, 1)) << "the centre of the cell holding (0, 0.7)";
}

// The cells start at -12, 0 and 12 on both axes, which makes nine shots. Each lands within 6 of
// its cell's start plus (3, 2), so the first one lies around (-9, -10). The second hero position
// is far off to show that the points don't follow the hero.
TEST_F(AttackTasksTest, SnowballsRainOnAFixedGridWhereverTheHeroIs) {
  for (glm::vec2 heroAt : {glm::vec2(0, 0), glm::vec2(20, -15)}) {
    Fresh();
    Monster m = Unit({6, 0});
    hero->transform().SetPosition(glm::vec3(heroAt, 0.f));
    VukhiCls* gun = AddWeapon(m.object());
    Grow<BotSnowBall>(m.object(), [&](auto& t) { t.targetObject = Ref(gun); });
    EXPECT_EQ(Run(), TaskStatus::Success);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 9u);
    int k = 0;
    // x is the outer loop because the shots are expected column by column, with y rising inside a
    // column.
    for (float x0 : {-12.f, 0.f, 12.f}) {
      for (float y0 : {-12.f, 0.f, 12.f}) {
        const RecordedShot& s = shots[static_cast<std::size_t>(k++)];
        EXPECT_LE(glm::length(s.position - glm::vec2(x0 + 3, y0 + 2)), 6.0001f) << "cell " << k;
        EXPECT_EQ(s.position, s.targetPoint);
        // Start and target are the same point and give no direction, so the shot is expected to
        // face along +x.
        EXPECT_NEAR(s.direction.x, 1, 1e-6f);
      }
    }
    EXPECT_TRUE(gun->IsReady()) << "shots from a point leave the cooldown";
  }
}

TEST_F(AttackTasksTest, TheWarningLineSetsUpTheShotFromItsPosition) {
  engine::TemplatePtr withChild = engine::Templates::Make("Warning", [](engine::GameObject& root) {
    root.AddComponent<LineDmgIndicator>();
    // The child's offset of 4 to the left is what the test later adds back to find the line's
    // centre.
    engine::GameObject::Create("Start", &root)->transform().localPosition = glm::vec3(-4, 0, 0);
  });
  engine::TemplatePtr childless = engine::Templates::Make("Bare", [](engine::GameObject& root) {
    root.AddComponent<LineDmgIndicator>();
  });
  struct Case {
    const char* name;
    const char* path;
    TaskStatus status;
  } cases[] = {
      {"a warning line", "Effects/LineWarning", TaskStatus::Success},
      {"no such template", "Effects/Missing", TaskStatus::Failure},
      {"a template without a child", "Effects/Bare", TaskStatus::Failure},
  };
  for (const auto& c : cases) {
    Fresh();
    // Both templates are registered after Fresh() in every round; the path of the failing row "no
    // such template" is never registered.
    engine::Templates::Register("Effects/LineWarning", withChild);
    engine::Templates::Register("Effects/Bare", childless);
    Monster m = Unit({6, 0});
    VukhiCls* gun = AddWeapon(m.object());
    tree = std::make_unique<engine::BehaviorTree>(&m.object());
    engine::Variable* pos = tree->variables().Add("ProjPos", engine::VariableType::Vector);
    engine::Variable* dir = tree->variables().Add("ProjDir", engine::VariableType::Vector);
    auto task = std::make_unique<BotDauBepPrepareDanh>();
    task->targetObject = Ref(gun);
    // The task hands its result over through these two variables, from which the test reads the
    // start and the direction.
    task->ProjPos.Bind(pos);
    task->ProjDir.Bind(dir);
    task->PrepareObjectName = std::string(c.path);
    task->RadiusAroundPlayer = 2.f;
    tree->SetRoot(std::move(task));
    EXPECT_EQ(Run(), c.status) << c.name;
    if (c.status == TaskStatus::Failure) continue;
    // Taken by value, so the second half doesn't depend on the tree that owns the variables.
    const glm::vec3 p = std::get<glm::vec3>(pos->value), d = std::get<glm::vec3>(dir->value);
    EXPECT_NEAR(glm::length(glm::vec2(d)), 1, 1e-5f);
    // The line's centre lies within 2 of the aim point; its first child 4 behind it.
    const glm::vec2 centre = glm::vec2(p) + 4.f * glm::vec2(d);
    EXPECT_LE(glm::length(centre - glm::vec2(0, 0.7f)), 2.0001f);
    EXPECT_EQ(pool->IdleCount(*withChild), pool->MadeCount(*withChild) - 1) << "one line out of the pool";

    // The shot that follows starts there, along that direction.
    Grow<BotDanhAtPosAndDir>(m.object(), [&](auto& t) {
      t.targetObject = Ref(gun);
      // Set as plain values this time: the same fields work bound or unbound.
      t.ProjPos = p;
      t.ProjDir = d;
    });
    EXPECT_EQ(Run(), TaskStatus::Success);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].position, glm::vec2(p));
    EXPECT_NEAR(shots[0].direction.x, d.x, 1e-5f);
    EXPECT_NEAR(shots[0].direction.y, d.y, 1e-5f);
    // A little more than the line's one second, so rounding in the frame times can't leave it out
    // of the pool.
    StepSeconds(1.1);
    EXPECT_EQ(pool->IdleCount(*withChild), pool->MadeCount(*withChild)) << "the line goes back after 1 s";
  }
}

TEST_F(AttackTasksTest, TakingAimTurnsTheWeaponOverTreeTime) {
  Monster m = Unit({6, 0});
  VukhiCls* gun = AddWeapon(m.object());
  // The owner is set so that the weapon's idle facing has a unit to follow in the Step() below.
  gun->SetOwner(m.unit);
  hero->transform().SetPosition(glm::vec3(6, 10, 0));  // straight above the weapon: 90 degrees
  auto& task = Grow<BotNgamMucTieu>(m.object(), [&](auto& t) {
    t.targetObject = Ref(gun);
    t.duration = 0.5f;
    t.aimSpeed = 60.f;
  });
  auto angle = [&] {
    const glm::vec2 r = gun->Right();
    return glm::degrees(std::atan2(r.y, r.x));
  };
  // At scale 0 a tick brings no tree time, so the task is running but must not have turned the
  // weapon.
  tree->TimeScale = 0;
  EXPECT_EQ(Run(), TaskStatus::Running);
  EXPECT_NEAR(angle(), 0, 1e-4f) << "no tree time: no turn";
  tree->TimeScale = 1;
  // A quarter second at 60 degrees a second turns 15 degrees. The next quarter makes it 30, and
  // the closing tick of a full second adds 60 to reach 90.
  EXPECT_EQ(Run(0.25), TaskStatus::Running);
  EXPECT_NEAR(angle(), 15, 1e-3f);
  Step();  // the weapon's idle facing leaves an aimed weapon be
  EXPECT_NEAR(angle(), 15, 1e-3f);
  EXPECT_EQ(Run(0.25), TaskStatus::Running);
  EXPECT_EQ(Run(1), TaskStatus::Success) << "after its duration";
  EXPECT_NEAR(angle(), 90, 1e-3f) << "at most 60 degrees a second, never past the target";
  // The last tick brought a whole second, yet the count stays at 0.5: that tick ends the task
  // instead of adding to the time.
  EXPECT_NEAR(task.timeCount, 0.5f, 1e-5f);

  Grow<BotNgamMucTieu>(m.object(), [&](auto& t) { t.targetObject = Ref(gun); });
  // The aim point is now (0, 0), at 180 degrees from the weapon. The turn starts at 90 and covers
  // 60 in half a second, so the aim speed left at its default is 120 degrees a second.
  hero->transform().SetPosition(glm::vec3(0, 0.f - 0.7f, 0));  // straight left of the weapon
  EXPECT_EQ(Run(0.5), TaskStatus::Success) << "duration 0: one turn";
  EXPECT_NEAR(angle(), 150, 1e-3f);
}

}  // namespace
