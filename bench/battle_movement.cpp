// The monsters' movement step (SimpleMoveSystem::Step): N movers of radius
// 0.5 walking to their own waypoints on a square map whose area grows with
// N (about 0.5 movers per square unit, as around the hero in a crowded
// battle); a mover that arrives gets a new waypoint. One iteration is one
// 60 Hz step: copying the movers in, the grid, steering and separation on
// the given number of threads, the write-back. Times are per step (manual
// timing), with the 95th percentile over the steps as a counter; heap
// allocations inside the step are counted by the replaced global operator
// new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AllocationCounter.h"
#include "Battle/BattleHooks.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

constexpr float kDensity = 0.5f;  // movers per square unit

struct Crowd {
  engine::Runtime runtime;
  QuanlyManchoi* manager = nullptr;
  SimpleMoveSystem* system = nullptr;
  std::vector<SimpleMove*> movers;
  engine::Rng rng{5, 9};
  float half;

  explicit Crowd(int count) : half(std::sqrt(count / kDensity) / 2) {
    ConfigManager::Game = New<GameConfig>();
    engine::GameObject* scene = engine::GameObject::Create("BattleScene");
    manager = scene->AddComponent<QuanlyManchoi>();
    system = engine::GameObject::Create("SimpleMoveSystem")->AddComponent<SimpleMoveSystem>();
    if (std::getenv("ALLPAIRS")) system->neighbours = SimpleMoveSystem::Neighbours::AllPairs;
    system->MapRegion = system->SmallerCombatMapRegion = engine::Rect{-half, -half, 2 * half, 2 * half};
    BattleHooks::Get().spawnHero = [](const BattleData&, std::span<const StatMod>) {
      auto* hero = engine::GameObject::Create("Hero")->AddComponent<DonViChienDau>();
      hero->SetBaseStats(UnitStat{1000, 0, 3, 100}, {});
      hero->CurrentHP = 1000;
      return hero;
    };
    manager->StartManChoi(New<BattleData>());
    for (int i = 0; i < count; ++i) {
      engine::GameObject* o = engine::GameObject::Create("monster");  // monsters are root objects
      o->SetActive(false);
      o->transform().localPosition = glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f);
      auto* m = o->AddComponent<SimpleMove>();
      m->BodyRadius = 0.5f;
      m->StopingDistance = 0.5f;
      m->Speed = rng.Range(1.f, 3.f);
      m->SetDestination(Waypoint());
      o->SetActive(true);
      movers.push_back(m);
    }
    runtime.Step(1.0 / 60);
  }
  ~Crowd() { ConfigManager::Game = nullptr; }

  glm::vec3 Waypoint() { return glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f); }
};

void BM_MoveStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  engine::jobs::SetWorkers(workers);
  Crowd crowd(count);
  std::vector<double> times;
  times.reserve(1 << 16);
  long long steps = 0;
  state.counters["alloc_steps"] = 0;
  for (auto _ : state) {
    // New waypoints for those that arrived (outside the timing).
    for (SimpleMove* m : crowd.movers)
      if (!m->HasPath()) m->SetDestination(crowd.Waypoint());
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    crowd.system->Step(1.f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    steps += 1;
    if (times.size() < times.capacity()) times.push_back(seconds);
    state.SetIterationTime(seconds);
    if (bench::allocations.load() != before) state.counters["alloc_steps"] += 1;
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["p50_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p95_ms"] = times[times.size() * 95 / 100] * 1e3;
  }
  state.counters["movers"] = count;
  state.counters["threads"] = workers;
  state.counters["steps"] = static_cast<double>(steps);
  if (std::getenv("MOVE_STEPS")) {
    // Where the crowd ends, to compare two builds: any change of a bit shows.
    uint32_t hash = 2166136261u;
    for (SimpleMove* m : crowd.movers) {
      const glm::vec3 at[2] = {m->transform().localPosition, m->GetLastDir()};
      unsigned char bytes[sizeof at];
      std::memcpy(bytes, at, sizeof at);
      for (unsigned char b : bytes) hash = (hash ^ b) * 16777619u;
    }
    state.counters["crowd_hash"] = hash;
  }
  engine::jobs::SetWorkers(0);
}
// (movers, threads)
BENCHMARK(BM_MoveStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"movers", "threads"})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Args({10000, 8});

// For profilers (cachegrind, perf stat), which need the same work in every
// run: MOVE_STEPS=N adds BM_MoveStepFixed, exactly N steps of 2,000 movers
// on one thread, and the counter crowd_hash sums up where the crowd ends.
const bool kFixedSteps = [] {
  if (const char* steps = std::getenv("MOVE_STEPS"))
    benchmark::RegisterBenchmark("BM_MoveStepFixed", BM_MoveStep)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ArgNames({"movers", "threads"})
        ->Args({2000, 1})
        ->Iterations(std::atoll(steps));
  return true;
}();

}  // namespace
