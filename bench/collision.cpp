// The 2D collision world: the contact step of a battle-sized scene and a
// rebuild plus queries over 10,000 colliders. Heap allocations inside the
// timed loop are counted by the replaced global operator new and reported
// per iteration (the steady state must allocate nothing).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/GameObject.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"

namespace {

using namespace engine;

constexpr int kEnemy = 8, kPlayerAttack = 9, kPlayer = 10;

// What a damage dealer or a hit box does with a contact: look at the other.
struct ContactCounter : Component {
  long long seen = 0;
  void OnContactEnter(Collider2D&, Collider2D& other) override { seen += other.id(); }
  void OnContactStay(Collider2D&, Collider2D& other) override { seen += other.id(); }
};

struct Scene {
  Runtime runtime;
  std::vector<GameObject*> movers;
  std::vector<glm::vec2> velocity;
  Rng rng{2024, 1};

  GameObject* Unit(glm::vec2 at, int layer) {
    auto* root = GameObject::Create("unit");
    root->transform().localPosition = glm::vec3(at, 0.f);
    auto* hitbox = GameObject::Create("hitbox", root);  // hit boxes sit on a child, as in the templates
    hitbox->layer = layer;
    hitbox->transform().localPosition = {0.f, 0.4f, 0.f};
    hitbox->AddComponent<ContactCounter>();
    movers.push_back(root);
    velocity.emplace_back(rng.Range(-3.f, 3.f), rng.Range(-3.f, 3.f));
    return hitbox;
  }
  void Move(float dt, float side) {
    for (size_t i = 0; i < movers.size(); ++i) {
      glm::vec3& p = movers[i]->transform().localPosition;
      p.x += velocity[i].x * dt;
      p.y += velocity[i].y * dt;
      if (p.x < 0 || p.x > side) velocity[i].x = -velocity[i].x;
      if (p.y < 0 || p.y > side) velocity[i].y = -velocity[i].y;
    }
  }
};

// Monsters (solid boxes), damage dealers (trigger circles) and the hero (a
// trigger box) moving every step, on a map of 60 x 60 for 2,000 monsters
// (its area scaled with the count), on the given number of threads; only
// monster-dealer and monster-hero pairs are enabled.
void BM_ContactStep_Battle(benchmark::State& state) {
  const int monsters = static_cast<int>(state.range(0)), dealers = static_cast<int>(state.range(1));
  jobs::SetWorkers(static_cast<int>(state.range(2)));
  Scene s;
  const float kSide = 60.f * std::sqrt(static_cast<float>(monsters) / 2000.f);
  for (int i = 0; i < monsters; ++i)
    s.Unit({s.rng.Range(0.f, kSide), s.rng.Range(0.f, kSide)}, kEnemy)->AddComponent<BoxCollider2D>(glm::vec2(0.8f, 1.f));
  for (int i = 0; i < dealers; ++i) {
    auto* c = s.Unit({s.rng.Range(0.f, kSide), s.rng.Range(0.f, kSide)}, kPlayerAttack)->AddComponent<CircleCollider2D>(0.3f);
    c->isTrigger = true;
  }
  auto* hero = s.Unit({kSide / 2, kSide / 2}, kPlayer)->AddComponent<BoxCollider2D>(glm::vec2(0.8f, 1.2f));
  hero->isTrigger = true;
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = a; b < kLayerCount; ++b) Physics2D::IgnoreLayerCollision(a, b);
  Physics2D::IgnoreLayerCollision(kEnemy, kPlayerAttack, false);
  Physics2D::IgnoreLayerCollision(kEnemy, kPlayer, false);
  auto& world = s.runtime.Service<Physics2DWorld>();
  for (int i = 0; i < 50; ++i) {  // let the buffers grow
    s.Move(0.02f, kSide);
    world.Step();
  }
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Move(0.02f, kSide);
    state.ResumeTiming();
    const long long before = bench::allocations.load();
    world.Step();
    allocations += bench::allocations.load() - before;
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = static_cast<double>(world.contactCount());
  jobs::SetWorkers(0);
}
BENCHMARK(BM_ContactStep_Battle)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"monsters", "dealers", "threads"})
    ->Args({2000, 400, 1})
    ->Args({10000, 2000, 1})
    ->Args({10000, 2000, 8});

