#pragma once
// The wave spawner: starts each wave of the battle when the battle clock
// passes its start time and runs it as a routine that places its monsters;
// when the last running wave has finished it asks the battle manager to
// check for victory.
//
// This holds the schedule (which waves started, which still run, which hold
// a boss) and a plain wave routine: each entry's monsters, one slot after
// another, 1.2 s after their summon, through the unit factory. The summon
// effects, groups and formations come with the monsters.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class DonViChienDau;

class VuskWaveSpawner : public engine::Component {
 public:
  static constexpr double kSummonSeconds = 1.2;
  static constexpr double kLastWaveCheckSeconds = 1.0;

  // Makes a monster by unit id at a point (with the wave's stat modifiers,
  // carrying a weapon chest when asked); null when the id has no template.
  using UnitFactory = std::function<DonViChienDau*(const std::string& unitId, glm::vec3 position, bool chestCarrier,
                                                   const std::vector<StatMod>& mods)>;
  UnitFactory unitFactory;
  glm::vec3 boundsCenter{0.f};
  glm::vec3 boundsExtents{30.f, 30.f, 0.f};

  // The battle's waves and monster modifiers; every wave will start again.
  void SetWaves(ListRef<Ref<WaveData>> waves, std::vector<StatMod> unitStats);
  // Every wave started and none running.
  bool AllWavesDone() const;
  // Every wave holding a boss has started and finished.
  bool BossWavesDone() const;
  bool WaveHoldsBoss(int index) const;
  void StartWave(int index);
  // A monster by unit id at a point, outside any wave; null when unknown.
  DonViChienDau* SpawnByName(const std::string& unitId, glm::vec3 position);
  const std::vector<int>& runningWaves() const { return runningWaves_; }
  const std::vector<int>& startedWaves() const { return startedWaves_; }

 protected:
  void Update() override;

 private:
  engine::Routine SpawnWaveAsync(int index);

  ListRef<Ref<WaveData>> waves_;
  std::vector<StatMod> unitStats_;
  bool wavesSet_ = false;
  std::vector<int> runningWaves_;
  std::vector<int> startedWaves_;
};
