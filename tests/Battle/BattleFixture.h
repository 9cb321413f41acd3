#pragma once
// A headless battle for the battle tests: a runtime stepped at 60 Hz, test
// battle rules, a player manager, a battle scene with its manager and wave
// spawner, and helpers that place a bare hero (team 0, id 0) and bare
// monsters.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BattleEventLog.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattlePool.h"
#include "Engine/Templates/Templates.h"
#include "Battle/BattleSeams.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/SoundFXController.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

// A mover that records what the unit asks of it.
class TestMover : public UnitMover {
 public:
  float speed = 0, speedMod = 0, timeScale = 1, radius = 0.5f;
  bool pathCleared = false;
  float GetBodyRadius() const override { return radius; }
  void SetMoveSpeed(float s, float mod) override {
    speed = s;
    speedMod = mod;
  }
  void SetTimeScale(float s) override { timeScale = s; }
  void ClearPath() override { pathCleared = true; }
};

// Weapon slots that fill when a chest weapon arrives.
class TestWeaponSlots : public HeroWeaponSlots {
 public:
  std::vector<std::string> weapons;  // "" is an empty slot
  std::vector<std::pair<std::string, int>> flights;  // weapons on their way: (name, slot)
  int SlotCount() const override { return static_cast<int>(weapons.size()); }
  bool HasWeapon(int slot) const override { return !weapons[static_cast<std::size_t>(slot)].empty(); }
  void SpawnWeaponFromChest(const std::string& weapon, int slot, glm::vec2) override {
    flights.emplace_back(weapon, slot);
  }
  void Land() {
    for (const auto& [name, slot] : flights) weapons[static_cast<std::size_t>(slot)] = name;
    flights.clear();
  }
};

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  BattleFixture();
  ~BattleFixture() override;
  // Throws the battle away and sets up a fresh one (a new runtime, the test
  // rules again): for tables whose rows each need a battle of their own.
  void Fresh();

  // The power-up rows of the tests (see the .cpp), a level table and the
  // rules' defaults.
  static Ref<GameConfig> TestRules();
  // Caps of the intake stats, by name; replaces the general settings.
  void SetCaps(const std::vector<std::pair<std::string, int64_t>>& caps);

  Ref<BattleData> MakeBattle(int dayLength = 90, int chapter = 1, BattleMod mod = BattleMod::Normal);
  // Starts the battle with a hero of the given stats (placed at the origin).
  void Start(Ref<BattleData> battle, UnitStat heroStats = DefaultHero());
  void StartDefault() { Start(MakeBattle()); }
  // The first move: the clock runs.
  void FirstMove() { manager->BeginFirstAct(); }
  static UnitStat DefaultHero();
  static UnitStat Stats(int64_t hp, int64_t atk, int64_t def = 0, float speed = 3);

  // A registered monster of the enemy team (a child of the battle scene).
  DonViChienDau* MakeMonster(glm::vec2 at, UnitStat stats = Stats(100, 10), int bossType = 0,
                             const std::string& name = "ZomThuong", std::vector<StatMod> mods = {});
  // A unit on an object of its own, built inactive and then activated.
  DonViChienDau* MakeUnit(const std::string& name, int team, UnitStat stats, int bossType = 0,
                          std::vector<StatMod> mods = {}, glm::vec2 at = glm::vec2(0.f));

  // A monster template for the spawner under the unit id, with the id's
  // stats row: a unit of the enemy team (a boss when the id holds "Boss")
  // with its hit box and a DonViQuai, then `extra`. Every unit it makes is
  // listed in `spawned`.
  engine::TemplatePtr MonsterTemplate(const std::string& id, UnitStat stats = Stats(100, 10),
                              std::function<void(engine::GameObject&)> extra = {});
  // A row of the unit stats table.
  static void UnitRow(const std::string& id, UnitStat stats);

  // A mover on an object of its own (no unit), registered with the system.
  SimpleMove* MakeMover(glm::vec2 at, float radius = 1, float speed = 3.5f);

  void Step(int frames = 1);
  // Steps until `seconds` of real time have passed (at 60 Hz).
  void StepSeconds(double seconds);
  // Steps until the condition holds; false when it did not within the frames.
  template <class F>
  bool StepUntil(F&& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  std::vector<BattleEvent> EventsOf(BattleEventKind kind) const;
  int CountEvents(BattleEventKind kind) const { return static_cast<int>(EventsOf(kind).size()); }
  // A hit of `atk` on the target from a source unit.
  static SatThuongDT HitFrom(const DonViChienDau* source, const DonViChienDau& target, int64_t atk);

  ConfigManager::ScopedState config;
  std::unique_ptr<engine::Runtime> runtime;
  BattleHooks::Scoped hooks;
  QuanlyNguoichoi* player = nullptr;
  engine::GameObject* scene = nullptr;
  QuanlyManchoi* manager = nullptr;
  VuskWaveSpawner* spawner = nullptr;
  SimpleMoveSystem* moveSystem = nullptr;
  BattlePool* pool = nullptr;
  SoundFXController* sounds = nullptr;
  DonViChienDau* hero = nullptr;
  std::vector<DonViChienDau*> spawned;  // made by MonsterTemplate templates
  // Runs on every unit MakeUnit builds, before its object is activated (a
  // template's own settings).
  std::function<void(DonViChienDau&)> beforeActivation;
};
