/*
 * Runs the summoning tasks one at a time as the root of a behaviour tree on a boss, then checks
 * where monsters appeared, what status came back and what became of the boss. A test places the
 * boss with Unit, installs the task with Grow and ticks it with Run or StepAndRun. The evidence is
 * the fixture's spawned list, which grows in spawn order and does not contain the boss, so indices
 * into it tell one pack from the next.
 */
#include <gtest/gtest.h>

#include "Battle/BehaviorTasks/SummonTasks.h"
#include "Battle/BehaviorTasks/TaskFixture.h"

namespace {

using engine::TaskStatus;

class SummonTasksTest : public TaskFixture {
 protected:
  SummonTasksTest() { MonsterTemplate("ZomThuong", Stats(50, 5, 0, 0)); }
  std::vector<glm::vec2> SpawnedAt() const {
    std::vector<glm::vec2> out;
    for (const DonViChienDau* u : spawned) out.push_back(u->Position());
    return out;
  }
  // One million damage against the template's 50 HP kills in a single hit. It goes through the
  // battle manager, as an ordinary hit of the hero's would.
  void Kill(DonViChienDau& unit) { manager->ApplyDamage(HitFrom(hero, unit, 1000000), &unit); }
};

TEST_F(SummonTasksTest, RingsStartStraightUpAndGoClockwiseInsideTheSpawnArea) {
  struct Case {
    const char* name;
    glm::vec2 heroAt;
    int num;
    float extent;  // half the spawn area's side
    std::vector<glm::vec2> points;
  } cases[] = {
      {"four of radius 5", {0, 0}, 4, 30, {{0, 5}, {5, 0}, {0, -5}, {-5, 0}}},
      {"by a wall they share its border", {0, 8}, 4, 10, {{0, 10}, {5, 8}, {0, 3}, {-5, 8}}},
      {"none", {0, 0}, 0, 30, {}},
  };
  for (const auto& c : cases) {
    Fresh();
    MonsterTemplate("ZomThuong", Stats(50, 5, 0, 0));
    // The boss stands well away from the hero, so a ring centred on the boss could not match the
    // expected points.
    Monster boss = Unit({20, 20});
    spawner->spawnBounds.center = glm::vec3(0.f);
    // Points beyond the area are pulled back to its edge: with the hero at (0, 8) and an extent of
    // 10, the top point (0, 13) becomes (0, 10), while the other three stay on the ring.
    spawner->spawnBounds.extents = glm::vec3(c.extent, c.extent, 0);
    hero->transform().SetPosition(glm::vec3(c.heroAt, 0.f));
    Grow<SummonZomBaoVay>(boss.object(), [&](auto& t) {
      t.unitName = std::string("ZomThuong");
      t.num = c.num;
      t.radius = 5.f;
    });
    EXPECT_EQ(Run(), TaskStatus::Success) << c.name;
    const auto at = SpawnedAt();
    ASSERT_EQ(at.size(), c.points.size()) << c.name;
    // Comparing by index checks the order too: up, right, down, left for four monsters.
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(at[i].x, c.points[i].x, 1e-4f) << c.name << " #" << i;
      EXPECT_NEAR(at[i].y, c.points[i].y, 1e-4f) << c.name << " #" << i;
    }
  }
}

TEST_F(SummonTasksTest, OneMonsterWhereTheSpawnObjectStands) {
  Monster boss = Unit({6, -2});
  engine::GameObject* marker = engine::GameObject::Create("Marker", scene);
  marker->transform().SetPosition(glm::vec3(-7, 3, 0));
  // With no spawnPos set, the monster appears at the task's owner, here (6, -2).
  auto& task = Grow<SummonZom>(boss.object(), [](auto& t) { t.unitName = std::string("ZomThuong"); });
  EXPECT_EQ(Run(), TaskStatus::Success);
  // The same task runs again: Run restarts a root that has finished, so the new field values count
  // from the next Run.
  task.spawnPos = engine::ObjectRef(marker);
  EXPECT_EQ(Run(), TaskStatus::Success);
  task.unitName = std::string("NoSuchZombie");
  EXPECT_EQ(Run(), TaskStatus::Success) << "an unknown id spawns nothing";
  EXPECT_EQ(SpawnedAt(), (std::vector<glm::vec2>{{6, -2}, {-7, 3}}));
}