// 10,000 colliders (a third of them triggers) on a 150 x 150 map: the
// snapshot and grids rebuilt, then 100 circle overlaps (radius 3, a buffer
// of 64) and 10 ray casts of 40 units.
void BM_Rebuild10kAndQuery(benchmark::State& state) {
  Scene s;
  constexpr float kSide = 150.f;
  for (int i = 0; i < 10000; ++i) {
    auto* go = s.Unit({s.rng.Range(0.f, kSide), s.rng.Range(0.f, kSide)}, kEnemy + i % 3);
    Collider2D* c = i % 2 ? static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>(0.5f))
                          : go->AddComponent<BoxCollider2D>(glm::vec2(0.8f, 1.f));
    c->isTrigger = i % 3 == 0;
  }
  std::vector<glm::vec2> centres;
  for (int i = 0; i < 100; ++i) centres.emplace_back(s.rng.Range(0.f, kSide), s.rng.Range(0.f, kSide));
  std::array<Collider2D*, 64> found{};
  std::array<RayHit2D, 64> hits{};
  auto& world = s.runtime.Service<Physics2DWorld>();
  long long total = 0;
  auto round = [&] {
    world.Sync();
    for (const glm::vec2& c : centres) total += Physics2D::OverlapCircle(c, 3.f, kAllLayers, found);
    for (int r = 0; r < 10; ++r)
      total += Physics2D::RaycastAll(centres[static_cast<size_t>(r)], {1.f, 0.5f}, 40.f, kAllLayers, hits);
  };
  for (int i = 0; i < 5; ++i) round();
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Move(0.02f, kSide);
    state.ResumeTiming();
    const long long before = bench::allocations.load();
    round();
    allocations += bench::allocations.load() - before;
  }
  benchmark::DoNotOptimize(total);
  state.counters["allocs_per_round"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Rebuild10kAndQuery)->Unit(benchmark::kMillisecond);

// The queries alone, on a snapshot taken once.
void BM_Query10k(benchmark::State& state) {
  Scene s;
  for (int i = 0; i < 10000; ++i) {
    auto* go = s.Unit({s.rng.Range(0.f, 150.f), s.rng.Range(0.f, 150.f)}, kEnemy + i % 3);
    go->AddComponent<CircleCollider2D>(0.5f);
  }
  std::vector<glm::vec2> centres;
  for (int i = 0; i < 100; ++i) centres.emplace_back(s.rng.Range(0.f, 150.f), s.rng.Range(0.f, 150.f));
  std::array<Collider2D*, 64> found{};
  std::array<RayHit2D, 64> hits{};
  long long total = 0;
  for (auto _ : state) {
    for (const glm::vec2& c : centres) total += Physics2D::OverlapCircle(c, 3.f, kAllLayers, found);
    for (int r = 0; r < 10; ++r)
      total += Physics2D::RaycastAll(centres[static_cast<size_t>(r)], {1.f, 0.5f}, 40.f, kAllLayers, hits);
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Query10k)->Unit(benchmark::kMillisecond);

// The rebuild alone: the snapshot and, for a query that finds nothing,
// the grid.
void BM_Rebuild10k(benchmark::State& state) {
  Scene s;
  for (int i = 0; i < 10000; ++i)
    s.Unit({s.rng.Range(0.f, 150.f), s.rng.Range(0.f, 150.f)}, kEnemy)->AddComponent<CircleCollider2D>(0.5f);
  auto& world = s.runtime.Service<Physics2DWorld>();
  std::array<Collider2D*, 1> found{};
  long long total = 0;
  for (auto _ : state) {
    world.Sync();
    total += Physics2D::OverlapCircle({-10.f, -10.f}, 1.f, kAllLayers, found);
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Rebuild10k)->Unit(benchmark::kMillisecond);

}  // namespace
