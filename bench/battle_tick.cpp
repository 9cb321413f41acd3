// One whole simulation tick of a crowded battle: the runtime's 60 Hz frame
// with everything the battle runs in it (the 50 Hz contact step when one
// falls in the frame, every component's update, the movement step on the
// given number of threads, the routines). The hero stands invulnerable at
// the centre of a square map, walking a slow circle; the monsters (unit,
// hit box, monster part, mover, the brain that walks at the hero every
// frame, SimpleAI) crowd it; weapons around it keep a fixed number of bullets in
// flight in random directions (a bullet ends at its first hit, at 1.5 s or
// 20 units); experience drops lie on the ground and are scanned every
// frame (the pick-up radius is 0, so they stay). Monsters have HP enough
// never to die: the steady state has no kills.
//
// Times are per tick (manual timing), with p50 and p95 over the measured
// ticks. Heap allocations inside the tick are counted by the replaced
// global operator new. The event log stays on: it is the battle's
// preallocated ring of 4,096 records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/BeamDealers.h"
#include "Battle/SatThuong/MeleeDealers.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/SimpleAI.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/SoundFXController.h"
#include "Battle/UnitDrop.h"
#include "Battle/VukhiCls.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

constexpr double kTick = 1.0 / 60;

// Walks the hero around a circle of radius 10 in 20 s.
class Circle : public engine::Component {
 public:
  double t = 0;

 protected:
  void Update() override {
    t += QuanlyManchoi::FrameTime();
    const double a = t * 2 * 3.14159265358979 / 20;
    transform().localPosition = glm::vec3(static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0);
  }
};

// Keeps `target` bullets in flight: fires from its weapons (set around the
// hero) in random directions whenever fewer are out.
class Guns : public engine::Component {
 public:
  std::vector<VukhiCls*> weapons;
  const engine::Template* bullet = nullptr;
  BattlePool* pool = nullptr;
  int target = 0;
  engine::Rng rng{77, 5};
  std::size_t next = 0;

 protected:
  void Update() override {
    for (int out = pool->MadeCount(*bullet) - pool->IdleCount(*bullet); out < target; ++out) {
      VukhiCls* weapon = weapons[next++ % weapons.size()];
      const float a = rng.Range(0.f, 6.2831853f);
      const glm::vec3 p = weapon->transform().localPosition;
      weapon->SpawnDamage({p.x, p.y}, {std::cos(a), std::sin(a)}, nullptr, {p.x, p.y});
    }
  }
};

// The weapon mix: every frame `blasts` explosions go off at random points
// of the map (one area query each), while `beams` lasers at random
// monsters and `swings` thrusting swords in random directions are kept out.
class Mix : public engine::Component {
 public:
  std::vector<VukhiCls*> lasers, swords;  // weapons firing the beam and the sword
  BattlePool* pool = nullptr;
  engine::TemplatePtr blast, beam, sword;
  int blasts = 0, beams = 0, swings = 0;
  float half = 30;
  engine::Rng rng{91, 7};
  std::size_t next = 0;

  int Out(const engine::TemplatePtr& t) const { return pool->MadeCount(*t) - pool->IdleCount(*t); }

 protected:
  void Update() override {
    const auto& units = QuanlyManchoi::instance()->Units();
    SatThuongDT hit;
    hit.ATK = 1;
    hit.TeamID = -1;
    for (int i = 0; i < blasts; ++i) {
      const glm::vec3 at(rng.Range(-half, half), rng.Range(-half, half), 0.f);
      pool->Spawn(blast.get(), at, glm::quat(1, 0, 0, 0), nullptr)->GetComponent<SatThuongCls>()->Activate(hit);
    }
    for (int out = Out(beam); out < beams && !units.empty(); ++out) {
      VukhiCls* weapon = lasers[next++ % lasers.size()];
      DonViChienDau* target = units[rng.Below(static_cast<uint32_t>(units.size()))];
      const glm::vec3 p = weapon->transform().localPosition;
      weapon->AimAt(target->Position());
      weapon->SpawnDamage({p.x, p.y}, weapon->Right(), target, target->Position());
    }
    for (int out = Out(sword); out < swings; ++out) {
      VukhiCls* weapon = swords[next++ % swords.size()];
      const float a = rng.Range(0.f, 6.2831853f);
      const glm::vec3 p = weapon->transform().localPosition;
      weapon->SpawnDamage({p.x, p.y}, {std::cos(a), std::sin(a)}, nullptr, {p.x, p.y});
    }
  }
};

struct Battle {
  engine::Runtime runtime;
  QuanlyManchoi* manager = nullptr;
  QuanlyNguoichoi* player = nullptr;
  BattlePool* pool = nullptr;
  engine::TemplatePtr bullet;
  engine::Rng rng{2024, 3};
  float half = 30;  // half the map's side

