// The monsters' movement step (SimpleMoveSystem::Step): N movers of radius
// 0.5 walking to their own waypoints on a square map whose area grows with
// N (about 0.5 movers per square unit, as around the hero in a crowded
// battle); a mover that arrives gets a new waypoint. One iteration is one
// 60 Hz step: copying the movers in, the grid, steering and separation on
// the given number of threads, the write-back. Times are per step (manual
// timing), with the 95th percentile over the steps as a counter; heap
// allocations inside the step are counted by the replaced global operator
// new. BM_MoveStepPacked is the crowd of a battle closed in round the hero:
// 2,000 movers of radius 0.4 on a 60 x 60 map all chase one point walking
// a circle, measured after 30 s of steps, when most overlap many others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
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

  bool packed = false;
  glm::vec2 goal{0.f, 0.f};
  int stepsTaken = 0;

  explicit Crowd(int count, bool packedCrowd = false)
      : half(packedCrowd ? 30.f : std::sqrt(count / kDensity) / 2), packed(packedCrowd) {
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
      if (packed) {
        m->BodyRadius = 0.4f;
        m->Speed = rng.Range(1.f, 2.5f);
        m->TurnRate = 240;
      } else {
        m->BodyRadius = 0.5f;
        m->StopingDistance = 0.5f;
        m->Speed = rng.Range(1.f, 3.f);
        m->SetDestination(Waypoint());
      }
      o->SetActive(true);
      movers.push_back(m);
    }
    runtime.Step(1.0 / 60);
  }
  ~Crowd() { ConfigManager::Game = nullptr; }

  glm::vec3 Waypoint() { return glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f); }

  // New destinations before a step: a waypoint for those that arrived, or
  // in the packed crowd a point just short of the goal on the mover's side,
  // the goal walking a circle of radius 10 in 20 s.
  void Steer() {
    if (!packed) {
      for (SimpleMove* m : movers)
        if (!m->HasPath()) m->SetDestination(Waypoint());
      return;
    }
    const float angle = 2 * 3.14159265f * static_cast<float>(stepsTaken++) / (20 * 60);
    goal = glm::vec2(10 * std::cos(angle), 10 * std::sin(angle));
    for (SimpleMove* m : movers) {
      const glm::vec3 at = m->transform().localPosition;
      glm::vec2 away(at.x - goal.x, at.y - goal.y);
      const float length = std::sqrt(away.x * away.x + away.y * away.y);
      away = length > 1e-5f ? away / length : glm::vec2(0.f);
      m->SetDestination(glm::vec3(goal.x + 0.3f * away.x, goal.y + 0.3f * away.y, 0.f));
    }
  }
};

void Measure(benchmark::State& state, bool packed) {
  const int count = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  engine::jobs::SetWorkers(workers);
  Crowd crowd(count, packed);
  if (packed)
    for (int i = 0; i < 30 * 60; ++i) {
      crowd.Steer();
      crowd.system->Step(1.f / 60);
    }
  std::vector<double> times;
  times.reserve(1 << 16);
  long long steps = 0;
  state.counters["alloc_steps"] = 0;
  for (auto _ : state) {
    crowd.Steer();  // outside the timing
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

void BM_MoveStep(benchmark::State& state) { Measure(state, false); }
void BM_MoveStepPacked(benchmark::State& state) { Measure(state, true); }

// (movers, threads)
BENCHMARK(BM_MoveStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"movers", "threads"})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Args({10000, 8});
BENCHMARK(BM_MoveStepPacked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"movers", "threads"})
    ->Args({2000, 1});

// For profilers (cachegrind, perf stat), which need the same work in every
// run: MOVE_STEPS=N adds BM_MoveStepFixed and BM_MoveStepPackedFixed,
// exactly N steps of 2,000 movers on one thread (the packed crowd's after
// its warm-up), and the counter crowd_hash sums up where the crowd ends.
const bool kFixedSteps = [] {
  if (const char* steps = std::getenv("MOVE_STEPS")) {
    const std::pair<const char*, void (*)(benchmark::State&)> fixed[] = {
        {"BM_MoveStepFixed", BM_MoveStep}, {"BM_MoveStepPackedFixed", BM_MoveStepPacked}};
    for (const auto& [name, run] : fixed)
      benchmark::RegisterBenchmark(name, run)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->ArgNames({"movers", "threads"})
          ->Args({2000, 1})
          ->Iterations(std::atoll(steps));
  }
  return true;
}();

}  // namespace
