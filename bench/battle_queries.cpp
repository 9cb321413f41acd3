// The battle core's target queries and its own part of a frame: the nearest
// monster to a point among 10,000 (through the collision grid, next to a
// scan of the registry), and one 60 Hz frame of 2,000 monsters with their
// effect lists ticking (the weapons, movement and contacts of later issues
// not included).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleHooks.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

struct Battle {
  engine::Runtime runtime;
  QuanlyManchoi* manager = nullptr;
  std::vector<DonViChienDau*> units;
  engine::Rng rng{7, 1};
  float half;

  Battle(int count, float halfSize) : half(halfSize) {
    ConfigManager::Game = New<GameConfig>();
    engine::GameObject* scene = engine::GameObject::Create("BattleScene");
    manager = scene->AddComponent<QuanlyManchoi>();
    BattleHooks::Get().spawnHero = [scene](const BattleData&, std::span<const StatMod>) {
      auto* hero = engine::GameObject::Create("Hero", scene)->AddComponent<DonViChienDau>();
      hero->SetBaseStats(UnitStat{1000, 0, 3, 100}, {});
      hero->CurrentHP = 1000;
      return hero;
    };
    manager->StartManChoi(New<BattleData>());
    manager->BeginFirstAct();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* o = engine::GameObject::Create("monster", scene);
      o->SetActive(false);
      o->layer = LayersMan::EnemyHit();
      o->transform().SetPosition(glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f));
      auto* unit = o->AddComponent<DonViChienDau>();
      unit->HitBox = o->AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
      unit->TeamID = 1;
      unit->SetBaseStats(UnitStat{100, 0, 1, 10}, {});
      unit->CurrentHP = 100;
      o->SetActive(true);
      units.push_back(unit);
    }
    runtime.Step(1.0 / 60);
  }
  ~Battle() { ConfigManager::Game = nullptr; }
};

void BM_FindNearestEnemy10k(benchmark::State& state) {
  Battle battle(10000, 100);
  long long found = 0;
  for (auto _ : state) {
    const glm::vec2 p(battle.rng.Range(-100.f, 100.f), battle.rng.Range(-100.f, 100.f));
    found += battle.manager->FindNearestEnemy(p, 8.f) != nullptr;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindNearestEnemy10k);

// The same answer by walking every unit, for comparison.
void BM_ScanNearestEnemy10k(benchmark::State& state) {
  Battle battle(10000, 100);
  long long found = 0;
  for (auto _ : state) {
    const glm::vec2 p(battle.rng.Range(-100.f, 100.f), battle.rng.Range(-100.f, 100.f));
    const DonViChienDau* best = nullptr;
    float bestD = 64.f;
    for (const DonViChienDau* u : battle.manager->Units()) {
      const glm::vec2 d = u->Position() - p;
      const float dist = glm::dot(d, d);
      if (dist < bestD && u->IsAlive() && !u->IsHidden) {
        bestD = dist;
        best = u;
      }
    }
    found += best != nullptr;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_ScanNearestEnemy10k);

// A frame of 2,000 monsters, each with a slow and a burn on it.
void BM_Frame2000Monsters(benchmark::State& state) {
  Battle battle(2000, 45);
  for (DonViChienDau* unit : battle.units) {
    EffectConfig slow{EffectType::Slow, 1e9f};
    slow.Param1 = 20;
    unit->GetEffects().Apply(BattleEffect(slow));
    EffectConfig burn{EffectType::Eff_Regen, 1e9f};
    burn.Param1 = 0.5f;
    burn.Param2 = 1;
    unit->GetEffects().Apply(BattleEffect(burn));
  }
  for (auto _ : state) battle.runtime.Step(1.0 / 60);
}
BENCHMARK(BM_Frame2000Monsters);

}  // namespace
