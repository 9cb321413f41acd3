// Whole battles played headless by the bot, one thread.
//
// HardestLevel: the shipped configuration's hardest level (chapter 3's
// boss level), its battle record from the local server's start request, the
// hero and weapon of a fresh player; up to 9,000 ticks or to the battle's
// end. Only the ticks before the end are timed: the sign-in, the start and
// the finish request (the server) are not. The figure is the mean time per
// tick.
//
// Stress: the same level's waves scaled until 10,000 monsters live at once
// (the movement system's limit), the hero invulnerable; ms per tick at p50
// and p95 over 300 ticks with all of them alive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BattleTool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/Headless/BattleBot.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Headless/HeadlessBattle.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMoveSystem.h"
#include "Engine/Log.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

constexpr int kHardestChapter = 3;
constexpr int kHardestLevel = 6;  // C3_Boss
constexpr int kTicks = 9000;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_HardestLevel(benchmark::State& state) {
  engine::ScopedLogCapture quiet;
  battletool::LocalRoad road;
  BattleContent::RegisterMissing();
  int64_t ticks = 0;
  HeadlessBattleReport report;
  for (auto _ : state) {
    Ref<BattleData> battle = road.StartBattle(kHardestChapter, kHardestLevel);
    HeadlessBattle run(&road.runtime());
    BattleBot bot;
    run.Start(battle);
    double seconds = 0;
    int timed = 0;
    while (run.ticks() < kTicks && !run.manager().Decisions().IsOpen(DecisionKind::End)) {
      const auto begin = std::chrono::steady_clock::now();
      const bool going = run.Tick(bot);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      ++timed;
      if (!going) break;
    }
    state.SetIterationTime(seconds / std::max(1, timed));
    ticks += timed;
    report = run.Report();
  }
  state.counters["ticks"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
  state.counters["won"] = report.result == 1 ? 1 : 0;
  state.counters["kills"] = static_cast<double>(report.kills);
}
BENCHMARK(BM_HardestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_Stress10k(benchmark::State& state) {
  engine::ScopedLogCapture quiet;
  battletool::LocalRoad road;
  BattleContent::RegisterMissing();
  Ref<BattleData> battle = road.StartBattle(kHardestChapter, kHardestLevel);
  // Every wave at once, each unit line scaled so the waves hold 10,000.
  HeadlessBattle::CrowdWaves(*battle, SimpleMoveSystem::kMaxMovers, 200);
  battle->bTime = 100000;
  HeadlessBattle run(&road.runtime());
  run.manager().batTu = true;
  BattleBot bot;
  run.Start(battle);
  // Until the crowd is in (or 20 s of battle).
  while (run.ticks() < 1200 && static_cast<int>(run.manager().Units().size()) < SimpleMoveSystem::kMaxMovers * 95 / 100)
    run.Tick(bot);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    run.Tick(bot);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  state.counters["live"] = static_cast<double>(run.manager().Units().size());
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  state.counters["p95_ms"] = Percentile(ms, 0.95);
}
BENCHMARK(BM_Stress10k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
