/*
 * Checks pooling of game objects copied from templates. Spawn hands out an idle copy or makes one,
 * Unspawn deactivates it and parks it under the manager, and a timer can do the unspawning later.
 * Copies that are handed out live outside the manager's own object, which decides what happens to
 * them when the manager is destroyed. Time moves only when a test runs frames.
 */
#include "pools/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

using engine::GameObject;

// Counts how often copies of its kind are made.
struct Bullet : engine::Component {
  // Static, so the count carries over from one test to the next unless the fixture sets it back to
  // 0.
  inline static int made = 0;
  Bullet() { ++made; }
};

class ObjectPoolManagerTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the runtime, the template and the manager
  // already exist here.
  ObjectPoolManagerTest() {
    Bullet::made = 0;
    engine::Templates::Register("Effects/Hit", [](GameObject& root) { root.AddComponent<Bullet>(); });
  }
  ~ObjectPoolManagerTest() override { engine::Templates::Clear("Effects/Hit"); }
  void Frames(int n, double dt = 0.1) { runtime.RunFrames(n, dt); }

  // Declared first because members are built in order: the template and the manager below are
  // created with this runtime in place, and it is destroyed after them.
  engine::Runtime runtime;
  engine::TemplatePtr bullet = engine::Templates::Make("Bullet", [](GameObject& root) { root.AddComponent<Bullet>(); });
  ObjectPoolManager* pools = ObjectPoolManager::instance();
  const glm::quat identity{1.f, 0.f, 0.f, 0.f};
};

TEST_F(ObjectPoolManagerTest, AFirstSpawnFillsThePoolWithTwo) {
  EXPECT_EQ(pools->gameObject().name(), "ObjectPoolManager");
  GameObject* a = pools->Spawn(bullet);
  ASSERT_NE(a, nullptr);
  Pool* pool = pools->GetPool(pools->GetPoolID(bullet));
  // The first spawn makes two copies, one handed out and one idle. The spawn for b takes the idle
  // one, and the spawn for c finds none and makes the third.
  EXPECT_EQ(pool->GetTotalObjectCount(), 2);
  EXPECT_EQ(pool->idleCount(), 1);
  EXPECT_EQ(pool->activeCount(), 1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), nullptr) << "no parent: a root";
  GameObject* b = pools->Spawn(bullet);
  GameObject* c = pools->Spawn(bullet);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool->GetTotalObjectCount(), 3) << "spawning makes a copy whenever none is idle";
  EXPECT_EQ(Bullet::made, 3);
}

TEST_F(ObjectPoolManagerTest, IdleCopiesComeBackFirstInFirstOut) {
  GameObject* a = pools->Spawn(bullet);
  GameObject* b = pools->Spawn(bullet);  // the second filled copy
  GameObject* c = pools->Spawn(bullet);  // a new one
  Pool* pool = pools->GetPool(0);
  pools->Unspawn(a);
  pools->Unspawn(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), &pools->gameObject()) << "idle copies wait under the manager";
  pools->Unspawn(b);  // already idle: not queued twice
  EXPECT_EQ(pool->idleCount(), 2);
  EXPECT_EQ(pools->Spawn(bullet), a);
  EXPECT_EQ(pools->Spawn(bullet), b);
  GameObject* d = pools->Spawn(bullet);
  EXPECT_TRUE(d != a && d != b && d != c) << "the queue is empty again: a new copy";
  // Two from the first fill, one for c and one for d make 4; the two reused copies add nothing.
  EXPECT_EQ(Bullet::made, 4);
}

