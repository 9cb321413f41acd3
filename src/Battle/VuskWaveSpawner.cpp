#include "Battle/VuskWaveSpawner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "ShareClientServer/GameConstants.h"

void VuskWaveSpawner::SetWaves(ListRef<Ref<WaveData>> waves, std::vector<StatMod> unitStats) {
  waves_ = std::move(waves);
  unitStats_ = std::move(unitStats);
  wavesSet_ = true;
  startedWaves_.clear();
}

bool VuskWaveSpawner::AllWavesDone() const {
  return waves_ && runningWaves_.empty() && startedWaves_.size() >= waves_->size();
}

bool VuskWaveSpawner::WaveHoldsBoss(int index) const {
  if (!waves_ || index < 0 || index >= static_cast<int>(waves_->size())) return false;
  const Ref<WaveData>& wave = (*waves_)[static_cast<std::size_t>(index)];
  if (!wave || !wave->Units) return false;
  for (const Ref<WaveUnitData>& entry : *wave->Units)
    if (entry && entry->Unit && entry->Unit->find(consts::BossUnitMarker) != std::string::npos) return true;
  return false;
}

bool VuskWaveSpawner::BossWavesDone() const {
  if (!waves_) return true;
  for (int i = 0; i < static_cast<int>(waves_->size()); ++i) {
    if (!WaveHoldsBoss(i)) continue;
    const bool started = std::find(startedWaves_.begin(), startedWaves_.end(), i) != startedWaves_.end();
    const bool running = std::find(runningWaves_.begin(), runningWaves_.end(), i) != runningWaves_.end();
    if (!started || running) return false;
  }
  return true;
}

void VuskWaveSpawner::StartWave(int index) { StartCoroutine(SpawnWaveAsync(index)); }

DonViChienDau* VuskWaveSpawner::SpawnByName(const std::string& unitId, glm::vec3 position) {
  if (!isActiveAndEnabled() || !unitFactory) return nullptr;
  return unitFactory(unitId, position, false, unitStats_);
}

void VuskWaveSpawner::Update() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!wavesSet_ || !manager || !waves_ || waves_->empty()) return;
  for (int i = 0; i < static_cast<int>(waves_->size()); ++i) {
    const Ref<WaveData>& wave = (*waves_)[static_cast<std::size_t>(i)];
    if (!wave || !(wave->SpawnTime < manager->dayElapsed())) continue;
    if (std::find(startedWaves_.begin(), startedWaves_.end(), i) != startedWaves_.end()) continue;
    startedWaves_.push_back(i);
    StartWave(i);
    return;  // one wave a frame
  }
}

engine::Routine VuskWaveSpawner::SpawnWaveAsync(int index) {
  runningWaves_.push_back(index);
  // Whatever ends the routine, the wave no longer runs.
  struct Leave {
    VuskWaveSpawner* self;
    int index;
    ~Leave() {
      auto& running = self->runningWaves_;
      if (const auto it = std::find(running.begin(), running.end(), index); it != running.end()) running.erase(it);
    }
  };
  const Ref<WaveData> wave = (*waves_)[static_cast<std::size_t>(index)];
  {
    Leave leave{this, index};
    if (wave && wave->Units) {
      for (const Ref<WaveUnitData>& entry : *wave->Units) {
        if (!entry || !entry->Unit) continue;
        const bool chest = entry->HaveVkChest && entry->Num <= 1 && entry->IntervalNum < 2;
        for (int slot = 0; slot < entry->Num; ++slot) {
          co_await BattleScheduler::Wait(BattleClock::Game, kSummonSeconds);
          QuanlyManchoi* manager = QuanlyManchoi::instance();
          if (!manager) continue;
          engine::Rng& rng = manager->Random().Stream(BattleRandom::kWaves);
          glm::vec3 base = boundsCenter;
          if (entry->SpawnPosMode != 0 && manager->GetHero())
            base = manager->GetHero()->transform().position();
          glm::vec2 dir = rng.InsideUnitCircle();
          const float length = glm::length(dir);
          dir = length <= 1e-5f ? glm::vec2(0.f) : dir / length;
          const float distance = rng.Range(entry->MinDis, entry->MaxDis);
          glm::vec3 at(base.x + dir.x * distance, base.y + dir.y * distance, 0.f);
          at.x = std::clamp(at.x, boundsCenter.x - boundsExtents.x, boundsCenter.x + boundsExtents.x);
          at.y = std::clamp(at.y, boundsCenter.y - boundsExtents.y, boundsCenter.y + boundsExtents.y);
          const int members = std::max(1, entry->IntervalNum);
          for (int m = 0; m < members; ++m)
            if (unitFactory) unitFactory(*entry->Unit, at, chest && members == 1, unitStats_);
          if (slot + 1 < entry->Num) {
            const double gap = std::ceil(std::max(0.0, entry->Interval * 1000.0 - kSummonSeconds * 1000.0)) / 1000.0;
            if (gap > 0) co_await BattleScheduler::Wait(BattleClock::Game, gap);
          }
        }
      }
    }
  }
  // A boss killed before its wave had finished wins once the wave is over.
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (manager && WaveHoldsBoss(index)) manager->CheckBossesDead();
  if (!runningWaves_.empty()) co_return;
  co_await BattleScheduler::Wait(BattleClock::Game, kLastWaveCheckSeconds);
  if (QuanlyManchoi* m = QuanlyManchoi::instance()) m->CheckVictory();
}
