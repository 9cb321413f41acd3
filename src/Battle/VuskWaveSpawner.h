#pragma once
// The wave spawner: brings the monsters of a battle onto the map. It starts
// each wave of the battle on the first frame on which the battle clock has
// passed the wave's start time (at most one wave a frame, in wave order)
// and runs it as a routine: its entries one after the other, each entry's
// slots one after the other, a slot showing its summon effect where its
// monster (or its ring or cluster of monsters) will stand and placing them
// 1.2 s later, slots max(Interval, 1.2 s) apart. When the last running wave
// has finished it asks the battle manager to check for victory 1 s later.
//
// It is also where any code makes a monster by its unit id (SpawnByName):
// the templates loaded ahead of the battle (PreloadZombie), else those the
// game ships under kUnitTemplatePrefix.
//
// Spawn points and choices of listed units come from the battle's "waves"
// stream. Main thread only.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class DonViChienDau;

// Where a slot's base point lies and how a group stands around it.
enum class SpawnPosMode : int32_t { Map = 0, Player = 1, AroundPlayer = 2 };

class VuskWaveSpawner : public engine::Component {
 public:
  static constexpr double kSummonSeconds = 1.2;
  static constexpr double kLastWaveCheckSeconds = 1.0;
  // A monster this close to the hero when it would appear appears 4 away.
  static constexpr float kTooCloseToHero = 1.5f;
  static constexpr float kAwayFromHero = 4.f;
  // Where the game's monster templates are, by unit id.
  static constexpr std::string_view kUnitTemplatePrefix = "Monsters/";
  // A unit text holding this is a list: one of its comma-separated ids.
  static constexpr std::string_view kUnitListMarker = ",";

  // The area monsters may appear in: every point is clamped into it.
  struct Box {
    glm::vec3 center{0.f};
    glm::vec3 extents{30.f, 30.f, 0.f};
  };
  Box spawnBounds;
  // Templates loaded before the battle, by unit id.
  std::map<std::string, engine::TemplatePtr, std::less<>> PreloadZombie;

  // The battle's waves and monster modifiers; every wave will start again.
  void SetWaves(ListRef<Ref<WaveData>> waves, std::vector<StatMod> unitStats);
  // Every wave started and none running.
  bool AllWavesDone() const;
  // Every wave holding a boss has started and finished.
  bool BossWavesDone() const;
  bool WaveHoldsBoss(int index) const;
  void StartWave(int index);
  // A monster by unit id at a point, outside any wave; null when the id has
  // no template.
  DonViChienDau* SpawnByName(const std::string& unitId, glm::vec3 position);
  // The template of a unit id: a preloaded one, else the shipped one; null when none.
  engine::TemplatePtr TemplateOf(std::string_view unitId) const;
  // One monster from the template at the point, set up with the wave's
  // modifiers and facing the hero; null while the spawner is inactive or
  // without a template.
  DonViChienDau* SpawnUnit(const engine::Template* tmpl, glm::vec3 position, bool chestCarrier);
  const std::vector<int>& runningWaves() const { return runningWaves_; }
  const std::vector<int>& startedWaves() const { return startedWaves_; }
  // The point with x and y clamped into spawnBounds.
  glm::vec3 Clamped(glm::vec3 p) const;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine SpawnWaveAsync(int index);
  // The point moved 4 away from the hero when the hero stands within 1.5 of it.
  glm::vec3 AwayFromHero(glm::vec3 p);

  ListRef<Ref<WaveData>> waves_;
  std::vector<StatMod> unitStats_;
  bool wavesSet_ = false;
  std::vector<int> runningWaves_;
  std::vector<int> startedWaves_;
};