TEST_F(ObjectPoolManagerTest, PlacedAndParentedSpawns) {
  auto* holder = GameObject::Create("holder");
  // An offset and scaled parent tells local from world placement: local (7, 8, 0) becomes 100 + 2
  // x 7 = 114 and 2 x 8 = 16 in the world.
  holder->transform().localPosition = {100, 0, 0};
  holder->transform().localScale = {2, 2, 2};
  GameObject* a = pools->Spawn(bullet, {1, 2, 0}, identity, holder);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(a->transform().localPosition, glm::vec3(1, 2, 0)) << "local under a parent";
  GameObject* free = pools->Spawn(bullet, {5, 6, 0}, identity, nullptr);
  EXPECT_EQ(free->transform().position(), glm::vec3(5, 6, 0)) << "world without one";
  // A reused copy is placed the same way, whatever it was under before.
  pools->Unspawn(a);
  EXPECT_EQ(pools->Spawn(bullet, {7, 8, 0}, identity, holder), a);
  EXPECT_EQ(a->transform().localPosition, glm::vec3(7, 8, 0));
  EXPECT_EQ(a->transform().position(), glm::vec3(114, 16, 0));
  // A parented spawn keeps a reused copy's world placement.
  pools->Unspawn(a);
  // Set while the copy is idle. Since the new parent stands at (1, 1, 0), keeping the world
  // position means that the local one changes on the spawn.
  a->transform().SetPosition({3, 3, 0});
  auto* other = GameObject::Create("other");
  other->transform().localPosition = {1, 1, 0};
  EXPECT_EQ(pools->Spawn(bullet, other), a);
  EXPECT_EQ(a->parent(), other);
  EXPECT_EQ(a->transform().position(), glm::vec3(3, 3, 0));
}

TEST_F(ObjectPoolManagerTest, PreCreationStopsAtTheCap) {
  pools->PreCachePool(bullet, 3);
  Pool* pool = pools->GetPool(0);
  EXPECT_EQ(pool->GetTotalObjectCount(), 3) << "a new pool filled to the count";
  pools->PreCachePool(bullet, 4);
  EXPECT_EQ(pool->GetTotalObjectCount(), 7) << "on top of what it has";
  pools->PreCachePool(bullet, 994);
  EXPECT_EQ(pool->GetTotalObjectCount(), 7) << "1001 is above the cap: nothing at all";
  // 7 + 993 = 1000 lands exactly on the cap, which is still allowed.
  pools->PreCachePool(bullet, 993);
  EXPECT_EQ(pool->GetTotalObjectCount(), 1000);
  // This call takes a total, where PreCachePool takes a number to add; a total above the cap
  // leaves the pool as it is.
  pool->MatchObjectCount(1001);
  EXPECT_EQ(pool->GetTotalObjectCount(), 1000);
  EXPECT_EQ(pool->idleCount(), 1000);
}