TEST_F(SummonTasksTest, TheBossTurnsIntoAPackAndComesBackWhereTheNearestOneDied) {
  Monster boss = Unit({10, 0});
  auto& task = Grow<HoaThanThanhBayQuai>(boss.object(), [](auto& t) {
    t.unitName = std::string("ZomThuong");
    t.num = 3;
    t.radius = 4.f;
  });
  EXPECT_EQ(Run(), TaskStatus::Running);
  EXPECT_TRUE(boss.unit->IsHidden) << "the boss is gone while its pack lives";
  ASSERT_EQ(spawned.size(), 3u);
  ASSERT_NE(task.pack(), nullptr);
  EXPECT_EQ(task.pack()->size(), 3u);
  // Ring around the boss: (10, 4), (13.46, -2), (6.54, -2); the last is nearest the hero.
  Kill(*spawned[0]);
  Kill(*spawned[1]);
  EXPECT_EQ(StepAndRun(), TaskStatus::Running) << "one still lives";
  // The survivor is moved off its ring slot before it dies, so the boss has to return to where it
  // last stood, not to where it was spawned.
  spawned[2]->transform().SetPosition(glm::vec3(5, -1, 0));
  Kill(*spawned[2]);
  EXPECT_EQ(StepAndRun(), TaskStatus::Success);
  EXPECT_FALSE(boss.unit->IsHidden) << "shown again when the task ends";
  EXPECT_EQ(boss.position(), glm::vec2(5, -1)) << "where the member nearest the hero was";
}

TEST_F(SummonTasksTest, AnAbortedOrFailedSwarmShowsTheBossAgain) {
  Monster boss = Unit({10, 0});
  Grow<HoaThanThanhBayQuai>(boss.object(), [](auto& t) {
    t.unitName = std::string("ZomThuong");
    t.num = 2;
    t.radius = 4.f;
  });
  EXPECT_EQ(Run(), TaskStatus::Running);
  ASSERT_TRUE(boss.unit->IsHidden);
  tree->Stop();
  EXPECT_FALSE(boss.unit->IsHidden) << "aborted early";

  // A new Grow replaces the whole tree, so this half starts with a task that has no pack from the
  // aborted one.
  Grow<HoaThanThanhBayQuai>(boss.object(), [](auto& t) {
    t.unitName = std::string("NoSuchZombie");
    t.num = 2;
    t.radius = 4.f;
  });
  // With nobody to wait for, the task ends in its first tick, and with no member's position to
  // take over the boss stays at (10, 0).
  EXPECT_EQ(Run(), TaskStatus::Success) << "every spawn failed: nobody is alive";
  EXPECT_FALSE(boss.unit->IsHidden);
  EXPECT_EQ(boss.position(), glm::vec2(10, 0)) << "it reappears where it was";
}

TEST_F(SummonTasksTest, AResetDropsThePackSoTheNextStartKeepsOnlyItsOwn) {
  Monster boss = Unit({10, 0});
  auto& task = Grow<HoaThanThanhBayQuai>(boss.object(), [](auto& t) {
    t.unitName = std::string("ZomThuong");
    t.num = 2;
    t.radius = 4.f;
  });
  Run();
  const auto* first = task.pack();
  ASSERT_NE(first, nullptr);
  tree->Reset();
  EXPECT_EQ(task.pack(), nullptr) << "no list kept after a reset";
  EXPECT_FALSE(boss.unit->IsHidden);
  Run();
  ASSERT_NE(task.pack(), nullptr);
  ASSERT_EQ(task.pack()->size(), 2u);
  // The first Run filled spawned[0] and [1], the second [2] and [3]. A pack carried over the reset
  // would hold four members and begin with spawned[0].
  EXPECT_EQ((*task.pack())[0].get(), spawned[2]) << "only the new pack";
  EXPECT_EQ((*task.pack())[1].get(), spawned[3]);
}

}  // namespace