  Battle(int monsters, int dealers, int drops) {
    half = 30.f * std::sqrt(static_cast<float>(monsters) / 2000.f);  // 60 x 60 for 2,000
    auto rules = New<GameConfig>();
    rules->RangePick = 0;
    ConfigManager::Game = rules;
    player = engine::GameObject::Create("QuanlyNguoichoi")->AddComponent<QuanlyNguoichoi>();
    engine::GameObject* scene = engine::GameObject::Create("BattleScene");
    manager = scene->AddComponent<QuanlyManchoi>();
    manager->batTu = true;
    auto* moves = engine::GameObject::Create("SimpleMoveSystem", scene)->AddComponent<SimpleMoveSystem>();
    moves->MapRegion = moves->SmallerCombatMapRegion = engine::Rect{-half, -half, 2 * half, 2 * half};
    pool = engine::GameObject::Create("BattlePool", scene)->AddComponent<BattlePool>();
    engine::GameObject::Create("SoundFX", scene)->AddComponent<SoundFXController>();
    // The hero's attacks touch only the monsters' hit boxes.
    const int shots = LayersMan::Player();
    for (int other : {LayersMan::PlayerHit(), shots}) engine::Physics2D::IgnoreLayerCollision(shots, other);
    engine::Physics2D::IgnoreLayerCollision(LayersMan::EnemyHit(), LayersMan::EnemyHit());
    engine::Physics2D::IgnoreLayerCollision(LayersMan::EnemyHit(), LayersMan::PlayerHit());
    DonViChienDau* hero = nullptr;
    BattleHooks::Get().spawnHero = [&hero](const BattleData&, std::span<const StatMod>) {
      engine::GameObject* o = engine::GameObject::Create("Hero");
      o->layer = LayersMan::PlayerHit();
      hero = o->AddComponent<DonViChienDau>();
      hero->HitBox = o->AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
      hero->SetBaseStats(UnitStat{1000, 0, 3, 100}, {});
      hero->CurrentHP = 1000;
      o->AddComponent<Circle>();
      return hero;
    };
    auto battle = New<BattleData>();
    battle->ID = "bench";
    battle->bTime = 1000000;  // no night
    player->StartBattle(battle);
    manager->BeginFirstAct();

    for (int i = 0; i < monsters; ++i) {
      engine::GameObject* o = engine::GameObject::Create("monster");  // monsters are root objects
      o->SetActive(false);
      o->layer = LayersMan::EnemyHit();
      o->transform().localPosition = glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f);
      auto* unit = o->AddComponent<DonViChienDau>();
      unit->HitBox = o->AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
      unit->TeamID = 1;
      unit->SetBaseStats(UnitStat{1'000'000'000'000, 0, 2, 1}, {});
      unit->CurrentHP = unit->MaxHP();
      o->AddComponent<DonViQuai>()->unitName = "ZomBench";
      auto* mover = o->AddComponent<SimpleMove>();
      mover->BodyRadius = 0.4f;
      mover->Speed = rng.Range(1.f, 2.5f);
      mover->TurnRate = 240;
      o->AddComponent<SimpleAI>();
      o->SetActive(true);
    }

    bullet = engine::Templates::Make("Bullet", [shots](engine::GameObject& root) {
      root.layer = shots;
      root.AddComponent<engine::CircleCollider2D>(0.2f)->isTrigger = true;
      auto* b = root.AddComponent<SatThuongDanBayCls>();
      b->LifeTime = 1.5f;
      b->TravelMaxDistance = 20;
    });
    auto* guns = scene->AddComponent<Guns>();
    guns->bullet = bullet.get();
    guns->pool = pool;
    guns->target = dealers;
    for (int i = 0; i < 16; ++i) {
      engine::GameObject* o = engine::GameObject::Create("gun");
      o->transform().localPosition = glm::vec3(rng.Range(-half, half) * 0.5f, rng.Range(-half, half) * 0.5f, 0.f);
      auto* weapon = o->AddComponent<VukhiCls>();
      weapon->satThuongObj = bullet;
      weapon->SetOwner(hero);
      weapon->projSpd = 10;
      guns->weapons.push_back(weapon);
    }