TEST_F(ObjectPoolManagerTest, PathsNullsAndObjectsNoPoolKnows) {
  engine::ScopedLogCapture log;
  GameObject* hit = pools->Spawn("Effects/Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Hit");
  EXPECT_EQ(pools->GetPool("Effects/Hit")->GetTotalObjectCount(), 2);
  EXPECT_EQ(pools->Spawn("Effects/Missing"), nullptr) << "silently";
  // Has to be checked before the failing calls below, as those write errors to the same capture.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(pools->Spawn(""), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cant not spawn resource without path"));
  EXPECT_EQ(pools->Spawn(engine::TemplatePtr()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NullReferenceException: obj unspecified"));
  EXPECT_EQ(pools->SpawnAutoUnSpawn(nullptr, 1.f), nullptr);
  // A spawn that failed must not leave a timer behind.
  EXPECT_TRUE(pools->autoUnSpawnObjects().empty());

  GameObject* stranger = GameObject::Create("stranger");
  pools->Unspawn(stranger);
  EXPECT_TRUE(stranger->isDestroyed()) << "an object no pool knows is destroyed";

  // The path's template loads on a later frame.
  pools->PreCachePool("Effects/Hit", 3);
  // Still 2 right after the request; the frame that follows adds the 3 copies and makes it 5.
  EXPECT_EQ(pools->GetPool("Effects/Hit")->GetTotalObjectCount(), 2);
  Frames(1);
  EXPECT_EQ(pools->GetPool("Effects/Hit")->GetTotalObjectCount(), 5);
}

TEST_F(ObjectPoolManagerTest, TimedUnspawnsBelongToOneHandOut) {
  struct Case {
    const char* what;
    float timeScale;
    bool ignoreTimeScale;
    int frames;        // of 0.1 s
    bool backInPool;
  } cases[] = {
      {"game time", 1.f, false, 10, true},
      {"not yet", 1.f, false, 9, false},
      {"game time while paused", 0.f, false, 30, false},
      {"real time while paused", 0.f, true, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    ObjectPoolManager* manager = ObjectPoolManager::instance();
    engine::Time::SetTimeScale(c.timeScale);
    // 0.95 s lies between 9 frames (0.9 s) and 10 frames (1.0 s), so rounding in the summed time
    // cannot decide a case.
    GameObject* effect = manager->SpawnAutoUnSpawn(bullet, 0.95f, c.ignoreTimeScale);
    rt.RunFrames(c.frames, 0.1);
    EXPECT_EQ(!effect->activeSelf(), c.backInPool);
  }

  // Unspawned early and spawned again: the old timer does not reach the new hand-out.
  GameObject* shot = pools->SpawnAutoUnSpawn(bullet, 1.f);
  Frames(5);
  pools->Unspawn(shot);
  // Unspawning put the shot in the queue behind the filled copy, so this spawn takes that copy and
  // the next one gets the shot.
  pools->Spawn(bullet);  // the filled copy
  ASSERT_EQ(pools->Spawn(bullet), shot) << "the same copy, reused";
  // With the 5 frames before, 1.5 s have passed since the old timer was set for 1 s.
  Frames(10);
  EXPECT_TRUE(shot->activeSelf()) << "a reused bullet does not vanish early";
  EXPECT_TRUE(pools->autoUnSpawnObjects().empty());

  // A second timer on the same object replaces the first: new duration, new clock.
  pools->AutoUnSpawn(shot, 1.f);
  Frames(5);
  pools->AutoUnSpawn(shot, 1.f);
  // That is 14 frames after the first timer was set but only 9 after the second, which needs one
  // more to reach its 1 s.
  Frames(9);
  EXPECT_TRUE(shot->activeSelf()) << "1.4 s: the first timer would have run out";
  Frames(1);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(pools->autoUnSpawnObjects().empty());

  // A timer on an object no pool made destroys it when it runs out.
  GameObject* loose = GameObject::Create("loose");
  // A weak reference can still be asked once its object is gone; the raw pointer must not be used
  // then.
  const engine::WeakRef<GameObject> looseRef(loose);
  pools->AutoUnSpawn(loose, 0.2f);
  Frames(3);
  EXPECT_FALSE(looseRef) << "destroyed";
}

TEST_F(ObjectPoolManagerTest, NamedManagersAndTheirEnd) {
  ObjectPoolManager* battle = ObjectPoolManager::GetInstance("BattlePool");
  EXPECT_NE(battle, pools);
  EXPECT_EQ(battle->gameObject().name(), "BattlePool");
  EXPECT_EQ(battle->poolCount(), 0u);
  // Managers are found by name, so a second request gives the same one while it lives.
  EXPECT_EQ(ObjectPoolManager::GetInstance("BattlePool"), battle);

  // A copy still waiting for its timer when its manager goes is returned,
  // idle, and left where it is.
  auto* owner = GameObject::Create("owner");
  // Parented to owner, this copy is not below the manager's object and outlives it. The idle copy
  // made next is parked under the manager and goes with it.
  GameObject* drop = battle->Spawn(bullet, owner);
  battle->AutoUnSpawn(drop, 5.f);
  GameObject* idleCopy = battle->Spawn(bullet);
  battle->Unspawn(idleCopy);
  const engine::WeakRef<GameObject> idle(idleCopy);
  const engine::WeakRef<ObjectPoolManager> old(battle);
  GameObject::Destroy(&battle->gameObject());
  // Lets the destruction run its course before the weak references are read.
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_EQ(drop->parent(), owner);
  EXPECT_FALSE(idle) << "idle copies went with their manager";
  ObjectPoolManager* fresh = ObjectPoolManager::GetInstance("BattlePool");
  EXPECT_TRUE(fresh && !fresh->isDestroyed());
  EXPECT_EQ(fresh->poolCount(), 0u) << "a fresh, empty manager";
  EXPECT_NE(fresh->Spawn(bullet, owner), drop) << "the old pool's copies are not the new one's";

  GameObject* out = pools->Spawn(bullet);
  // out has no parent, so clearing has to reach it through its pool and not through the manager's
  // children. The manager itself stays usable, with no pools.
  ObjectPoolManager::ClearAll();
  EXPECT_TRUE(out->isDestroyed()) << "clearing destroys handed-out copies too";
  EXPECT_EQ(pools->poolCount(), 0u);
}

}  // namespace