    for (int i = 0; i < drops; ++i) {
      auto drop = std::make_shared<UnitExpDrop>();
      drop->EXP = 40;
      player->RegisterDrop(drop, ExpDropType::Normal);
      if (engine::GameObject* v = drop->Visuals.front().get())
        v->transform().SetPosition(glm::vec3(rng.Range(-half, half), rng.Range(-half, half), 0.f));
    }
  }
  // Adds the weapon mix to the battle's guns.
  Mix* AddMix(int blasts, int beams, int swings) {
    const int shots = LayersMan::Player();
    auto* mix = manager->gameObject().AddComponent<Mix>();
    mix->pool = pool;
    mix->blasts = blasts;
    mix->beams = beams;
    mix->swings = swings;
    mix->blast = engine::Templates::Make("Blast", [](engine::GameObject& root) {
      root.AddComponent<SatThuongExploseCls>()->expRange = 1.5f;
    });
    mix->beam = engine::Templates::Make("Beam", [](engine::GameObject& root) {
      auto* laser = root.AddComponent<SatThuongLaserCls>();
      laser->LifeTime = 1;
      laser->PiercingCount = 3;
      laser->hitUnitMultiTime = true;
      laser->lockAimVK = false;
    });
    mix->sword = engine::Templates::Make("Sword", [shots](engine::GameObject& root) {
      root.layer = shots;
      root.AddComponent<engine::CircleCollider2D>(0.3f)->isTrigger = true;
      auto* sword = root.AddComponent<SatThuongKiemCls>();
      sword->TravelMaxDistance = 3;
      sword->LifeTime = 1;
    });
    for (int i = 0; i < 16; ++i) {
      const float spread = mix->half * 0.5f;
      engine::GameObject* o = engine::GameObject::Create("mixgun");
      o->transform().localPosition = glm::vec3(rng.Range(-spread, spread), rng.Range(-spread, spread), 0.f);
      auto* weapon = o->AddComponent<VukhiCls>();
      weapon->SetOwner(manager->GetHero());
      weapon->projSpd = 10;
      weapon->satThuongObj = i < 8 ? mix->beam : mix->sword;
      (i < 8 ? mix->lasers : mix->swords).push_back(weapon);
    }
    return mix;
  }
  ~Battle() {
    BattleHooks::Get() = BattleHooks{};
    ConfigManager::Game = nullptr;
  }
};

// Measures ticks of the battle on `workers` threads after a warm-up while
// the crowd closes in round the hero: 30 s of battle on the 60 x 60 map of
// 2,000 monsters, longer on a larger map. Until the crowd has closed in it
// sweeps over the weapons, whose bullets then end at once and are fired
// again: some 250 bullets a frame at 20 s on the small map (1,600 at 20 s
// of 10,000 monsters) against 15 (60) later, which a shorter warm-up
// measured as a slow tail. By then the pool and every buffer have reached
// their size (the contact lists grow to their peak only once the crowd has
// closed in).
void MeasureTicks(benchmark::State& state, Battle& battle, int workers) {
  const int warmUp = static_cast<int>(std::lround(1800 * battle.half / 30));
  for (int i = 0; i < warmUp; ++i) battle.runtime.Step(kTick);
  std::vector<double> times;
  times.reserve(1 << 16);
  long long allocating = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    battle.runtime.Step(kTick);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long made = bench::allocations.load() - before;
    allocations += made;
    allocating += made > 0;
    if (times.size() < times.capacity()) times.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["p50_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p95_ms"] = times[times.size() * 95 / 100] * 1e3;
  }
  state.counters["allocs_per_tick"] = times.empty() ? 0 : static_cast<double>(allocations) / times.size();
  state.counters["allocating_ticks"] = static_cast<double>(allocating);
  state.counters["events"] = static_cast<double>(battle.manager->Events().count());
  state.counters["threads"] = workers;
  engine::jobs::SetWorkers(0);
}

void BM_Tick(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(3));
  engine::jobs::SetWorkers(workers);
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  MeasureTicks(state, battle, workers);
  state.counters["in_flight"] = battle.pool->MadeCount(*battle.bullet) - battle.pool->IdleCount(*battle.bullet);
}
BENCHMARK(BM_Tick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"monsters", "dealers", "drops", "threads"})
    ->Args({2000, 400, 500, 1})
    ->Args({10000, 2000, 2000, 8});

// 2,000 monsters with 400 dealers out: 300 bullets, 5 lasers and 45 swords
// in flight, and 50 explosions (area queries) a frame.
void BM_TickWeaponMix(benchmark::State& state) {
  engine::jobs::SetWorkers(1);
  Battle battle(2000, 300, 500);
  Mix* mix = battle.AddMix(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(2)));
  MeasureTicks(state, battle, 1);
  state.counters["in_flight"] = battle.pool->MadeCount(*battle.bullet) - battle.pool->IdleCount(*battle.bullet) +
                                mix->Out(mix->beam) + mix->Out(mix->sword) + mix->blasts;
}
BENCHMARK(BM_TickWeaponMix)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"blasts", "lasers", "swords"})
    ->Args({50, 5, 45});

}  // namespace
